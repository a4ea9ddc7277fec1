/*
 * Answers queries about an arena's obstacles by searching the manager's children anew on each
 * call. No list is kept, so there is nothing to register or update when obstacles come and go, but
 * a caller in a tight loop should hold on to the result.
 */
#include "helpers/obstacles/obstacle_manager_helper.h"

#include "helpers/obstacles/destructible_obstacle_helper.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

void ObstacleManagerHelper::Describe(::stage::Schema<ObstacleManagerHelper>& schema) {
    schema.Field("mapId", &ObstacleManagerHelper::mapId_).Field("arenaId", &ObstacleManagerHelper::arenaId_);
}

std::vector<base::Ref<IObstacleHelper>> ObstacleManagerHelper::GetObstaclesAll() {
    std::vector<base::Ref<IObstacleHelper>> all;
    for (auto* obstacle : Owner().GetComponentsInChildren<ObstacleHelper>())
        all.emplace_back(static_cast<IObstacleHelper*>(obstacle));
    return all;
}

std::vector<base::Ref<IDestructibleHelper>> ObstacleManagerHelper::GetDestructibleObstaclesAll() {
    std::vector<base::Ref<IDestructibleHelper>> all;
    for (auto* obstacle : Owner().GetComponentsInChildren<DestructibleObstacleHelper>())
        all.emplace_back(static_cast<IDestructibleHelper*>(obstacle));
    return all;
}

void ObstacleManagerHelper::EnableAllObstacles() {
    // Passing true brings in inactive children, which the two queries above leave out. Enable is
    // virtual, so a derived obstacle can add its own steps.
    for (auto* obstacle : Owner().GetComponentsInChildren<ObstacleHelper>(true))
        obstacle->Enable();
}

namespace {
const bool registered = ::stage::RegisterComponent<ObstacleManagerHelper>("ObstacleManagerHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
