/*
 * Sets off an explosive obstacle when a unit touches the mine; trigger and collision events both
 * end in Touched(), which decides.
 */
#include "helpers/hazards/land_mine_helper.h"

#include "helpers/hazards/find_unit.h"
#include "helpers/obstacles/explosive_obstacle_helper.h"
#include "stage/physics/collider.h"

namespace varnholt::kestrane::core::stage_helpers {

void LandMineHelper::Describe(::stage::Schema<LandMineHelper>& schema) {
    schema.Field("explosiveObstacleHelper", &LandMineHelper::explosiveObstacleHelper_);
}

void LandMineHelper::Awake() {
    // Only fills an empty field, so an explosive assigned in the scene is kept.
    if (!explosiveObstacleHelper_)
        explosiveObstacleHelper_ = GetComponent<ExplosiveObstacleHelper>();
}

void LandMineHelper::OnTriggerEnter(::stage::Collider& other) {
    Touched(other);
}

void LandMineHelper::OnCollisionEnter(const ::stage::Collision& collision) {
    if (collision.collider)
        Touched(*collision.collider);
}

void LandMineHelper::Touched(::stage::Collider& other) {
    auto* explosive = explosiveObstacleHelper_.Get();
    // FindUnitOf() also climbs the parents, so a collider on a child part of a unit counts.
    // Without an explosive nothing happens.
    if (explosive && FindUnitOf(other.Owner()))
        explosive->HandleDoDestruct();
}

namespace {
const bool registered = ::stage::RegisterComponent<LandMineHelper>("LandMineHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
