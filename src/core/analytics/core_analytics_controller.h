#pragma once
/// Turns a game's start and end into the analytics events: the game started, then its
/// mode started; the game ended (team count, rounds, game time, whether the player's
/// team won), then its mode ended.

#include "base/ref.h"
#include "core/analytics/i_core_analytics_helper.h"

namespace varnholt::kestrane::core {

class IGameControllerHelper;
class ITeamsHelper;
class ITurnControllerHelper;

class CoreAnalyticsController {
public:
    void SetCoreAnalyticsHelper(base::Ref<ICoreAnalyticsHelper> helper) {
        coreAnalyticsHelper_ = std::move(helper);
    }

    void HandleGameStarted(const GameEventArgs& args, IGameControllerHelper& gameControllerHelper);
    void HandleGameEnded(const GameEventArgs& args, ITeamsHelper& teamsHelper,
                         ITurnControllerHelper& turnControllerHelper,
                         IGameControllerHelper& gameControllerHelper);

private:
    base::Ref<ICoreAnalyticsHelper> coreAnalyticsHelper_;
};

}  // namespace varnholt::kestrane::core
