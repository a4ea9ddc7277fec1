#pragma once
/// The base of a component that would report per-game statistics (GameAnalyticsController):
/// it finds the turn controller, the game controller and the player input when it wakes
/// (and throws when one is missing), hands them and itself to its controller when
/// enabled, and raises OnGameAnalyticsDone with the controller's figures. What is
/// validated and where the figures go is the subclass's; the game places none.

#include <vector>

#include "base/ref.h"
#include "core/analytics/game_analytics_controller.h"
#include "core/analytics/i_game_analytics_helper.h"
#include "stage/world/component.h"

namespace varnholt::kestrane::core::stage_helpers {

class GameControllerHelper;
class PlayerInputHelper;
class TurnControllerHelper;

class GameAnalyticsHelper : public ::stage::Component, public IGameAnalyticsHelper {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void HandleGameAnalyticsDoneEvent(const GameAnalyticsData& data) override {
        onGameAnalyticsDone_.Raise(data);
    }
    GameAnalyticsEventHandler& OnGameAnalyticsDone() override { return onGameAnalyticsDone_; }

protected:
    GameAnalyticsController gameAnalyticsController_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<PlayerInputHelper> playerTeamHelper_;

private:
    GameAnalyticsEventHandler onGameAnalyticsDone_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
