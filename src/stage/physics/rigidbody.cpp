/*
 * Holds a body's settings and passes them, with the motion calls, to the physics world under the
 * collider id that carries the body. A setter stores its value first and then sends the complete
 * settings through Changed, so a value set while the body is out of the world stays in its field.
 * Forces, torques and velocities are not stored here: without a world and an id they are dropped,
 * and the getters answer zero or false.
 */
#include "stage/physics/rigidbody.h"

#include <cmath>

#include "base/log.h"
#include "stage/physics/physics.h"
#include "stage/world/object.h"

namespace stage {

void Rigidbody::Describe(Schema<Rigidbody>& schema) {
    schema.Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("kinematic", &Rigidbody::kinematic_)
        .Field("freezePosition", &Rigidbody::freezePosition_)
        .Field("freezeRotation", &Rigidbody::freezeRotation_);
}

void Rigidbody::OnEnable() {
    GetStage().Get<Physics>().Attach(*this);
}

void Rigidbody::OnDisable() {
    if (physics_)
        physics_->Detach(*this);
}

BodySettings Rigidbody::Settings() const {
    return BodySettings{kinematic_ ? Motion::Kinematic : Motion::Dynamic,
                        mass_,
                        useGravity_,
                        drag_,
                        angularDrag_,
                        freezePosition_,
                        freezeRotation_};
}

// Both tests are needed: physics_ is null outside the world, and dereferencing an empty id_ would
// be undefined. The whole set of settings is sent even when one field changed.
void Rigidbody::Changed() {
    if (physics_ && id_)
        physics_->world_.SetBody(*id_, Settings());
}

void Rigidbody::SetMass(float mass) {
    // isfinite is what catches NaN, since NaN <= 0 is false. A refused value leaves mass_ and the
    // world as they were.
    if (!std::isfinite(mass) || mass <= 0) {
        Log().Errorf("{}: refused the mass {}; a body needs a finite mass above 0", Owner().Path(), mass);
        return;
    }
    mass_ = mass;
    Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
    kinematic_ = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    // Zero passes here, unlike for the mass.
    if (!std::isfinite(drag) || drag < 0) {
        Log().Errorf("{}: refused the drag {}; it must be finite and not negative", Owner().Path(), drag);
        return;
    }
    drag_ = drag;
    Changed();
}

void Rigidbody::SetFreezeRotation(std::array<bool, 3> frozen) {
    freezeRotation_ = frozen;
    Changed();
}

void Rigidbody::SetFreezePosition(std::array<bool, 3> frozen) {
    freezePosition_ = frozen;
    Changed();
}

Vec3 Rigidbody::Velocity() const {
    return physics_ && id_ ? physics_->world_.Velocity(*id_) : Vec3{0, 0, 0};
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (physics_ && id_)
        physics_->world_.SetVelocity(*id_, velocity);
}

Vec3 Rigidbody::AngularVelocity() const {
    return physics_ && id_ ? physics_->world_.AngularVelocity(*id_) : Vec3{0, 0, 0};
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    if (physics_ && id_)
        physics_->world_.SetAngularVelocity(*id_, velocity);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (physics_ && id_)
        physics_->world_.AddForce(*id_, force, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (physics_ && id_)
        physics_->world_.AddTorque(*id_, torque, mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (physics_ && id_)
        physics_->world_.AddExplosionForce(*id_, force, centre, radius, upwardsModifier, mode);
}

bool Rigidbody::IsSleeping() const {
    return physics_ && id_ && physics_->world_.IsSleeping(*id_);
}

void Rigidbody::WakeUp() {
    if (physics_ && id_)
        physics_->world_.WakeUp(*id_);
}

namespace {
// The constant exists for its initialiser, which registers the type during static initialisation.
const bool registered = RegisterComponent<Rigidbody>("Rigidbody");
}  // namespace

}  // namespace stage
