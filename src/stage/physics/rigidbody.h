#pragma once
/// A rigid body: makes the colliders of its object and of its children (down to any
/// child with a body of its own) move, by forces and gravity, or (kinematic) by the
/// object's pose alone. The first solid collider of the object (else its first
/// trigger) carries the body; the other colliders follow it kinematically, and none of
/// them touch one another. A body without colliders on its object moves but touches
/// nothing by itself.
/// Calls made while the body is not in the world (its object inactive) do nothing.
/// Scene fields: "mass" (kg), "drag", "angularDrag", "useGravity", "kinematic",
/// "freezePosition" and "freezeRotation" (three flags, world x, y, z).

#include <array>
#include <optional>

#include "stage/physics/physics_types.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

class Physics;

class Rigidbody final : public Component {
public:
    static void Describe(Schema<Rigidbody>& schema);

    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    void SetFreezeRotation(std::array<bool, 3> frozen);
    void SetFreezePosition(std::array<bool, 3> frozen);

    /// Metres per second; radians per second about the world axes.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddImpulse(Vec3 impulse) { AddForce(impulse, ForceMode::Impulse); }
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// See `PhysicsWorld::AddExplosionForce`.
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

    BodySettings Settings() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    friend class Collider;
    void Changed();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    std::array<bool, 3> freezePosition_{};
    std::array<bool, 3> freezeRotation_{};

    Physics* physics_ = nullptr;    // set while in the world
    std::optional<ColliderId> id_;  // the carrying collider, or a shapeless body of its own
    bool ownsId_ = false;
    unsigned version_ = 0;  // of the transform, for a body without colliders
};

}  // namespace stage
