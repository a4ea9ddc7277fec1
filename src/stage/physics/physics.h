#pragma once
/// The stage's physics module: the world of its colliders and bodies, its settings
/// (gravity, which layers collide) and its queries. Get it with
/// `stage.Get<stage::Physics>()`.
///
/// Each fixed step it hands moved colliders to the world (noticed through
/// `Transform::Version`, so resting ones cost a comparison), steps the world, writes
/// the poses of moving bodies back to their objects, and after the components' fixed
/// updates tells listeners (`ITriggerListener`, `ICollisionListener`) of touches.
/// Queries see every move made so far, and skip what they start inside; their
/// results come nearest first, ties broken by collider age.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stage/physics/physics_types.h"
#include "stage/physics/physics_world.h"
#include "stage/world/stage.h"

namespace stage {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // facing the cast
    float distance = 0;
};

class Physics final : public Module {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(Stage& stage);
    ~Physics() override;

    Vec3 Gravity() const { return world_.Gravity(); }
    void SetGravity(Vec3 gravity) { world_.SetGravity(gravity); }
    /// Layers by index (see `Stage::LayerIndex`); all pairs collide at first.
    void SetLayersCollide(int a, int b, bool collide) { world_.SetLayersCollide(a, b, collide); }
    bool LayersCollide(int a, int b) const { return world_.LayersCollide(a, b); }
    /// By layer names; an unknown name is logged and changes nothing.
    void SetLayersCollide(std::string_view a, std::string_view b, bool collide);
    /// Contacts between the two are neither resolved nor told, while both are in the world.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kAllLayers);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       std::uint32_t layerMask = kAllLayers);
    std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                         float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers);
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask = kAllLayers);
    std::vector<Collider*> OverlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation = Quat{1, 0, 0, 0},
                                      std::uint32_t layerMask = kAllLayers);

    /// The world itself, for what the module does not wrap.
    PhysicsWorld& World() { return world_; }

    void FixedStep(float seconds) override;
    void AfterFixedStep() override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class TerrainCollider;

    struct Entry {
        Object* object = nullptr;
        Collider* collider = nullptr;  // null for a body without colliders
        Rigidbody* body = nullptr;     // set for a body without colliders
    };

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void Attach(Rigidbody& body);
    void Detach(Rigidbody& body);
    /// Works out again which colliders each body near the object moves, and which
    /// collider carries it.
    void Arrange(Object& object);
    void ChooseCarrier(Rigidbody& body);
    /// The nearest body in the world on the object or its parents.
    static Rigidbody* BodyFor(const Object& object);
    void SyncTransforms();
    void WriteBack();
    void Tell(const ContactEvent& event);
    Collider* Find(ColliderId id) const;
    std::optional<RaycastHit> ToHit(const RayHit& hit) const;

    Stage& stage_;
    PhysicsWorld world_;
    std::vector<Collider*> colliders_;  // in the order they entered
    std::vector<Rigidbody*> bodies_;
    std::uint64_t syncedPoses_ = ~std::uint64_t{0};  // the count of pose changes at the last sync
    std::unordered_map<std::uint32_t, Entry> entries_;
};

}  // namespace stage
