// Checking what callers hand the physics world, and turning it into engine shapes
// and bodies.

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include "base/log.h"
#include "stage/physics/physics_world_impl.h"

namespace stage::physics_detail {
namespace {

std::string Text(Vec3 v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// These shapes are bare surfaces built from triangles; `Build` uses this to keep them from being
// simulated by forces.
bool IsConcave(const Shape& shape) {
    return std::holds_alternative<MeshShape>(shape) || std::holds_alternative<TerrainShape>(shape);
}

/// The shape's offset from the object, in the object's unscaled space. A height
/// field's engine origin is the middle of its bounds, ours its corner at height 0.
Vec3 ShapeOffset(const ColliderSettings& settings) {
    // For a terrain 10 by 20 with heights from 0 to 4 the added offset is (5, 2, 10). `CheckShape`
    // must have passed first, as the lowest and highest height of an empty list cannot be read.
    // The range must match the one `MakeShape` gives the engine, or the ground would sit too high
    // or too low.
    Vec3 offset = settings.centre;
    if (const auto* terrain = std::get_if<TerrainShape>(&settings.shape)) {
        auto [low, high] = std::minmax_element(terrain->heights.begin(), terrain->heights.end());
        offset += Vec3{terrain->sizeX / 2, (*low + *high) / 2, terrain->sizeZ / 2};
    }
    return offset;
}

// Makes the engine shape at the pose's current scale, so a change of scale needs a new shape. The
// record is not const because a mesh leaves its prepared data in it.
std::unique_ptr<btCollisionShape> MakeShape(ColliderRecord& record) {
    // Sizes and radii cannot be negative, so a mirrored object gets the same box, sphere or
    // capsule. Only the mesh below uses the signed scale, which does mirror its triangles.
    Vec3 scale = glm::abs(record.pose.scale);
    Shape& shape = record.settings.shape;
    if (auto* box = std::get_if<BoxShape>(&shape)) {
        Vec3 half = box->size * scale * 0.5f;
        auto made = std::make_unique<btBoxShape>(ToBt(half));
        // The engine rounds a box's edges by its margin: keep it small beside the box.
        made->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
        return made;
    }
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    if (auto* sphere = std::get_if<SphereShape>(&shape))
        return std::make_unique<btSphereShape>(sphere->radius * std::max({scale.x, scale.y, scale.z}));
    if (auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        float radius = capsule->radius * std::max(scale.x, scale.z);
        float height = capsule->height * scale.y;
        // Our height includes the round caps, the engine's does not: height 2 with radius 0.5
        // leaves 1. A capsule shorter than its two caps gets 0 and acts as a sphere.
        return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2 * radius));
    }
    if (auto* mesh = std::get_if<MeshShape>(&shape)) {
        // Building the triangle tree is the costly part and does not depend on scale, so it is
        // done once and kept in the record for later rebuilds.
        if (!record.meshShape) {
            // The engine keeps pointers into the settings' vectors instead of copying them. They
            // must not be changed, resized or moved while the mesh shape exists. `CheckShape`
            // guarantees a first vertex, as it wants triangles whose indices all lie within the
            // vertices.
            record.meshData = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->triangles.size() / 3), mesh->triangles.data(), 3 * sizeof(int),
                static_cast<int>(mesh->vertices.size()), &mesh->vertices[0].x, sizeof(Vec3));
            record.meshShape = std::make_unique<btBvhTriangleMeshShape>(record.meshData.get(), true);
        }
        // A thin wrapper that refers to the kept mesh shape, which therefore has to outlive it.
        return std::make_unique<btScaledBvhTriangleMeshShape>(record.meshShape.get(),
                                                              ToBt(record.pose.scale));
    }
    if (auto* terrain = std::get_if<TerrainShape>(&shape)) {
        auto [low, high] = std::minmax_element(terrain->heights.begin(), terrain->heights.end());
        // The heights are not copied either, so the vector has to stay put as long as the shape
        // does. The 1 makes y the up axis.
        auto made = std::make_unique<btHeightfieldTerrainShape>(
            terrain->samplesX, terrain->samplesZ, terrain->heights.data(), *low, *high, 1, false);
        // The engine spaces samples one unit apart, so the size is divided by the gaps between
        // them: 11 samples over 20 units are 2 apart. Fewer than 2 samples would divide by zero,
        // which `CheckShape` rules out.
        made->setLocalScaling(btVector3(terrain->sizeX / float(terrain->samplesX - 1) * scale.x, scale.y,
                                        terrain->sizeZ / float(terrain->samplesZ - 1) * scale.z));
        return made;
    }
    return std::make_unique<btEmptyShape>();
}

}  // namespace

btVector3 ToBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(Quat q) {
    // The engine takes w last, while the constructor in the way back takes it first. Mixing them
    // up would still compile and give wrong rotations.
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Vec3 ToGlm(const btVector3& v) {
    return Vec3{v.x(), v.y(), v.z()};
}
Quat ToGlm(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Vectors up to 0.00001 long count as having no direction, which avoids dividing by almost
// nothing. Callers must expect a zero result.
Vec3 UnitOrZero(Vec3 v) {
    float length = glm::length(v);
    return length <= 1e-5f ? Vec3{0, 0, 0} : v / length;
}

// The checks log their own reason for refusing, so a caller just gives up without a further
// message.
bool CheckNumber(base::Log& log, const Naming& name, std::string_view what, float value) {
    if (std::isfinite(value))
        return true;
    log.Errorf("Physics: {}: refused the {} {}, which is not finite", name(), what, value);
    return false;
}

bool CheckVector(base::Log& log, const Naming& name, std::string_view what, Vec3 value) {
    if (Finite(value))
        return true;
    log.Errorf("Physics: {}: refused the {} {}, which is not finite", name(), what, Text(value));
    return false;
}

// The rotation may have another length than 1, but below about 0.001 it is refused, because
// `BodyTransform` normalizes it. A scale of 0 or below passes.
bool CheckPose(base::Log& log, const Naming& name, const Pose& pose) {
    const Quat& q = pose.rotation;
    if (!CheckVector(log, name, "position", pose.position) || !CheckVector(log, name, "scale", pose.scale))
        return false;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) ||
        glm::dot(q, q) < 1e-6f) {
        log.Errorf("Physics: {}: refused a rotation that is not finite or has no length", name());
        return false;
    }
    return true;
}

// Stops at the first problem and logs that one. `MakeShape` and `ShapeOffset` read the heights,
// indices and sample counts without testing them again, so settings have to pass here before
// `Build`.
bool CheckShape(base::Log& log, const ColliderSettings& settings) {
    const std::string& name = settings.name;
    if (!CheckVector(log, name, "centre", settings.centre))
        return false;
    // Finiteness comes before the range, because NaN compares false with both limits and would
    // slip through the test below.
    if (!CheckNumber(log, name, "bounciness", settings.bounciness))
        return false;
    if (settings.bounciness < 0 || settings.bounciness > 1) {
        log.Errorf("Physics: {}: refused the bounciness {}; it runs from 0 to 1", name, settings.bounciness);
        return false;
    }
    if (!CheckNumber(log, name, "friction", settings.friction))
        return false;
    // There is no upper limit: friction above 1 is accepted.
    if (settings.friction < 0) {
        log.Errorf("Physics: {}: refused the negative friction {}", name, settings.friction);
        return false;
    }
    // Zero is a valid size; only negative and non-finite ones are refused.
    auto size = [&](std::string_view what, float value) {
        if (!CheckNumber(log, name, what, value))
            return false;
        if (value < 0) {
            log.Errorf("Physics: {}: refused the negative {} {}", name, what, value);
            return false;
        }
        return true;
    };
    const Shape& shape = settings.shape;
    if (const auto* box = std::get_if<BoxShape>(&shape))
        return size("box size", box->size.x) && size("box size", box->size.y) &&
               size("box size", box->size.z);
    if (const auto* sphere = std::get_if<SphereShape>(&shape))
        return size("sphere radius", sphere->radius);
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape))
        return size("capsule radius", capsule->radius) && size("capsule height", capsule->height);
    if (const auto* mesh = std::get_if<MeshShape>(&shape)) {
        if (mesh->triangles.empty() || mesh->triangles.size() % 3 != 0) {
            log.Errorf("Physics: {}: a mesh needs triangles of three indices each, not {} indices", name,
                       mesh->triangles.size());
            return false;
        }
        // With 3 vertices the valid indices are 0 to 2. Since there is at least one triangle,
        // passing this loop also proves that the vertex list is not empty.
        for (int index : mesh->triangles)
            if (index < 0 || static_cast<std::size_t>(index) >= mesh->vertices.size()) {
                log.Errorf("Physics: {}: mesh index {} is outside its {} vertices", name, index,
                           mesh->vertices.size());
                return false;
            }
        return std::all_of(mesh->vertices.begin(), mesh->vertices.end(),
                           [&](Vec3 v) { return CheckVector(log, name, "mesh vertex", v); });
    }
    if (const auto* terrain = std::get_if<TerrainShape>(&shape)) {
        // Widening before the multiplication keeps large sample counts from overflowing an int.
        if (terrain->samplesX < 2 || terrain->samplesZ < 2 ||
            terrain->heights.size() != static_cast<std::size_t>(terrain->samplesX) * terrain->samplesZ) {
            log.Errorf(
                "Physics: {}: a terrain needs at least 2 by 2 samples and one height each ({} by {}, {} "
                "heights)",
                name, terrain->samplesX, terrain->samplesZ, terrain->heights.size());
            return false;
        }
        if (!size("terrain size", terrain->sizeX) || !size("terrain size", terrain->sizeZ))
            return false;
        return std::all_of(terrain->heights.begin(), terrain->heights.end(),
                           [&](float h) { return CheckNumber(log, name, "terrain height", h); });
    }
    return true;
}

// Mass has to be positive for dynamic bodies only; `Build` gives the others a mass of 0 whatever
// is set here.
bool CheckBody(base::Log& log, const Naming& name, const BodySettings& body) {
    if (!CheckNumber(log, name, "mass", body.mass) || !CheckNumber(log, name, "drag", body.drag) ||
        !CheckNumber(log, name, "angular drag", body.angularDrag))
        return false;
    if (body.motion == Motion::Dynamic && body.mass <= 0) {
        log.Errorf("Physics: {}: refused the mass {}; a dynamic body needs more than 0", name(), body.mass);
        return false;
    }
    if (body.drag < 0 || body.angularDrag < 0) {
        log.Errorf("Physics: {}: refused a negative drag", name());
        return false;
    }
    return true;
}

// Replaces the record's shape and body from its settings and pose, which must have been checked.
// The old body must be out of the engine's world by then, since that world holds a plain pointer
// to it. The new one is not added to a world here.
void Build(ColliderRecord& record, base::Log& log, const Naming& name) {
    const ColliderSettings& settings = record.settings;
    // `record.motion` is how the body really moves and can differ from the settings, which keep
    // the motion that was asked for.
    record.motion = settings.body.motion;
    if (record.motion == Motion::Dynamic && IsConcave(settings.shape)) {
        log.Errorf("Physics: {}: a mesh or terrain collider cannot move by forces; it moves kinematically",
                   name());
        record.motion = Motion::Kinematic;
    }
    // The body points at its shape, so it has to go before the shape is replaced.
    record.body.reset();
    record.shape = MakeShape(record);
    bool dynamic = record.motion == Motion::Dynamic;
    // The engine takes a mass of 0 to mean that forces cannot move the body.
    btScalar mass = dynamic ? settings.body.mass : 0;
    btVector3 inertia(0, 0, 0);
    if (dynamic)
        record.shape->calculateLocalInertia(mass, inertia);
    // No motion state is given, so a body's pose is read from and written to its world transform
    // directly.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, record.shape.get(), inertia);
    info.m_friction = settings.friction;
    info.m_rollingFriction = 0.001f;
    info.m_restitution = settings.bounciness;
    record.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *record.body;
    // A mass of 0 makes the engine mark the body static. Clearing that first keeps a kinematic
    // body from carrying both flags.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    if (record.motion == Motion::Static)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (record.motion == Motion::Kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Contacts of a trigger are still detected, but they push nothing.
    if (settings.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    // `RecordOf` and `OverlapCollector` rely on this pointer, so the record must keep its address
    // as long as the body lives.
    body.setUserPointer(&record);
    body.setUserIndex(static_cast<int>(record.id.value));
    btTransform transform = BodyTransform(record);
    body.setWorldTransform(transform);
    // The engine derives a kinematic body's velocity from the change since this transform. Left at
    // its default, a new body would seem to have jumped here from the world's origin.
    body.setInterpolationWorldTransform(transform);
    if (dynamic) {
        // Set before the body enters a world, because on entry the engine gives its gravity to
        // bodies without this flag.
        if (!settings.body.useGravity)
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // A factor of 0 cancels motion along or around that axis: freezing only y gives (1, 0, 1).
        auto factor = [](const std::array<bool, 3>& frozen) {
            return btVector3(frozen[0] ? 0 : 1, frozen[1] ? 0 : 1, frozen[2] ? 0 : 1);
        };
        body.setLinearFactor(factor(settings.body.freezePosition));
        body.setAngularFactor(factor(settings.body.freezeRotation));
        // A body that rests a moment sleeps; anything that touches or pushes it wakes it.
        body.setSleepingThresholds(0.05f, 0.05f);
    }
}

// The offset is scaled first, then rotated, then added to the position. An unrotated object at
// (10, 0, 0) with scale 2 and centre (0, 1, 0) has its body at (10, 2, 0).
btTransform BodyTransform(const ColliderRecord& record) {
    const Pose& pose = record.pose;
    Vec3 offset = pose.rotation * (ShapeOffset(record.settings) * pose.scale);
    return btTransform(ToBt(glm::normalize(pose.rotation)), ToBt(pose.position + offset));
}

// The way back from `BodyTransform`, for bodies the engine has moved: the body at (10, 2, 0) from
// that example returns the object to (10, 0, 0). The scale is taken from the record, as the
// engine's transform carries none. Both functions must use the same offset, or objects would drift
// with each round trip.
Pose ObjectPose(const ColliderRecord& record, const btTransform& body) {
    Pose pose = record.pose;
    pose.rotation = glm::normalize(ToGlm(body.getRotation()));
    pose.position = ToGlm(body.getOrigin()) - pose.rotation * (ShapeOffset(record.settings) * pose.scale);
    return pose;
}

}  // namespace stage::physics_detail
