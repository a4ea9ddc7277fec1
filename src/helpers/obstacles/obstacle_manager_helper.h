#pragma once
/// Groups the obstacles of one arena: every obstacle is a child (at any depth) of the
/// arena's manager, so the game finds them through it.

#include <vector>

#include "core/obstacles/i_obstacle_manager_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class ObstacleManagerHelper : public ::stage::Component, public IObstacleManagerHelper {
public:
    static void Describe(::stage::Schema<ObstacleManagerHelper>& schema);

    /// Active obstacles among the children, destructible ones included, in hierarchy order.
    std::vector<base::Ref<IObstacleHelper>> GetObstaclesAll() override;
    std::vector<base::Ref<IDestructibleHelper>> GetDestructibleObstaclesAll() override;
    void EnableAllObstacles();

    int GetMapId() const { return mapId_; }
    int GetArenaId() const { return arenaId_; }

private:
    int mapId_ = 0;
    int arenaId_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
