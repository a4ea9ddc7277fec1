#pragma once
/// The values that cross the physics world's interface: shapes, poses, body settings,
/// query hits and contact events. Units are metres, kilograms and seconds; space is
/// the stage's (left-handed, y up). Nothing here knows of objects or components.

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "stage/world/math.h"

namespace stage {

/// A collider in a `PhysicsWorld`. Ids are never reused, so they also give a stable
/// order to results that tie on distance.
struct ColliderId {
    std::uint32_t value = 0;
    friend auto operator<=>(ColliderId, ColliderId) = default;
};

/// Every layer, for queries.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

/// A box of full edge lengths `size`, centred on the collider's centre.
struct BoxShape {
    Vec3 size{1, 1, 1};
};
struct SphereShape {
    float radius = 0.5f;
};
/// A capsule along local y; `height` runs tip to tip and is at least twice the radius.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2;
};
/// A static triangle mesh: three indices a triangle into `vertices`.
struct MeshShape {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
};
/// A height field over local x and z from the collider's centre: `samplesX` by
/// `samplesZ` heights (local y, row by row along x: index = z * samplesX + x),
/// spread evenly over `sizeX` by `sizeZ`.
struct TerrainShape {
    int samplesX = 0;
    int samplesZ = 0;
    float sizeX = 1;
    float sizeZ = 1;
    std::vector<float> heights;
};
/// No shape: a body that moves but touches nothing (a rigid body without colliders).
struct NoShape {};

using Shape = std::variant<NoShape, BoxShape, SphereShape, CapsuleShape, MeshShape, TerrainShape>;

/// Where a collider's object stands. The collider's own centre is offset from it.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};

enum class Motion {
    Static,     // never moves by itself; moving it teleports it
    Kinematic,  // moved by its pose alone, pushes dynamic bodies, fires triggers
    Dynamic,    // moved by forces, gravity and contacts
};

enum class ForceMode {
    Force,    // newtons, spread over the next step
    Impulse,  // newton seconds, at once
};

struct BodySettings {
    Motion motion = Motion::Dynamic;
    float mass = 1;
    bool useGravity = true;
    /// Slows the body by v / (1 + drag * dt) each step.
    float drag = 0;
    float angularDrag = 0.05f;
    std::array<bool, 3> freezePosition{};
    std::array<bool, 3> freezeRotation{};
};

struct ColliderSettings {
    Shape shape;
    /// Offset of the shape from the pose's position, in the object's (scaled) space.
    Vec3 centre{0, 0, 0};
    int layer = 0;
    bool trigger = false;
    /// How much of the speed into a surface comes back out of it, from 0 (none: the
    /// body stops or rolls) to 1 (all of it). A touch uses the mean of its two
    /// colliders' values, so a collider that sets none halves another's bounce.
    float bounciness = 0;
    /// How hard the collider grips what slides or rolls on it, 0 (ice) up; a touch uses
    /// the product of its two colliders' values.
    float friction = 0.6f;
    BodySettings body{Motion::Static};
    /// Names the collider in error messages (the object's path).
    std::string name;
};

struct RayHit {
    ColliderId collider;
    Vec3 point{0, 0, 0};
    /// Surface normal at the point, facing the cast.
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

/// One change of touch between two colliders during a step; `a` is the lower id.
struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    ColliderId a;
    ColliderId b;
    /// For collisions: a contact point, the normal on b pointing toward a, and the
    /// velocity of b relative to a just before the step.
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace stage
