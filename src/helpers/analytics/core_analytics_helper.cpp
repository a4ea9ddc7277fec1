/*
 * Turns game, tutorial and onboarding moments into analytics records. A game event goes from the
 * component to its controller, which holds the component as an ICoreAnalyticsHelper and can so
 * reach the event methods of the concrete class. Those build a parameter list from the event and
 * record it for both services, under names chosen for each. Awake settles whether this copy is
 * kept, and OnEnable depends on that answer. Onboarding steps take another path, through the
 * funnel component.
 */
#include "helpers/analytics/core_analytics_helper.h"

#include <chrono>
#include <ctime>

#include <fmt/chrono.h>

#include "helpers/analytics/funnel_analytics.h"
#include "helpers/kept_instance.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// Only the concrete class is registered, since the base leaves methods pure and cannot be created.
const bool registered = ::stage::RegisterComponent<StageAnalyticsHelper>("StageAnalyticsHelper");

/// The device's local date and time, as the info and error events carry it.
std::string LocalTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", local);
}

}  // namespace

// Reads the reference register, which a kept helper fills in Awake, so the answer is null before
// then as well as when the stage has no register.
CoreAnalyticsHelper* CoreAnalyticsHelper::Instance(::stage::Stage& stage) {
    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage);
    return reg ? reg->GetCoreAnalyticsHelper() : nullptr;
}

void CoreAnalyticsHelper::Awake() {
    kept_ = KeepAsInstance<CoreAnalyticsHelper>(*this);
    // A refused copy stops before touching the register; going on would replace the kept helper
    // there with an object about to be destroyed.
    if (!kept_)
        return;
    ::stage::Stage& stage = GetStage();
    if (ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage))
        reg->SetCoreAnalyticsHelper(this);
    // Looked up once; FunnelEvent tests the reference at each step, since the component may be
    // absent or gone by then.
    funnelAnalytics_ = stage.FindObjectOfType<FunnelAnalytics>(true);
}

void CoreAnalyticsHelper::OnEnable() {
    if (kept_)
        coreAnalyticsController_.SetCoreAnalyticsHelper(base::Ref<ICoreAnalyticsHelper>(this));
}

void CoreAnalyticsHelper::HandleGameStarted(const GameEventArgs& args,
                                            IGameControllerHelper& gameControllerHelper) {
    coreAnalyticsController_.HandleGameStarted(args, gameControllerHelper);
}

void CoreAnalyticsHelper::HandleGameEnded(const GameEventArgs& args, ITeamsHelper& teamsHelper,
                                          ITurnControllerHelper& turnControllerHelper,
                                          IGameControllerHelper& gameControllerHelper) {
    coreAnalyticsController_.HandleGameEnded(args, teamsHelper, turnControllerHelper, gameControllerHelper);
}

void CoreAnalyticsHelper::FunnelEvent(const std::string& funnelName, const std::string& eventName,
                                      const services::AnalyticsParameters& customParams, bool finalStep) {
    if (FunnelAnalytics* funnel = funnelAnalytics_.Get())
        funnel->FunnelEvent(funnelName, eventName, customParams, finalStep);
}

// ---------------------------------------------------------------- the file

services::Analytics& StageAnalyticsHelper::Analytics() {
    return GetStage().Get<services::Analytics>();
}

services::AnalyticsParameters StageAnalyticsHelper::CommonParameters(const GameEventArgs& args) {
    // The braced conversions refuse narrowing, so an id type that no longer fits 64 signed bits
    // fails to compile instead of being cut.
    return {{"game_id", args.id},
            {"campaign_id", std::int64_t{args.campaignId}},
            {"mission_id", std::int64_t{args.missionId}}};
}

void StageAnalyticsHelper::LogInfo(const std::string& method, const std::string& message) {
    Analytics().Record("InfoLog", {{"method", method}, {"message", message}, {"timestamp", LocalTimestamp()}},
                       kStageService);
    Log().Info(message);
}

// The method tag and the time go only into the analytics record, under the stage's service; the
// log line carries the message alone.
void StageAnalyticsHelper::LogError(const std::string& method, const std::string& message) {
    Analytics().Record("ErrorLog",
                       {{"method", method}, {"message", message}, {"timestamp", LocalTimestamp()}},
                       kStageService);
    Log().Error(message);
}

void StageAnalyticsHelper::LogGameStartedEvent(const GameEventArgs& args) {
    const services::AnalyticsParameters common = CommonParameters(args);
    Analytics().Record("game_start", common, kStageService);
    Analytics().Record("game_started", common, kBeaconService);
    Log().Info("Logged game started event.");
}

void StageAnalyticsHelper::LogGameEndedEvent(const GameEventArgs& args, int teamCount, int roundsCompleted,
                                             float gameTime, bool won) {
    services::AnalyticsParameters parameters = CommonParameters(args);
    parameters.emplace_back("team_count", std::int64_t{teamCount});
    parameters.emplace_back("rounds_completed", std::int64_t{roundsCompleted});
    parameters.emplace_back("game_time", double{gameTime});

    Analytics().Record("game_over", parameters, kStageService);
    // A copy, because level_name belongs to the level event alone; the beacon's level_end is built
    // from the list without it.
    services::AnalyticsParameters level = parameters;
    // The name goes in front of the common ids: campaign 2, mission 5 gives map_2_mission_5 as the
    // first parameter.
    level.insert(level.begin(),
                 {"level_name", fmt::format("map_{}_mission_{}", args.campaignId, args.missionId)});
    Analytics().Record(won ? "level_complete" : "level_fail", level, kStageService);
    Log().Info("Logged game ended event Stage Analytics.");

    // Added only after the stage's two records, which therefore lack game_won; there the event
    // name tells a win from a loss. A game won gives the stage game_over and level_complete, and
    // the beacon one level_end with game_won as the text True.
    parameters.emplace_back("game_won", std::string(won ? "True" : "False"));
    Analytics().Record("level_end", parameters, kBeaconService);
    Log().Info("Logged game ended event Beacon.");
}

void StageAnalyticsHelper::LogGameModeStartedEvent(const GameEventArgs& args, GameModeId gameMode) {
    if (gameMode != GameModeId::Tutorial)
        return;
    const services::AnalyticsParameters common = CommonParameters(args);
    Analytics().Record("tutorial_start", common, kStageService);
    Analytics().Record("tutorial_begin", common, kBeaconService);
    Log().Info("Logged tutorial started event.");
}

void StageAnalyticsHelper::LogGameModeEndedEvent(const GameEventArgs& args, GameModeId gameMode) {
    // A tutorial that ends lost is complete too: the player has been through it.
    if (gameMode != GameModeId::Tutorial)
        return;
    const services::AnalyticsParameters common = CommonParameters(args);
    // Both services get the same event name here, unlike at a tutorial's start, so the service tag
    // is what tells the two records apart.
    Analytics().Record("tutorial_complete", common, kStageService);
    Analytics().Record("tutorial_complete", common, kBeaconService);
    Log().Info("Logged tutorial ended event.");
}

}  // namespace varnholt::kestrane::core::stage_helpers
