#pragma once
/// Per-game statistics of the player's play: what the statistics controller reports at
/// the end of a game. No component of the game implements it yet; the controller and an
/// abstract component are ready for one.

#include <vector>

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class IObstacleHelper;

/// One game's figures. The two distances are nothing's to fill yet and stay 0.
struct GameAnalyticsData {
    float AverageClosestUnitDistance = 0;
    float AverageClosestObstacleDistance = 0;
    /// The mean rank of the player's selected units over the turns they completed.
    float AverageUnitRank = 0;
    /// Targets destroyed by the unit the player had selected.
    int UnitsKilledCount = 0;
};

using GameAnalyticsEventHandler = base::Event<const GameAnalyticsData&>;

class IGameAnalyticsHelper {
public:
    virtual ~IGameAnalyticsHelper() = default;
    /// Whether the figures of the game just ended should be reported.
    virtual bool Validate() = 0;
    virtual std::vector<base::Ref<IObstacleHelper>> GetObstaclesAll() = 0;
    virtual void LogAverageClosestUnitSeparation(float separation) = 0;
    virtual void LogAverageClosestUnitObstacleDistance(float distance) = 0;
    virtual void LogUnitsKilledCount(int count) = 0;
    virtual void LogAverageUnitRank(int rank) = 0;
    /// Raises OnGameAnalyticsDone.
    virtual void HandleGameAnalyticsDoneEvent(const GameAnalyticsData& data) = 0;
    virtual GameAnalyticsEventHandler& OnGameAnalyticsDone() = 0;
};

}  // namespace varnholt::kestrane::core
