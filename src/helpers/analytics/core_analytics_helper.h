#pragma once
/// The game's analytics component: the game controller reports each game's start and
/// end through it, the start-up and the tutorial their onboarding steps, and the deploy
/// buttons their set-up. It stores itself in the reference register when it wakes and
/// is kept across scene loads (a later copy, from the start-up scene loaded again,
/// destroys its own object). `StageAnalyticsHelper` is the one in use.
///
/// The game reports to two services at once, the stage's game events and the beacon's
/// events; both are kept by the local analytics file (`services::Analytics`), each line
/// naming its service ("stage" or "beacon"), and neither is sent anywhere.

#include <string>

#include "base/ref.h"
#include "core/analytics/core_analytics_controller.h"
#include "services/analytics/analytics.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class IGameControllerHelper;
class ITeamsHelper;
class ITurnControllerHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class AchievementMap;
class FunnelAnalytics;

class CoreAnalyticsHelper : public ::stage::Component, public ICoreAnalyticsHelper {
public:
    /// The registered component of a stage, or null.
    static CoreAnalyticsHelper* Instance(::stage::Stage& stage);

    /// At every game start but the scenario editor's test game.
    void HandleGameStarted(const GameEventArgs& args, IGameControllerHelper& gameControllerHelper);
    /// At a game's end, while it still counts as running.
    void HandleGameEnded(const GameEventArgs& args, ITeamsHelper& teamsHelper,
                         ITurnControllerHelper& turnControllerHelper,
                         IGameControllerHelper& gameControllerHelper);
    /// An onboarding step, through the scene's funnel component; dropped without one.
    void FunnelEvent(const std::string& funnelName, const std::string& eventName,
                     const services::AnalyticsParameters& customParams, bool finalStep);

    /// A step that went well, under a tag naming the class and method.
    virtual void LogInfo(const std::string& method, const std::string& message) = 0;
    /// A step that failed; the message also goes to the error log.
    virtual void LogError(const std::string& method, const std::string& message) = 0;
    /// An achievement the player has earned (the achievements component reports them).
    virtual void LogAchievement(const AchievementMap& achievementMap) = 0;

    void Awake() override;
    void OnEnable() override;

protected:
    bool IsKept() const { return kept_; }

private:
    CoreAnalyticsController coreAnalyticsController_;
    base::Ref<FunnelAnalytics> funnelAnalytics_;
    bool kept_ = false;
};

/// Writes the events to the stage's analytics file (`services::Analytics`): for the
/// stage's service "game_start", "game_over", "level_complete" or "level_fail" (with the
/// "level_name" "map_<campaign>_mission_<mission>"), "tutorial_start",
/// "tutorial_complete", "InfoLog" and "ErrorLog"; for the beacon's "game_started",
/// "level_end" (with "game_won" as "True" or "False"), "tutorial_begin" and
/// "tutorial_complete".
class StageAnalyticsHelper : public CoreAnalyticsHelper {
public:
    static void Describe(::stage::Schema<StageAnalyticsHelper>&) {}

    static constexpr const char* kStageService = "stage";
    static constexpr const char* kBeaconService = "beacon";

    void LogInfo(const std::string& method, const std::string& message) override;
    void LogError(const std::string& method, const std::string& message) override;
    void LogGameStartedEvent(const GameEventArgs& args) override;
    void LogGameEndedEvent(const GameEventArgs& args, int teamCount, int roundsCompleted, float gameTime,
                           bool won) override;
    void LogGameModeStartedEvent(const GameEventArgs& args, GameModeId gameMode) override;
    void LogGameModeEndedEvent(const GameEventArgs& args, GameModeId gameMode) override;
    /// Nothing: achievements are the platforms' to report.
    void LogAchievement(const AchievementMap&) override {}

    /// "game_id", "campaign_id", "mission_id", in this order.
    static services::AnalyticsParameters CommonParameters(const GameEventArgs& args);

private:
    services::Analytics& Analytics();
};

}  // namespace varnholt::kestrane::core::stage_helpers
