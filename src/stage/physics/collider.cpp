/*
 * Keeps the settings of colliders and passes every change on to the physics world. Enabling
 * attaches and disabling detaches; a setter stores its value and calls `Refresh`, which takes the
 * collider out and puts it back so that `MakeShape` is read anew. Point and height queries need
 * the collider in the world and bring moved transforms over before asking.
 */
#include "stage/physics/collider.h"

#include "stage/physics/physics.h"
#include "stage/physics/rigidbody.h"
#include "stage/world/object.h"

namespace stage {

// `Attach` sets `physics_` only when the world accepts the shape. Otherwise it stays null, which
// the other methods read as not being in the world.
void Collider::OnEnable() {
    GetStage().Get<Physics>().Attach(*this);
}

void Collider::OnDisable() {
    if (physics_)
        physics_->Detach(*this);
}

// `Detach` must come first: `Attach` returns at once while `physics_` is set. A disabled collider
// only stores the new value, and `Attach` reads it on the next enable.
void Collider::Refresh() {
    if (physics_)
        physics_->Detach(*this);
    // Also when the world refused the shape before: a mended shape goes in.
    if (IsActiveAndEnabled() && !IsBeingDestroyed())
        GetStage().Get<Physics>().Attach(*this);
}

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    Refresh();
}

void Collider::SetCentre(Vec3 centre) {
    centre_ = centre;
    Refresh();
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    Refresh();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    Refresh();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return Physics::BodyFor(Owner());
}

std::optional<Vec3> Collider::ClosestPoint(Vec3 point) const {
    // `physics_` and `id_` are set and cleared together, so a non-null `physics_` makes `*id_`
    // valid below.
    if (!physics_)
        return std::nullopt;
    // Without this, an object moved since the last sync would be measured at its old pose.
    physics_->SyncTransforms();
    return physics_->world_.ClosestPoint(*id_, point);
}

// ------------------------------------------------------------------ the shapes

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    DescribeCommon(schema);
    schema.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    Refresh();
}

Shape BoxCollider::MakeShape() const {
    return BoxShape{size_};
}

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
    DescribeCommon(schema);
    schema.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    Refresh();
}

Shape SphereCollider::MakeShape() const {
    return SphereShape{radius_};
}

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) {
    DescribeCommon(schema);
    schema.Field("radius", &CapsuleCollider::radius_).Field("height", &CapsuleCollider::height_);
}

// Both values change before the one refresh, so the world is not offered a new radius with the old
// height.
void CapsuleCollider::SetRadiusAndHeight(float radius, float height) {
    radius_ = radius;
    height_ = height;
    Refresh();
}

Shape CapsuleCollider::MakeShape() const {
    return CapsuleShape{radius_, height_};
}

void MeshCollider::Describe(Schema<MeshCollider>& schema) {
    DescribeCommon(schema);
    schema.Field("vertices", &MeshCollider::vertices_).Field("triangles", &MeshCollider::triangles_);
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    Refresh();
}

Shape MeshCollider::MakeShape() const {
    return MeshShape{vertices_, triangles_};
}

void TerrainCollider::Describe(Schema<TerrainCollider>& schema) {
    DescribeCommon(schema);
    schema.Field("samplesX", &TerrainCollider::samplesX_)
        .Field("samplesZ", &TerrainCollider::samplesZ_)
        .Field("sizeX", &TerrainCollider::sizeX_)
        .Field("sizeZ", &TerrainCollider::sizeZ_)
        .Field("heights", &TerrainCollider::heights_);
}

// All five values go in before the one refresh. Going from 2 by 2 to 3 by 3 samples takes 9
// heights; refreshing after the counts alone would offer the world 4.
void TerrainCollider::SetHeights(int samplesX, int samplesZ, float sizeX, float sizeZ,
                                 std::vector<float> heights) {
    samplesX_ = samplesX;
    samplesZ_ = samplesZ;
    sizeX_ = sizeX;
    sizeZ_ = sizeZ;
    heights_ = std::move(heights);
    Refresh();
}

std::optional<float> TerrainCollider::SampleHeight(float x, float z) const {
    if (!physics_)
        return std::nullopt;
    physics_->SyncTransforms();
    return physics_->world_.TerrainHeight(*id_, x, z);
}

Shape TerrainCollider::MakeShape() const {
    return TerrainShape{samplesX_, samplesZ_, sizeX_, sizeZ_, heights_};
}

namespace {
// Runs during static initialisation. The chain stops at the first registration that returns false,
// and the later types are then not registered.
const bool registered =
    RegisterComponent<BoxCollider>("BoxCollider") && RegisterComponent<SphereCollider>("SphereCollider") &&
    RegisterComponent<CapsuleCollider>("CapsuleCollider") &&
    RegisterComponent<MeshCollider>("MeshCollider") && RegisterComponent<TerrainCollider>("TerrainCollider");
}  // namespace

}  // namespace stage
