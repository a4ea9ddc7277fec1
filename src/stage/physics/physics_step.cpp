// Stepping the physics world: bodies move, poses come back, touches are compared.

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "stage/physics/physics_world.h"
#include "stage/physics/physics_world_impl.h"

namespace stage {

using namespace physics_detail;

namespace {

// Contacts nearer than this count as touching; the engine keeps points a little
// apart too, and counting those would make resting bodies flicker in and out.
constexpr float kTouchDistance = 0.01f;

}  // namespace

void PhysicsWorld::Step(float seconds) {
    moved_.clear();
    events_.clear();
    if (!std::isfinite(seconds) || seconds <= 0)
        return;
    PhysicsWorldImpl& impl = *impl_;
    bool awake = impl.changed;
    for (ColliderRecord* record : impl.bodies) {
        btRigidBody& body = *record->body;
        // A kinematic body left where it was for two steps has come to rest (its
        // velocity went to zero in the second): it sleeps, so that the engine skips
        // its pairs with other sleepers, and the touches it has stay as they were.
        if (record->motion == Motion::Kinematic && record->stillSteps >= 2 && body.isActive()) {
            body.forceActivationState(ISLAND_SLEEPING);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        if (body.isActive())
            awake = true;
        record->velocityBefore = ToGlm(body.getLinearVelocity());
    }
    if (!awake) {
        // Nothing can move or start touching: the engine would do no work either.
        impl.pairs.Repeat(events_);
        return;
    }
    impl.world->stepSimulation(seconds, 0);
    impl.changed = false;

    for (ColliderRecord* record : impl.bodies) {
        btRigidBody& body = *record->body;
        if (record->motion == Motion::Kinematic) {
            record->velocityBefore = ToGlm(body.getLinearVelocity());
            ++record->stillSteps;
            record->fresh = false;
            continue;
        }
        if (!body.isActive())
            continue;
        const BodySettings& settings = record->settings.body;
        if (settings.drag > 0)
            body.setLinearVelocity(body.getLinearVelocity() / (1 + settings.drag * seconds));
        if (settings.angularDrag > 0)
            body.setAngularVelocity(body.getAngularVelocity() / (1 + settings.angularDrag * seconds));
        record->pose = ObjectPose(*record, body.getWorldTransform());
        moved_.push_back(record->id);
    }

    impl.pairs.Begin();
    for (int i = 0; i < impl.dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = impl.dispatcher->getManifoldByIndexInternal(i);
        const btManifoldPoint* deepest = nullptr;
        for (int c = 0; c < manifold->getNumContacts(); ++c) {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            if (point.getDistance() < kTouchDistance &&
                (!deepest || point.getDistance() < deepest->getDistance()))
                deepest = &point;
        }
        if (!deepest)
            continue;
        auto* x = static_cast<ColliderRecord*>(manifold->getBody0()->getUserPointer());
        auto* y = static_cast<ColliderRecord*>(manifold->getBody1()->getUserPointer());
        if (!x || !y)
            continue;
        bool trigger = x->settings.trigger || y->settings.trigger;
        bool reported = trigger ? (x->motion != Motion::Static || y->motion != Motion::Static)
                                : (x->motion == Motion::Dynamic || y->motion == Motion::Dynamic);
        if (!reported)
            continue;
        // The engine's normal lies on body 1 and points toward body 0.
        Vec3 normal = ToGlm(deepest->m_normalWorldOnB);
        if (y->id < x->id) {
            std::swap(x, y);
            normal = -normal;
        }
        impl.pairs.Touch(TouchingPair{x->id, y->id, trigger, ToGlm(deepest->getPositionWorldOnB()), normal,
                                      y->velocityBefore - x->velocityBefore});
    }
    impl.pairs.Finish(events_);
}

}  // namespace stage
