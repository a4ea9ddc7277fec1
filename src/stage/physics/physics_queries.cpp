// Casts, overlaps and nearest points of the physics world.

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "base/log.h"
#include "stage/physics/physics_world.h"
#include "stage/physics/physics_world_impl.h"
#include "stage/physics/shape_geometry.h"

namespace stage {

using namespace physics_detail;

namespace {

// Casts are cut to this length, so that an infinite one stays a number.
constexpr float kLongestCast = 1e5f;
// A ray "starts inside" a collider when a sphere this small at its origin overlaps it.
constexpr float kRayProbeRadius = 1e-4f;

// Build stores the record's address as the body's user pointer. A query's own probe has none, so
// handing one to this function would dereference null.
const ColliderRecord& RecordOf(const btCollisionObject* object) {
    return *static_cast<const ColliderRecord*>(object->getUserPointer());
}

// Matches the query's mask against the proxy's group bits alone. The proxy's own filter mask plays
// no part, so which layers collide with which does not change what a query finds. A mask of 0
// finds nothing.
bool InMask(const btBroadphaseProxy* proxy, std::uint32_t mask) {
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
}

/// A candidate hit: the nearest one found on each collider.
struct Candidate {
    const btCollisionObject* object;
    // Share of the cast's full length, from 0 to 1; callers multiply it by `CastInput::length` to
    // get a distance.
    float fraction;
    // In world space, but it may still point along the cast until `FacingAgainst` turns it.
    Vec3 normal;
    Vec3 point;  // for sweeps: the point struck
};

// A mesh or terrain can report a hit for several of its triangles. Merging them here leaves one
// entry per collider, and on equal fractions the hit reported first stays.
void KeepNearest(std::vector<Candidate>& found, const Candidate& hit) {
    for (Candidate& candidate : found)
        if (candidate.object == hit.object) {
            if (hit.fraction < candidate.fraction)
                candidate = hit;
            return;
        }
    found.push_back(hit);
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
    explicit RayCollector(std::uint32_t mask) : mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return InMask(proxy, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // The engine says per hit which space the normal is in. A local one is turned by the
        // object's basis only, since a direction must not be shifted by its position.
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // The point stays empty because `RaycastAll` works it out from origin, direction and
        // distance.
        KeepNearest(found, Candidate{result.m_collisionObject, result.m_hitFraction, ToGlm(normal), {}});
        return m_closestHitFraction;  // stays 1: every collider along the ray is wanted
    }
    std::uint32_t mask;
    std::vector<Candidate> found;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    explicit SweepCollector(std::uint32_t mask) : mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return InMask(proxy, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // Despite its name, the engine gives `m_hitPointLocal` in world space for sweeps, so
        // unlike the normal it is not transformed.
        KeepNearest(found, Candidate{result.m_hitCollisionObject, result.m_hitFraction, ToGlm(normal),
                                     ToGlm(result.m_hitPointLocal)});
        // Left at 1, as in the ray collector: lowering it would cut off farther colliders, and
        // `SphereCast` needs those when the nearest one is dropped for holding the origin.
        return m_closestHitFraction;
    }
    std::uint32_t mask;
    std::vector<Candidate> found;
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    explicit OverlapCollector(std::uint32_t mask) : mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return InMask(proxy, mask); }
    // Called once per contact point, so the same collider can arrive many times in one query.
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The query's own probe is one of the two.
        const btCollisionObject* other =
            a->getCollisionObject()->getUserPointer() ? a->getCollisionObject() : b->getCollisionObject();
        // Without this check a box lying on a mesh would list that mesh once per contact.
        if (std::find(found.begin(), found.end(), other) == found.end())
            found.push_back(other);
        return 0;
    }
    std::uint32_t mask;
    std::vector<const btCollisionObject*> found;
};

struct DepthProbe final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A negative distance is a depth and a positive one a gap. A probe that exactly touches
        // the surface, at distance 0, does not count as inside.
        if (point.getDistance() < 0)
            inside = true;
        return 0;
    }
    bool inside = false;
};

/// Collects the nearest point of each triangle handed to it, in the shape's frame.
struct NearestTriangle final : btTriangleCallback {
    explicit NearestTriangle(Vec3 point) : point(point) {}
    // The triangle's corners come in the shape's own frame with scaling applied, so `point` must
    // be given in that frame too.
    void processTriangle(btVector3* triangle, int, int) override {
        Vec3 candidate =
            ClosestPointOnTriangle(point, ToGlm(triangle[0]), ToGlm(triangle[1]), ToGlm(triangle[2]));
        float distance = glm::length(candidate - point);
        // `found`, not the value of `best`, marks the first triangle. That lets `ClosestPoint`
        // start a new round by clearing `found` alone; a leftover `best` is then overwritten.
        if (!found || distance < best) {
            found = true;
            best = distance;
            nearest = candidate;
        }
    }
    Vec3 point;
    Vec3 nearest{0, 0, 0};
    float best = 0;
    bool found = false;
};

// Gives a unit normal pointing back at the caster. For direction (0, 0, 1) and normal (0, 0, 2)
// the dot product is positive, so the result is (0, 0, -1). A normal with almost no length becomes
// zero and stays so.
Vec3 FacingAgainst(Vec3 normal, Vec3 direction) {
    normal = UnitOrZero(normal);
    return glm::dot(normal, direction) > 0 ? -normal : normal;
}

// The tie-break on id makes the order repeatable: `std::sort` does not keep equal elements in
// place, and the engine's reporting order is no promise.
void SortHits(std::vector<RayHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider < y.collider;
    });
}

struct CastInput {
    Vec3 direction;
    float length;
};

// Shared gate of the casts. Input that is not finite is logged; a direction without length or a
// distance of 0 or less quietly gives no cast. An infinite distance is accepted, so only NaN is
// tested for here.
std::optional<CastInput> CheckCast(base::Log& log, const char* what, Vec3 origin, Vec3 direction,
                                   float maxDistance) {
    if (!CheckVector(log, what, "origin", origin) || !CheckVector(log, what, "direction", direction) ||
        std::isnan(maxDistance)) {
        if (std::isnan(maxDistance))
            log.Errorf("Physics: {}: refused a distance that is not a number", what);
        return std::nullopt;
    }
    Vec3 unit = UnitOrZero(direction);
    if (unit == Vec3{0, 0, 0} || maxDistance <= 0)
        return std::nullopt;
    // With infinity this gives a length of 100000. The end point then stays finite, and fraction
    // times length is a usable distance.
    return CastInput{unit, std::min(maxDistance, kLongestCast)};
}

}  // namespace

// Tells whether a small or swept sphere at `centre` already penetrates the object. Both casts use
// it to leave out colliders they start in.
bool PhysicsWorldImpl::StartsInside(btCollisionObject& object, Vec3 centre, float radius) const {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    DepthProbe result;
    // Tests just this pair, so the probe, which lives on the stack, need not be added to the
    // world.
    world->contactPairTest(&probe, &object, result);
    return result.inside;
}

namespace {

/// Under a terrain is inside the ground, as inside a box is inside the box.
bool BelowTerrain(const PhysicsWorld& world, const btCollisionObject& object, Vec3 point) {
    const ColliderRecord& record = RecordOf(&object);
    if (!std::holds_alternative<TerrainShape>(record.settings.shape))
        return false;
    // Outside the terrain's sides there is no height, so a point beside it is not below it. A
    // height field is only a surface, which is why a point deep under it escapes the sphere probe
    // and needs this comparison.
    auto height = world.TerrainHeight(record.id, point.x, point.z);
    return height && point.y < *height;
}

}  // namespace

// Collects one hit per collider, drops those that contain the origin, then sorts what is left.
// Refused input gives an empty list, the same as a miss.
std::vector<RayHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                             std::uint32_t layerMask) const {
    std::vector<RayHit> hits;
    auto cast = CheckCast(impl_->log, "raycast", origin, direction, maxDistance);
    if (!cast)
        return hits;
    Vec3 end = origin + cast->direction * cast->length;
    RayCollector collector(layerMask);
    impl_->world->rayTest(ToBt(origin), ToBt(end), collector);
    for (const Candidate& candidate : collector.found) {
        auto* object = const_cast<btCollisionObject*>(candidate.object);
        if (impl_->StartsInside(*object, origin, kRayProbeRadius) || BelowTerrain(*this, *object, origin))
            continue;
        // A fraction of 0.25 on a cast of length 20 gives 5.
        float distance = candidate.fraction * cast->length;
        hits.push_back(RayHit{RecordOf(object).id, origin + cast->direction * distance,
                              FacingAgainst(candidate.normal, cast->direction), distance});
    }
    SortHits(hits);
    return hits;
}

// Goes through the full list rather than asking the engine for its closest hit, because that one
// could be a collider the ray starts inside.
std::optional<RayHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask) const {
    auto hits = RaycastAll(origin, direction, maxDistance, layerMask);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

// The distance is how far the sphere's centre travels, while the point lies on the struck surface.
// A sphere of radius 0.5 falling from y = 5 onto a floor at y = 0 reports a distance of 4.5 and a
// point at y = 0. A negative radius gives no hit and no log line.
std::optional<RayHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               std::uint32_t layerMask) const {
    auto cast = CheckCast(impl_->log, "sphere cast", origin, direction, maxDistance);
    if (!cast || !CheckNumber(impl_->log, "sphere cast", "radius", radius) || radius < 0)
        return std::nullopt;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + cast->direction * cast->length));
    SweepCollector collector(layerMask);
    impl_->world->convexSweepTest(&sphere, from, to, collector);
    std::vector<RayHit> hits;
    for (const Candidate& candidate : collector.found) {
        auto* object = const_cast<btCollisionObject*>(candidate.object);
        // The probe has a minimum size, so a sphere of radius 0 can still be recognised as
        // starting inside something.
        if (impl_->StartsInside(*object, origin, std::max(radius, kRayProbeRadius)) ||
            BelowTerrain(*this, *object, origin))
            continue;
        hits.push_back(RayHit{RecordOf(object).id, candidate.point,
                              FacingAgainst(candidate.normal, cast->direction),
                              candidate.fraction * cast->length});
    }
    if (hits.empty())
        return std::nullopt;
    SortHits(hits);
    return hits.front();
}

namespace {

// Shared end of the overlap queries. The shape is borrowed for the call, and the probe is left
// without a user pointer, because that is how `OverlapCollector` tells it from the colliders.
std::vector<ColliderId> Overlap(const PhysicsWorldImpl& impl, btCollisionShape& shape, Vec3 centre,
                                Quat rotation, std::uint32_t mask) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(ToBt(rotation), ToBt(centre)));
    OverlapCollector collector(mask);
    impl.world->contactTest(&probe, collector);
    struct Found {
        float distance;
        ColliderId id;
    };
    std::vector<Found> found;
    found.reserve(collector.found.size());
    // Distance is measured to the body's origin, not to its surface. A wide floor centred 20 away
    // therefore sorts after a crate centred 3 away, even if the floor is what the query touches
    // most.
    for (const btCollisionObject* object : collector.found)
        found.push_back(
            {glm::length(ToGlm(object->getWorldTransform().getOrigin()) - centre), RecordOf(object).id});
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.id < y.id;
    });
    std::vector<ColliderId> ids;
    ids.reserve(found.size());
    for (const Found& f : found)
        ids.push_back(f.id);
    return ids;
}

}  // namespace

std::vector<ColliderId> PhysicsWorld::OverlapSphere(Vec3 centre, float radius,
                                                    std::uint32_t layerMask) const {
    if (!CheckVector(impl_->log, "sphere overlap", "centre", centre) ||
        !CheckNumber(impl_->log, "sphere overlap", "radius", radius) || radius < 0)
        return {};
    btSphereShape sphere(radius);
    return Overlap(*impl_, sphere, centre, Quat{1, 0, 0, 0}, layerMask);
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation,
                                                 std::uint32_t layerMask) const {
    if (!CheckVector(impl_->log, "box overlap", "centre", centre) ||
        !CheckVector(impl_->log, "box overlap", "half extents", halfExtents) ||
        !CheckPose(impl_->log, "box overlap", Pose{centre, rotation, {1, 1, 1}}))
        return {};
    // Negative half extents mean the same box as positive ones.
    Vec3 half = glm::abs(halfExtents);
    btBoxShape box(ToBt(half));
    // Limits the margin to a quarter of the thinnest half extent: halves of (1, 1, 0.1) give 0.025
    // instead of 0.04. The box's outer size stays as asked.
    box.setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    // The rotation need not have unit length. The pose check has already refused one too short to
    // normalize.
    return Overlap(*impl_, box, centre, glm::normalize(rotation), layerMask);
}

// Solves the problem in the shape's own frame and moves the answer back to world space. An unknown
// id gives nothing without a log line; a point that is not finite is logged.
std::optional<Vec3> PhysicsWorld::ClosestPoint(ColliderId id, Vec3 point) const {
    const ColliderRecord* record = impl_->Find(id);
    if (!record || !CheckVector(impl_->log, Naming(*impl_, *record), "point", point))
        return std::nullopt;
    // This is the body's transform, which already includes the shape's offset from its object, so
    // the local origin is the shape's middle.
    const btTransform& transform = record->body->getWorldTransform();
    Vec3 local = ToGlm(transform.invXform(ToBt(point)));
    const btCollisionShape& shape = *record->shape;
    Vec3 nearest;
    if (auto* box = dynamic_cast<const btBoxShape*>(&shape)) {
        // The engine keeps a box's extents reduced by the margin; asking for them with the margin
        // gives the real faces.
        nearest = ClosestPointOnBox(local, ToGlm(box->getHalfExtentsWithMargin()));
    } else if (auto* sphere = dynamic_cast<const btSphereShape*>(&shape)) {
        nearest = ClosestPointOnSphere(local, sphere->getRadius());
    } else if (auto* capsule = dynamic_cast<const btCapsuleShape*>(&shape)) {
        // The engine's half height leaves out the round caps. With half height 0.5 and radius 0.5
        // the full height is 2 * (0.5 + 0.5) = 2, undoing the subtraction in `MakeShape`.
        nearest = ClosestPointOnCapsule(local, capsule->getRadius(),
                                        2 * (capsule->getHalfHeight() + capsule->getRadius()));
    } else if (shape.isConcave()) {
        // Widen a box around the point until the nearest triangle found lies within it:
        // any nearer triangle would have had to cross the box.
        auto& concave = const_cast<btConcaveShape&>(static_cast<const btConcaveShape&>(shape));
        btVector3 low, high;
        concave.getAabb(btTransform::getIdentity(), low, high);
        Vec3 inBounds = glm::clamp(local, ToGlm(low), ToGlm(high));
        // Starts at the distance to the bounds, since nothing can be nearer. The floor of 0.5
        // matters for a point within the bounds: a reach of 0 would not grow by doubling.
        float reach = std::max(glm::length(inBounds - local), 0.5f);
        // A box of this reach encloses the whole shape from where the point stands, so searching
        // past it cannot find more. It ends the loop when no triangle turns up.
        float widest = glm::length(ToGlm(high - low)) + glm::length(inBounds - local) + 1;
        NearestTriangle search(local);
        for (;; reach *= 2) {
            search.found = false;
            Vec3 r{reach, reach, reach};
            concave.processAllTriangles(&search, ToBt(local - r), ToBt(local + r));
            // A found triangle may lie in a corner of the box, beyond the reach. At reach 0.5, one
            // found at 0.8 does not rule out another at 0.6 straight along an axis, so the next
            // round looks with reach 1.
            if ((search.found && search.best <= reach) || reach > widest)
                break;
        }
        if (!search.found)
            return std::nullopt;
        nearest = search.nearest;
    } else {
        return std::nullopt;
    }
    return ToGlm(transform(ToBt(nearest)));
}

// Drops a vertical ray through the terrain at x, z and returns the world height it strikes, or
// nothing beside the terrain or for another kind of collider.
std::optional<float> PhysicsWorld::TerrainHeight(ColliderId id, float x, float z) const {
    const ColliderRecord* record = impl_->Find(id);
    if (!record || !std::holds_alternative<TerrainShape>(record->settings.shape))
        return std::nullopt;
    if (!CheckNumber(impl_->log, Naming(*impl_, *record), "x", x) ||
        !CheckNumber(impl_->log, Naming(*impl_, *record), "z", z))
        return std::nullopt;
    btCollisionObject& object = *record->body;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // The extra unit above and below gives the ray a length even when the terrain is flat and its
    // bounds have no height.
    btTransform from(btQuaternion::getIdentity(), btVector3(x, high.y() + 1, z));
    btTransform to(btQuaternion::getIdentity(), btVector3(x, low.y() - 1, z));
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    // Tests this one object directly, so colliders standing on the terrain and layer masks have no
    // influence.
    btCollisionWorld::rayTestSingle(from, to, &object, object.getCollisionShape(), object.getWorldTransform(),
                                    result);
    if (!result.hasHit())
        return std::nullopt;
    return result.m_hitPointWorld.y();
}

}  // namespace stage
