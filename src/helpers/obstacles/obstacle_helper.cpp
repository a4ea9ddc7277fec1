/*
 * Prepares an obstacle's position, box and cover cells in Awake and answers later queries from
 * those copies, while the nearest point is asked of the collider on each call. Projectiles arrive
 * in two ways: through the trigger, which shows the effect, passes on the damage and may end the
 * projectile, or as a reported hit, which shows the effect alone. Both end in ShowEffect.
 */
#include "helpers/obstacles/obstacle_helper.h"

#include "core/obstacles/obstacle_rules.h"
#include "core/projectiles/i_impact_effect_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "helpers/obstacles/bounding_box_helper.h"
#include "helpers/obstacles/obstacle_dither.h"
#include "stage/physics/collider.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

// Returns the first component of the object that implements the interface, or null; parents and
// children are not searched.
template <class I>
I* FindOn(::stage::Object& object) {
    for (const auto& component : object.Components())
        if (auto* found = dynamic_cast<I*>(component.get()))
            return found;
    return nullptr;
}

}  // namespace

void CoverCellField::Describe(::stage::Schema<CoverCellField>& schema) {
    schema.Field("id", &CoverCellField::id)
        .Field("center", &CoverCellField::center)
        .Field("size", &CoverCellField::size);
}

void ObstacleHelper::Describe(::stage::Schema<ObstacleHelper>& schema) {
    DescribeObstacle(schema);
}

void ObstacleHelper::Awake() {
    // Taken once, so GetPosition keeps giving this point even if the obstacle is moved later.
    position_ = ::stage::ToArray(GetTransform().Position());
    if (auto* box = GetComponent<BoundingBoxHelper>())
        boundingBox_ = BoundingBoxFromSize(::stage::ToArray(box->center), ::stage::ToArray(box->size));
    // Rebuilt from the scene fields, so that running Awake again does not double the cells.
    coverCells_.clear();
    for (const CoverCellField& cell : coverCellFields_)
        coverCells_.emplace_back(
            cell.id, BoundingBoxFromSize(::stage::ToArray(cell.center), ::stage::ToArray(cell.size)));
    const int mapLayer = GetStage().LayerIndex("Map");
    // Obstacles on the "Map" layer never get a fade from here, and one that already carries the
    // component keeps it with its own settings.
    if (dither_ && Owner().Layer() != mapLayer && !GetComponent<ObstacleDither>())
        Owner().AddComponent<ObstacleDither>();
}

std::string ObstacleHelper::GetName() {
    return Owner().Name();
}

Vector3 ObstacleHelper::GetNearestPoint(const Vector3& xyz) {
    auto* collider = GetComponent<::stage::Collider>();
    if (!collider)
        collider = GetComponentInChildren<::stage::Collider>();
    if (collider)
        if (auto point = collider->ClosestPoint(::stage::ToVec3(xyz)))
            return ::stage::ToArray(*point);
    // A collider outside the world (disabled) has no surface to offer.
    return ::stage::ToArray(GetTransform().Position());
}

void ObstacleHelper::OnTriggerEnter(::stage::Collider& other) {
    if (auto* projectile = FindOn<IProjectileHelper>(other.Owner()))
        HandleProjectileCollision(projectile);
}

void ObstacleHelper::HandleProjectileCollision(base::Ref<IProjectileHelper> projectile) {
    if (!projectile)
        return;
    // There is no surface normal on this path, so the effect faces along the projectile's flight.
    // Effect and damage both read the projectile, so they come before it is destroyed.
    ShowEffect(*projectile, ::stage::ToVec3(projectile->GetPosition()),
               ::stage::ToVec3(projectile->GetDirection()));
    HandleProjectileImpact(projectile->GetImpactDamage());
    if (!penetrable_)
        projectile->Destroy();
}

void ObstacleHelper::HandleProjectileHit(base::Ref<IProjectileHelper> projectile, const Vector3& impactXYZ,
                                         const Vector3& impactNormalXYZ) {
    if (projectile)
        ShowEffect(*projectile, ::stage::ToVec3(impactXYZ), ::stage::ToVec3(impactNormalXYZ));
}

void ObstacleHelper::ShowEffect(IProjectileHelper& projectile, ::stage::Vec3 at, ::stage::Vec3 facing) {
    base::Ref<IImpactEffectHelper> effect = projectile.GetImpactEffect(impactMaterialId_);
    auto* original = dynamic_cast<::stage::Component*>(effect.Get());
    // The projectile may have no effect for this material, and then nothing is shown.
    if (!original)
        return;
    ::stage::Object& copy = GetStage().Instantiate(original->Owner());
    copy.SetParent(nullptr);
    // Placed before it is switched on, so the effect does not start at the original's position.
    copy.GetTransform().SetPositionAndRotation(at, ::stage::LookRotation(facing));
    copy.SetActive(true);
}

::stage::Vec3 ObstacleHelper::GetCoverCellCenterWorld(const ObstacleHelper& obstacle,
                                                      const CoverCell& coverCell) {
    // The cell's centre follows the obstacle's transform: with the obstacle at (10, 0, 5),
    // unrotated and unscaled, a centre of (1, 0, 0) gives (11, 0, 5).
    return obstacle.GetTransform().TransformPoint(::stage::ToVec3(coverCell.GetCell().center));
}

namespace {
const bool registered = ::stage::RegisterComponent<ObstacleHelper>("ObstacleHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
