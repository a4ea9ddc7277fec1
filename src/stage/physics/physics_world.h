#pragma once
/// A world of colliders and rigid bodies, stepped at a fixed rate, with casts and
/// overlaps. It knows nothing of objects: callers hand it poses and settings and get
/// back ids, poses of bodies that moved, hits and contact events.
///
/// - Gravity is 9.81 down (-y) unless changed; a step is whatever `Step` is given
///   (the stage's fixed step, 0.02 s).
/// - Each collider sits on one of 32 layers; pairs of layers collide unless the
///   layer matrix says otherwise (all on at first). Queries take a mask of layers.
/// - Casts hit triggers, and skip colliders that they start inside (below a terrain
///   counts as inside it).
/// - Results come nearest first, ties broken by id.
/// - Triggers fire when at least one side has a body (kinematic or dynamic);
///   collisions are reported when at least one side is dynamic.
/// - A non-finite number never reaches the engine: the call is refused and an error
///   naming the collider is logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stage/physics/physics_types.h"

namespace base {
class Log;
}

namespace stage {

struct PhysicsWorldImpl;

class PhysicsWorld {
public:
    explicit PhysicsWorld(base::Log& log);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // ---- colliders
    /// Nothing (and a logged error) when the settings or the pose are not usable.
    std::optional<ColliderId> Add(ColliderSettings settings, const Pose& pose);
    /// Removing ends the collider's contacts silently. Unknown ids are ignored.
    void Remove(ColliderId id);
    bool Contains(ColliderId id) const;
    std::size_t Count() const;

    /// Teleports a static or dynamic collider; a kinematic one moves there during the
    /// next step, pushing what lies in its way (one not stepped yet is placed there).
    /// False when refused.
    bool SetPose(ColliderId id, const Pose& pose);
    /// The object pose of the collider (a dynamic body's as the last step left it).
    Pose GetPose(ColliderId id) const;
    void SetLayer(ColliderId id, int layer);
    /// Changes how the collider moves, keeping its pose and velocity. False when refused.
    bool SetBody(ColliderId id, const BodySettings& body);
    const BodySettings& Body(ColliderId id) const;
    /// Contacts between the two are neither resolved nor reported.
    void IgnoreCollision(ColliderId a, ColliderId b, bool ignore = true);

    // ---- bodies (calls on static colliders do nothing)
    Vec3 Velocity(ColliderId id) const;
    void SetVelocity(ColliderId id, Vec3 velocity);
    /// Radians per second about the world axes.
    Vec3 AngularVelocity(ColliderId id) const;
    void SetAngularVelocity(ColliderId id, Vec3 velocity);
    void AddForce(ColliderId id, Vec3 force, ForceMode mode = ForceMode::Force);
    void AddImpulse(ColliderId id, Vec3 impulse) { AddForce(id, impulse, ForceMode::Impulse); }
    void AddTorque(ColliderId id, Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push away from `centre`, falling off linearly to nothing at `radius` (a radius
    /// of 0 pushes with full force at any distance). The push seems to come from
    /// `upwardsModifier` below the centre, which lifts what it throws.
    void AddExplosionForce(ColliderId id, float force, Vec3 centre, float radius, float upwardsModifier,
                           ForceMode mode = ForceMode::Force);
    /// A body at rest sleeps and costs next to nothing: a dynamic one after resting a
    /// moment, a kinematic one two steps after its last move. Pushing or moving wakes it.
    bool IsSleeping(ColliderId id) const;
    void WakeUp(ColliderId id);

    // ---- the world
    /// Names colliders in error messages, in place of the names they were added with
    /// (an object's path changes when it moves in the hierarchy).
    void SetNamer(std::function<std::string(ColliderId)> namer);
    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    /// Moves the world on; afterwards `Moved` and `Events` tell what the step did.
    void Step(float seconds);
    /// Dynamic bodies that moved in the last step, by id.
    std::span<const ColliderId> Moved() const { return moved_; }
    /// Contacts begun, going on and ended in the last step, by pair.
    std::span<const ContactEvent> Events() const { return events_; }

    // ---- queries (non-finite input is refused with a logged error and finds nothing)
    /// Distances may be infinite; they are cut to 1e5.
    std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  std::uint32_t layerMask = kAllLayers) const;
    /// Every collider the ray crosses, once each, nearest first.
    std::vector<RayHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                   std::uint32_t layerMask = kAllLayers) const;
    /// A sphere swept from `origin`; the hit point lies on the struck surface.
    std::optional<RayHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                     std::uint32_t layerMask = kAllLayers) const;
    /// Colliders touching the sphere or box, ordered by the distance from the query's
    /// centre to each collider's centre, then by id.
    std::vector<ColliderId> OverlapSphere(Vec3 centre, float radius,
                                          std::uint32_t layerMask = kAllLayers) const;
    std::vector<ColliderId> OverlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation,
                                       std::uint32_t layerMask = kAllLayers) const;
    /// The point of the collider nearest `point` (the point itself when inside a
    /// box, sphere or capsule). Nothing for an unknown id or a shapeless body.
    std::optional<Vec3> ClosestPoint(ColliderId id, Vec3 point) const;
    /// The world height of a terrain collider's surface above world (x, z); nothing
    /// outside the terrain or for another shape.
    std::optional<float> TerrainHeight(ColliderId id, float x, float z) const;

private:
    friend struct PhysicsWorldImpl;
    std::unique_ptr<PhysicsWorldImpl> impl_;
    std::vector<ColliderId> moved_;
    std::vector<ContactEvent> events_;
};

}  // namespace stage
