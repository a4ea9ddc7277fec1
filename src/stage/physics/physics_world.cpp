/*
 * Holds colliders in a table by id, each record with its own Bullet rigid body, and turns calls on
 * ids into changes to both. Calls that bring numbers check them before editing anything. What the
 * engine fixes when a body enters it, such as layer bits, goes through Extract and Insert; a new
 * scale or body setting goes through Rebuild, which replaces the engine body between those two.
 * `bodies` lists the non-static records in id order, and `changed` makes the next step run even
 * when all of them sleep.
 */
#include "stage/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include "base/log.h"
#include "stage/physics/contact_pairs.h"
#include "stage/physics/physics_world_impl.h"
#include "stage/physics/shape_geometry.h"

namespace stage {

using namespace physics_detail;

namespace {

/// Refuses pairs of two static colliders before the engine pairs them up: they can
/// neither move nor report, and an arena has many that overlap.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // An installed filter replaces the engine's own group and mask test, so that test is
        // repeated here. Both directions must agree: each body's layer bit has to be in the
        // other's mask.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(o0->isStaticObject() && o1->isStaticObject());
    }
};

/// A touch bounces by the mean of its two colliders' bounciness. The engine asks one
/// function for every world in the process; this one reads only the two colliders, so
/// every world setting it is harmless.
btScalar MeanBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    // The engine's default is the product, by which a ball of 1 on a floor of 0 would not bounce
    // at all; the mean gives 0.5.
    return (a->getRestitution() + b->getRestitution()) / 2;
}

}  // namespace

ColliderRecord::ColliderRecord() = default;
ColliderRecord::~ColliderRecord() = default;

// The world keeps plain pointers to the four parts it is given, so they must be built before it
// and destroyed after it. Members are initialised in the order of their declaration, not of this
// list.
PhysicsWorldImpl::PhysicsWorldImpl(base::Log& log)
    : log(log),
      configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())),
      filter(std::make_unique<PairFilter>()) {
    layerMatrix.fill(kAllLayers);
    // The pair cache keeps only the pointer, so the filter must live for as long as the cache can
    // still make pairs.
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Static colliders keep their bounds unless moved, and moving one updates them.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(ToBt(gravity));
    gCalculateCombinedRestitutionCallback = &MeanBounciness;
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // The engine world holds bare pointers to bodies that the records own. They are taken out
    // here, while both still exist, since members are destroyed only after this block has run.
    for (auto& [id, record] : records)
        if (record->inWorld)
            world->removeRigidBody(record->body.get());
}

std::string PhysicsWorldImpl::Name(const ColliderRecord& record) const {
    // An unset namer must not be called, as an empty std::function throws. A namer that returns an
    // empty string also falls back on the name given to Add.
    std::string name = namer ? namer(record.id) : std::string();
    return name.empty() ? record.settings.name : name;
}

ColliderRecord* PhysicsWorldImpl::Find(ColliderId id) const {
    auto it = records.find(id.value);
    return it == records.end() ? nullptr : it->second.get();
}

// Expects a built body that is not in the world, and a layer from 0 to 31, which Add and SetLayer
// check. Layer 3 becomes group bit 8 and its matrix row becomes the mask. The engine copies both,
// so a later change to either needs a new Insert.
void PhysicsWorldImpl::Insert(ColliderRecord& record) {
    int layer = record.settings.layer;
    world->addRigidBody(record.body.get(), static_cast<int>(1u << layer),
                        static_cast<int>(layerMatrix[layer]));
    if (record.motion == Motion::Kinematic) {
        // Keeps the engine's own sleep timer off the body; Step puts it to sleep by `stillSteps`
        // instead, so that count starts again here.
        record.body->forceActivationState(DISABLE_DEACTIVATION);
        record.stillSteps = 0;
    }
    if (record.motion == Motion::Dynamic) {
        // addRigidBody applies the world's gravity to a body, so clearing it has to come after
        // that call.
        if (!record.settings.body.useGravity)
            record.body->setGravity(btVector3(0, 0, 0));
        // Its contacts went with its old entry; a sleeping body would not look for them again.
        record.body->activate(true);
    }
    record.inWorld = true;
    record.fresh = true;
    // Erasing first keeps a record from being listed twice. The insertion then keeps id order:
    // with 2 and 7 listed, 5 goes between them. Step fills `moved_` by walking this list, so its
    // order is what callers see.
    std::erase(bodies, &record);
    if (record.motion != Motion::Static)
        bodies.insert(
            std::upper_bound(bodies.begin(), bodies.end(), &record,
                             [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; }),
            &record);
    changed = true;
}

void PhysicsWorldImpl::Rebuild(ColliderRecord& record) {
    // The old engine body takes its speeds with it, so they are read now and given to the new one
    // at the end, if that is dynamic. Build works from the record alone, so callers store the new
    // pose or settings there first.
    btVector3 velocity = record.body->getLinearVelocity();
    btVector3 spin = record.body->getAngularVelocity();
    Extract(record);
    // The pairs it ignores name its engine body, which is about to be replaced.
    for (ColliderId other : record.ignored)
        if (ColliderRecord* o = Find(other))
            o->body->setIgnoreCollisionCheck(record.body.get(), false);
    Build(record, log, Naming(*this, record));
    for (ColliderId other : record.ignored)
        if (ColliderRecord* o = Find(other)) {
            // The new body starts without an ignore list, so both directions are set again from
            // `ignored`, which belongs to the record and outlasts any engine body.
            o->body->setIgnoreCollisionCheck(record.body.get(), true);
            record.body->setIgnoreCollisionCheck(o->body.get(), true);
        }
    Insert(record);
    if (record.motion == Motion::Dynamic) {
        record.body->setLinearVelocity(velocity);
        record.body->setAngularVelocity(spin);
    }
}

// Takes the body out but keeps the record and the body itself, and does nothing in the engine if
// it is already out. It leaves `changed` alone; Insert and Remove set that.
void PhysicsWorldImpl::Extract(ColliderRecord& record) {
    if (record.inWorld)
        world->removeRigidBody(record.body.get());
    record.inWorld = false;
    std::erase(bodies, &record);
}

namespace {

/// Wakes the sleeping bodies near where a static collider was and will be: what rested
/// on it may fall, and what it moves into must feel it.
void WakeAround(PhysicsWorldImpl& impl, ColliderRecord& record, const btTransform& next) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // Kinematic bodies are passed over because their sleep follows `stillSteps`, not
            // contact.
            if (!object->isStaticOrKinematicObject())
                object->activate(true);
            return true;
        }
    } waker;
    // Old and new bounds merge into one box, which also covers the space between. A cube of 1
    // moved from x = 0 to x = 10 gives -0.5 to 10.5, and the margin widens that to -0.55 to 10.55,
    // so bodies resting just outside the bounds are found too.
    btVector3 low, high, nextLow, nextHigh;
    record.body->getAabb(low, high);
    record.shape->getAabb(next, nextLow, nextHigh);
    low.setMin(nextLow);
    high.setMax(nextHigh);
    btVector3 margin(0.05f, 0.05f, 0.05f);
    impl.broadphase->aabbTest(low - margin, high + margin, waker);
}

}  // namespace

// ------------------------------------------------------------------ colliders

PhysicsWorld::PhysicsWorld(base::Log& log) : impl_(std::make_unique<PhysicsWorldImpl>(log)) {}

// Defined here because the header only declares PhysicsWorldImpl, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

std::size_t PhysicsWorld::Count() const {
    return impl_->records.size();
}

bool PhysicsWorld::Contains(ColliderId id) const {
    return impl_->Find(id) != nullptr;
}

std::optional<ColliderId> PhysicsWorld::Add(ColliderSettings settings, const Pose& pose) {
    if (settings.layer < 0 || settings.layer > 31) {
        impl_->log.Errorf("Physics: {}: layer {} is not one of 0 to 31", settings.name, settings.layer);
        return std::nullopt;
    }
    // All checks come before an id is taken, so a refused call leaves no trace but the log.
    if (!CheckShape(impl_->log, settings) || !CheckPose(impl_->log, settings.name, pose) ||
        !CheckBody(impl_->log, settings.name, settings.body))
        return std::nullopt;
    auto record = std::make_unique<ColliderRecord>();
    record->id = ColliderId{++impl_->lastId};
    record->settings = std::move(settings);
    record->pose = pose;
    // The stored name is used directly: the caller learns the id only when this returns, so a
    // namer could not know it yet.
    Build(*record, impl_->log, record->settings.name);
    // Taken before the pointer moves into the table. The record itself stays where it is on the
    // heap, so this reference and the pointers in `bodies` hold until Remove.
    ColliderRecord& added = *record;
    impl_->records.emplace(added.id.value, std::move(record));
    impl_->Insert(added);
    return added.id;
}

void PhysicsWorld::Remove(ColliderId id) {
    ColliderRecord* record = impl_->Find(id);
    if (!record)
        return;
    impl_->Extract(*record);
    // `ignored` is kept on both sides, so this list names every record whose body still points at
    // this one; those pointers must go before the body is destroyed. IgnoreCollision refuses a
    // collider paired with itself, so the erase never edits the list being walked.
    for (ColliderId other : record->ignored)
        if (ColliderRecord* o = impl_->Find(other)) {
            o->body->setIgnoreCollisionCheck(record->body.get(), false);
            std::erase(o->ignored, id);
        }
    impl_->pairs.Forget(id);
    impl_->records.erase(id.value);
    impl_->changed = true;
}

bool PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
    ColliderRecord* record = impl_->Find(id);
    if (!record)
        return false;
    if (!CheckPose(impl_->log, Naming(*impl_, *record), pose))
        return false;
    // Compared before the pose is overwritten. A new scale needs a new shape, hence the full
    // rebuild; Insert then marks the record fresh again.
    bool rescaled = pose.scale != record->pose.scale;
    record->pose = pose;
    if (rescaled) {
        impl_->Rebuild(*record);
        return true;
    }
    btTransform transform = BodyTransform(*record);
    // Must run before the body gets its new transform, because the old bounds are read from the
    // body.
    if (record->motion == Motion::Static && record->inWorld)
        WakeAround(*impl_, *record, transform);
    // For a kinematic body the engine derives velocity from the gap between this transform and the
    // interpolation one: 0.1 m in a step of 0.02 s pushes at 5 m/s.
    record->body->setWorldTransform(transform);
    // A kinematic body keeps its previous place so that the step sees it move, unless
    // it is being placed before its first step (made, then put where it belongs).
    if (record->motion != Motion::Kinematic || record->fresh)
        record->body->setInterpolationWorldTransform(transform);
    if (record->motion == Motion::Dynamic)
        record->body->activate(true);
    if (record->motion == Motion::Kinematic) {
        // The engine works out no motion for a sleeping kinematic body, so one that Step put to
        // sleep has to be made active again.
        record->stillSteps = 0;
        record->body->forceActivationState(DISABLE_DEACTIVATION);
    }
    // The step refreshes bounds only for active bodies, so a moved static collider would otherwise
    // keep its old ones.
    if (record->inWorld)
        impl_->world->updateSingleAabb(record->body.get());
    impl_->changed = true;
    return true;
}

// Reads the record, not the engine: Step writes dynamic poses back, while a kinematic pose is the
// one last set, even before the step that carries it out. An unknown id gives the default pose,
// which Contains can tell apart.
Pose PhysicsWorld::GetPose(ColliderId id) const {
    ColliderRecord* record = impl_->Find(id);
    return record ? record->pose : Pose{};
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    ColliderRecord* record = impl_->Find(id);
    if (!record || record->settings.layer == layer)
        return;
    if (layer < 0 || layer > 31) {
        impl_->log.Errorf("Physics: {}: layer {} is not one of 0 to 31", impl_->Name(*record), layer);
        return;
    }
    record->settings.layer = layer;
    // Re-entering the world is enough here: the body stays the same, so its velocity and ignore
    // lists survive.
    impl_->Extract(*record);
    impl_->Insert(*record);
}

bool PhysicsWorld::SetBody(ColliderId id, const BodySettings& body) {
    ColliderRecord* record = impl_->Find(id);
    if (!record)
        return false;
    if (!CheckBody(impl_->log, Naming(*impl_, *record), body))
        return false;
    record->settings.body = body;
    impl_->Rebuild(*record);
    return true;
}

// The reference points into the record, so it shows later SetBody calls and ends with Remove. An
// unknown id reads as a static body.
const BodySettings& PhysicsWorld::Body(ColliderId id) const {
    static const BodySettings kNone{Motion::Static};
    ColliderRecord* record = impl_->Find(id);
    return record ? record->settings.body : kNone;
}

void PhysicsWorld::IgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
    ColliderRecord* x = impl_->Find(a);
    ColliderRecord* y = impl_->Find(b);
    if (!x || !y || x == y)
        return;
    x->body->setIgnoreCollisionCheck(y->body.get(), ignore);
    y->body->setIgnoreCollisionCheck(x->body.get(), ignore);
    // Erasing before adding keeps each id listed once however often the call is repeated, and is
    // all that is needed when `ignore` is false.
    std::erase(x->ignored, b);
    std::erase(y->ignored, a);
    if (ignore) {
        x->ignored.push_back(b);
        y->ignored.push_back(a);
    }
    // The contact the two already have must go now, not when they next part; their
    // other contacts stay as they are.
    if (x->inWorld && y->inWorld)
        impl_->world->getPairCache()->removeOverlappingPair(
            x->body->getBroadphaseHandle(), y->body->getBroadphaseHandle(), impl_->dispatcher.get());
    impl_->changed = true;
}

// ------------------------------------------------------------------ bodies

Vec3 PhysicsWorld::Velocity(ColliderId id) const {
    // For a kinematic body this is the speed the engine derived from its last move; for a dynamic
    // one it already includes impulses given since the step.
    ColliderRecord* record = impl_->Find(id);
    return record && record->motion != Motion::Static ? ToGlm(record->body->getLinearVelocity())
                                                      : Vec3{0, 0, 0};
}

Vec3 PhysicsWorld::AngularVelocity(ColliderId id) const {
    ColliderRecord* record = impl_->Find(id);
    return record && record->motion != Motion::Static ? ToGlm(record->body->getAngularVelocity())
                                                      : Vec3{0, 0, 0};
}

namespace {
// Lets null through, so the callers below treat unknown, static and kinematic colliders alike:
// they return without logging.
ColliderRecord* DynamicRecord(ColliderRecord* record) {
    return record && record->motion == Motion::Dynamic ? record : nullptr;
}
}  // namespace

void PhysicsWorld::SetVelocity(ColliderId id, Vec3 velocity) {
    ColliderRecord* record = DynamicRecord(impl_->Find(id));
    // The null test must stay first, since Naming dereferences the record.
    if (!record || !CheckVector(impl_->log, Naming(*impl_, *record), "velocity", velocity))
        return;
    record->body->setLinearVelocity(ToBt(velocity));
    // Setting a velocity does not wake a body, and the engine does not move sleepers.
    record->body->activate(true);
    impl_->changed = true;
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, Vec3 velocity) {
    ColliderRecord* record = DynamicRecord(impl_->Find(id));
    if (!record || !CheckVector(impl_->log, Naming(*impl_, *record), "angular velocity", velocity))
        return;
    record->body->setAngularVelocity(ToBt(velocity));
    record->body->activate(true);
    impl_->changed = true;
}

void PhysicsWorld::AddForce(ColliderId id, Vec3 force, ForceMode mode) {
    ColliderRecord* record = DynamicRecord(impl_->Find(id));
    if (!record || !CheckVector(impl_->log, Naming(*impl_, *record), "force", force))
        return;
    // An impulse changes velocity at once: 10 on a mass of 2 adds 5 m/s. A force is stored until
    // the step, where 10 over 0.02 s adds 0.1 m/s, and is then cleared, so a lasting push has to
    // be added again for each step.
    if (mode == ForceMode::Impulse)
        record->body->applyCentralImpulse(ToBt(force));
    else
        record->body->applyCentralForce(ToBt(force));
    record->body->activate(true);
    impl_->changed = true;
}

void PhysicsWorld::AddTorque(ColliderId id, Vec3 torque, ForceMode mode) {
    ColliderRecord* record = DynamicRecord(impl_->Find(id));
    if (!record || !CheckVector(impl_->log, Naming(*impl_, *record), "torque", torque))
        return;
    if (mode == ForceMode::Impulse)
        record->body->applyTorqueImpulse(ToBt(torque));
    else
        record->body->applyTorque(ToBt(torque));
    record->body->activate(true);
    impl_->changed = true;
}

void PhysicsWorld::AddExplosionForce(ColliderId id, float force, Vec3 centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
    ColliderRecord* record = DynamicRecord(impl_->Find(id));
    if (!record)
        return;
    const Naming name(*impl_, *record);
    if (!CheckNumber(impl_->log, name, "explosion force", force) ||
        !CheckVector(impl_->log, name, "explosion centre", centre) ||
        !CheckNumber(impl_->log, name, "explosion radius", radius) ||
        !CheckNumber(impl_->log, name, "explosion upwards modifier", upwardsModifier))
        return;
    Vec3 position = ToGlm(record->body->getCenterOfMassPosition());
    // Falloff uses the true centre, direction the lowered one. With force 100, radius 8, centre at
    // the origin, modifier 3 and a body at (4, 0, 0), the distance of 4 halves the force to 50,
    // and the direction from (0, -3, 0) is (0.8, 0.6, 0), so the push is (40, 30, 0).
    float distance = glm::length(position - centre);
    if (radius > 0 && distance > radius)
        return;
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    Vec3 direction = UnitOrZero(position - (centre - kUp * upwardsModifier));
    // A body exactly at the point the push comes from has no direction away from it, so it goes
    // straight up.
    if (direction == Vec3{0, 0, 0})
        direction = kUp;
    // Finite inputs can still multiply to infinity; AddForce checks the product again.
    AddForce(id, direction * (force * falloff), mode);
}

bool PhysicsWorld::IsSleeping(ColliderId id) const {
    ColliderRecord* record = impl_->Find(id);
    // Static colliders and unknown ids count as not sleeping.
    return record && record->motion != Motion::Static && !record->body->isActive();
}

void PhysicsWorld::WakeUp(ColliderId id) {
    if (ColliderRecord* record = DynamicRecord(impl_->Find(id))) {
        record->body->activate(true);
        impl_->changed = true;
    }
}

// ------------------------------------------------------------------ the world

void PhysicsWorld::SetNamer(std::function<std::string(ColliderId)> namer) {
    impl_->namer = std::move(namer);
}

Vec3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    if (!CheckVector(impl_->log, "the world", "gravity", gravity))
        return;
    impl_->gravity = gravity;
    impl_->world->setGravity(ToBt(gravity));
    // The engine leaves sleeping bodies with the old gravity; they would wake to it.
    for (ColliderRecord* record : impl_->bodies)
        if (record->motion == Motion::Dynamic && record->settings.body.useGravity)
            record->body->setGravity(ToBt(gravity));
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        impl_->log.Errorf("Physics: layers {} and {} are not both one of 0 to 31", a, b);
        return;
    }
    // Re-entering colliders drops their contacts and wakes dynamic bodies, so a call that changes
    // nothing stops here.
    if (LayersCollide(a, b) == collide)
        return;
    // The matrix is kept symmetric: for layers 2 and 5, row 2 changes bit 5 and row 5 changes bit
    // 2.
    auto set = [&](int row, int column) {
        if (collide)
            impl_->layerMatrix[row] |= 1u << column;
        else
            impl_->layerMatrix[row] &= ~(1u << column);
    };
    set(a, b);
    set(b, a);
    // Masks were copied into the engine at insertion, so colliders on either layer must re-enter
    // to get the new ones. This edits `bodies` but not `records`, so the loop stays valid.
    for (auto& [id, record] : impl_->records)
        if (record->settings.layer == a || record->settings.layer == b) {
            impl_->Extract(*record);
            impl_->Insert(*record);
        }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so the range is
    // tested before the matrix is read.
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    return (impl_->layerMatrix[a] >> b) & 1u;
}

}  // namespace stage
