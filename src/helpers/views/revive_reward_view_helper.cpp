/*
 * Runs the revive offer as a race between a countdown and a tap. The countdown running out closes
 * the offer through one callback; a tap stops it and leaves the outcome to the video, reported
 * through the other. The waiting flag and the applied flag make late or repeated answers harmless,
 * so a revive is granted at most once. The reward itself is carried out by a separate component,
 * which spawns the unit through the team's own spawn action.
 */
#include "helpers/views/revive_reward_view_helper.h"

#include <cmath>
#include <vector>

#include "core/bases/i_team_base_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_spawn_turn_action_helper.h"
#include "helpers/adverts/ads_server_collection_helper.h"
#include "helpers/adverts/ads_server_helper.h"
#include "helpers/ai/deploy_unit_action.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/views/reward_video_offers.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<ReviveRewardVideoHelper>("ReviveRewardVideoHelper") &&
                        ::stage::RegisterComponent<ReviveRewardViewHelper>("ReviveRewardViewHelper");

// Prefers the game manager's turn controller and searches the stage only when there is no manager
// or it holds none.
TurnControllerHelper* FindTurns(::stage::Stage& stage) {
    if (GameManagerHelper* manager = GameManagerHelper::Instance(stage))
        if (TurnControllerHelper* turns = manager->GetTurnControllerHelper())
            return turns;
    return stage.FindObjectOfType<TurnControllerHelper>(true);
}
}  // namespace

void ReviveRewardVideoHelper::Describe(::stage::Schema<ReviveRewardVideoHelper>& schema) {
    schema.Field("unitTemplate", &ReviveRewardVideoHelper::unitTemplate);
}

void ReviveRewardVideoHelper::Awake() {
    turnControllerHelper = FindTurns(GetStage());
}

// A missing turn controller, template or spawn action throws, while a game without a player team
// or a team without bases simply gets no unit.
void ReviveRewardVideoHelper::ApplyReward() {
    if (!turnControllerHelper)
        turnControllerHelper = FindTurns(GetStage());
    // The in-game views cannot name the arena's objects: without a template of its own
    // the revive brings the arena's rifleman.
    if (!unitTemplate)
        unitTemplate = FindArenaRiflemanTemplate(GetStage());
    if (!turnControllerHelper || !unitTemplate)
        throw KestraneException("The revive has no turn controller or unit template.");
    base::Ref<ITeamHelper> team = turnControllerHelper->GetPlayerTeam();
    if (!team)
        return;
    std::vector<base::Ref<IUnitHelper>> units = team->GetTeamUnits();
    std::vector<base::Ref<ITeamBaseHelper>> bases = turnControllerHelper->GetTeamBases(team->GetTeamId());
    if (bases.empty())
        return;
    // The return on an empty list above ensures there is an index to draw; with two bases it must
    // be 0 or 1.
    base::Ref<ITeamBaseHelper> base =
        bases[static_cast<std::size_t>(Random().Range(0, static_cast<int>(bases.size())))];
    Vector3 point =
        DeployUnitAction::GetVacantSpawnPoint(base, unitTemplate.Get(), units, transformationHelper);
    base::Ref<ISpawnTurnActionHelper> spawn = team->GetSpawnTurnActionHelper();
    if (!spawn)
        throw KestraneException("The player's team has no spawn turn action.");
    spawn->SpawnUnit(team, unitTemplate.Get(), point, defaultUnitName, {});
}

void ReviveRewardViewHelper::Describe(::stage::Schema<ReviveRewardViewHelper>& schema) {
    schema.Field("button", &ReviveRewardViewHelper::button)
        .Field("countDownText", &ReviveRewardViewHelper::countDownText)
        .Field("reviveRewardVideoHelper", &ReviveRewardViewHelper::reviveRewardVideoHelper);
}

void ReviveRewardViewHelper::Awake() {
    if (button)
        click_ = button->Clicked.Add([this](::stage::ui::Button&) { HandleClick(); });
    Hide();
}

void ReviveRewardViewHelper::OnDestroy() {
    if (button)
        button->Clicked.Remove(click_);
}

// Once a revive was taken no countdown starts: the second callback gets false at once and the
// first is not called.
void ReviveRewardViewHelper::Show(std::function<void(bool)> countdownComplete,
                                  std::function<void(bool)> rewardAppliedCallback) {
    Owner().SetActive(true);
    if (!rewardApplied) {
        waiting_ = false;
        countdown_ =
            StartRoutine(StartCountdown(std::move(countdownComplete), std::move(rewardAppliedCallback)));
    } else if (rewardAppliedCallback) {
        rewardAppliedCallback(false);
    }
}

void ReviveRewardViewHelper::Hide() {
    Owner().SetActive(false);
}

// Rounds to the nearest second, so 4.6 shows 5 and 0.4 shows 0; a negative rest shows 0.
void ReviveRewardViewHelper::ShowTime() {
    if (countDownText)
        countDownText->SetText(std::to_string(static_cast<int>(std::lround(std::max(timeRemaining, 0.0f)))));
}

::stage::Routine ReviveRewardViewHelper::StartCountdown(std::function<void(bool)> complete,
                                                        std::function<void(bool)> rewardAppliedCallback) {
    timeRemaining = CountdownSeconds;
    rewardAppliedCb = std::move(rewardAppliedCallback);
    ShowTime();
    // Waiting a frame before the first subtraction lets the full five seconds show. With frames of
    // 0.5 seconds, the tenth subtraction reaches 0 and ends the loop.
    co_await ::stage::NextFrame{};
    for (;;) {
        timeRemaining -= GetStage().GetClock().DeltaTime();
        if (timeRemaining <= 0)
            break;
        ShowTime();
        co_await ::stage::NextFrame{};
    }
    if (complete)
        complete(!rewardApplied);
    // Running out is reported through the first callback alone, so the other is dropped uncalled.
    rewardAppliedCb = nullptr;
    Hide();
}

void ReviveRewardViewHelper::HandleClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    if (waiting_)
        return;
    // A countdown left running would hide the offer and drop the callback while the video plays.
    StopRoutine(countdown_);
    waiting_ = true;
    AdsServerCollectionHelper* ads = AdsServerCollectionHelper::Instance(GetStage());
    AdsServerHelper* server = ads ? ads->GetAdsServerHelper() : nullptr;
    if (!server || !server->RewardVideoIsReady()) {
        // No video can start, so no answer would ever come: the revive is refused.
        Refuse();
        return;
    }
    // The answer may come after this view is gone, so both callbacks test the reference before
    // using it.
    base::Ref<ReviveRewardViewHelper> self(this);
    server->StartRewardVideo(
        [self](bool rewarded) {
            if (self)
                self->HandleVideoComplete(rewarded);
        },
        [self] {
            // Closing the video after an earned reward is no refusal.
            if (self && !self->rewardApplied)
                self->Refuse();
        });
}

void ReviveRewardViewHelper::HandleVideoComplete(bool rewarded) {
    if (!rewarded) {
        Refuse();
        return;
    }
    // Ignores a second reward, and one arriving after the offer was already refused.
    if (rewardApplied || !waiting_)
        return;
    TurnControllerHelper* turns = FindTurns(GetStage());
    base::Ref<ITeamHelper> team = turns ? turns->GetPlayerTeam() : nullptr;
    if (team) {
        team->ActivateInGame();
        turns->Restart(team->GetTeamId());
    }
    if (reviveRewardVideoHelper)
        reviveRewardVideoHelper->ApplyReward();
    // Set before the callback runs, so a caller asking RewardApplied from inside it already gets
    // true.
    rewardApplied = true;
    waiting_ = false;
    if (auto callback = std::move(rewardAppliedCb)) {
        rewardAppliedCb = nullptr;
        callback(true);
    }
    Hide();
}

// Leaves the applied flag alone, so the offer can be shown again. A second call, as when a video
// reports no reward and then closes, finds no callback and only hides the view.
void ReviveRewardViewHelper::Refuse() {
    waiting_ = false;
    if (auto callback = std::move(rewardAppliedCb)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly to keep
        // the callback from running twice.
        rewardAppliedCb = nullptr;
        callback(false);
    }
    Hide();
}

}  // namespace varnholt::kestrane::core::stage_helpers
