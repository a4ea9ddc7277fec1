#pragma once
/// Colliders: the shapes of an object as physics sees them. Each follows its object's
/// pose and scale and lies on its object's layer. Without a `Rigidbody` on its object
/// or a parent a collider is static (moving its object teleports it); with one it
/// moves with the nearest such body. Scene fields: "centre" (offset in the object's space),
/// "trigger", "bounciness" (0 to 1) and "friction" (see `ColliderSettings`), then each
/// shape's own.

#include <optional>
#include <vector>

#include "stage/physics/physics_types.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

class Physics;
class Rigidbody;

class Collider : public Component {
public:
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    Vec3 Centre() const { return centre_; }
    void SetCentre(Vec3 centre);
    /// From 0 (a touch takes all speed into the surface) to 1 (gives it all back);
    /// a touch bounces by the mean of its two colliders' values.
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    /// 0 (ice) up, 0.6 unless set; a touch grips by the product of its two colliders' values.
    float Friction() const { return friction_; }
    void SetFriction(float friction);

    /// The body that moves this collider (on its object or the nearest parent that
    /// has one), or null for a static one.
    Rigidbody* AttachedRigidbody() const;
    /// The point of the collider nearest `point`, in world space (the point itself
    /// inside a box, sphere or capsule); nothing while the collider is not in the world.
    std::optional<Vec3> ClosestPoint(Vec3 point) const;
    /// The collider in the physics world, while it is there (active and enabled).
    std::optional<ColliderId> Id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

    /// The shape as the scene fields describe it.
    virtual Shape MakeShape() const = 0;

protected:
    template <class T>
    static void DescribeCommon(Schema<T>& schema) {
        schema.Field("centre", &T::centre_)
            .Field("trigger", &T::trigger_)
            .Field("bounciness", &T::bounciness_)
            .Field("friction", &T::friction_);
    }
    /// Hands a changed shape to the physics world.
    void Refresh();

    Vec3 centre_{0, 0, 0};
    bool trigger_ = false;
    float bounciness_ = 0;
    float friction_ = 0.6f;

private:
    friend class Physics;
    friend class TerrainCollider;
    Physics* physics_ = nullptr;  // set while in the world
    std::optional<ColliderId> id_;
    unsigned version_ = 0;  // of the transform, when last handed over
    int layer_ = 0;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema);
    /// Full edge lengths, before the object's scale.
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);
    Shape MakeShape() const override;

private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    static void Describe(Schema<SphereCollider>& schema);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    Shape MakeShape() const override;

private:
    float radius_ = 0.5f;
};

/// Along the object's y; scaled by the largest of its x and z scales across.
class CapsuleCollider final : public Collider {
public:
    static void Describe(Schema<CapsuleCollider>& schema);
    float Radius() const { return radius_; }
    /// Tip to tip.
    float Height() const { return height_; }
    void SetRadiusAndHeight(float radius, float height);
    Shape MakeShape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
};

/// A static triangle mesh ("vertices", and "triangles" of three indices each). On a
/// body it moves kinematically: meshes do not tumble.
class MeshCollider final : public Collider {
public:
    static void Describe(Schema<MeshCollider>& schema);
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    Shape MakeShape() const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
};

/// A height field whose corner lies at the object's position (plus centre): "samplesX"
/// by "samplesZ" "heights", row by row along x, spread over "sizeX" by "sizeZ".
class TerrainCollider final : public Collider {
public:
    static void Describe(Schema<TerrainCollider>& schema);
    void SetHeights(int samplesX, int samplesZ, float sizeX, float sizeZ, std::vector<float> heights);
    /// The world height of the surface above world (x, z); nothing off the terrain.
    std::optional<float> SampleHeight(float x, float z) const;
    Shape MakeShape() const override;

private:
    int samplesX_ = 2;
    int samplesZ_ = 2;
    float sizeX_ = 1;
    float sizeZ_ = 1;
    std::vector<float> heights_{0, 0, 0, 0};
};

}  // namespace stage
