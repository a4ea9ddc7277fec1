/*
 * Turns game events into experience points and derives tier and progress from the stored total.
 * Initialise subscribes to the game's end and to turn and round events; a turn complete event
 * attaches a further handler to the acting unit, and the turn end event takes it off again. Every
 * award passes through AddExperiencePoints, which updates the user data and then notifies the
 * experience helper. The handlers capture this object, so Release has to run before it goes away,
 * and the destructor sees to that.
 */
#include "core/experience/player_experience_controller.h"

#include <cmath>

#include "core/combat/i_unit_combat_helper.h"
#include "core/experience/i_player_experience_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/input/i_player_input_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/user_data/i_user_data_helper.h"

namespace varnholt::kestrane::core {

PlayerExperienceController::~PlayerExperienceController() {
    Release();
}

int PlayerExperienceController::TierOf(std::int64_t points) {
    const double xp = static_cast<double>(points);
    // Solves points = 25 x t x (t - 1) for t and drops the fraction. For 150 points the root is
    // that of 24 + 1, which is 5, and (5 + 1) / 2 gives tier 3; 149 points stay just under 3 and
    // read as tier 2.
    const double root = std::sqrt(8.0 * xp / ExperiencePointsBase + 1.0);
    // Negative points (spent below zero by a caller) still read as the first tier.
    return std::isnan(root) ? 1 : static_cast<int>((root + 1.0) * 0.5);
}

std::int64_t PlayerExperienceController::TierStart(int tier) {
    // The product is formed in double, so a high tier does not overflow int. Tier 3 gives (9 - 3)
    // x 0.5 x 50 = 150. TierOf inverts this formula, so the two have to change together.
    const double t = tier;
    return static_cast<std::int64_t>((t * t - t) * 0.5 * ExperiencePointsBase);
}

float PlayerExperienceController::ProgressOf(std::int64_t points) {
    const int tier = TierOf(points);
    const double start = static_cast<double>(TierStart(tier));
    const double next = static_cast<double>(TierStart(tier + 1));
    // For 100 points the tier is 2, which runs from 50 to 150, so the progress is 0.5. The width
    // of tier t is 50 x t, so from tier 1 up the divisor is not 0.
    return static_cast<float>((static_cast<double>(points) - start) / (next - start));
}

void PlayerExperienceController::Initialise(base::Ref<IPlayerExperienceHelper> experience,
                                            base::Ref<IUserDataHelper> userData,
                                            base::Ref<IPlayerInputHelper> input,
                                            base::Ref<ITurnControllerHelper> turns,
                                            base::Ref<ITeamsHelper> teams,
                                            base::Ref<IGameControllerHelper> game) {
    // Has to come before the peers are replaced, because the old handler ids belong to the old
    // peers' events. It also keeps a second call from subscribing twice and doubling the awards.
    Release();
    playerExperienceHelper_ = std::move(experience);
    userDataHelper_ = std::move(userData);
    playerTeamHelper_ = std::move(input);
    turnControllerHelper_ = std::move(turns);
    teamsHelper_ = std::move(teams);
    gameControllerHelper_ = std::move(game);
    if (gameControllerHelper_)
        gameEnded_ = gameControllerHelper_->OnGameEnded().Add(
            [this](const GameEventArgs& args) { HandleGameEnded(args); });
    if (turnControllerHelper_) {
        turnComplete_ = turnControllerHelper_->OnTurnComplete().Add(
            [this](const TurnEventArgs& args) { HandleTurnComplete(args); });
        turnEnd_ = turnControllerHelper_->OnTurnEnd().Add(
            [this](const TurnEventArgs& args) { HandleTurnEnd(args); });
        roundEnd_ = turnControllerHelper_->OnRoundEnd().Add(
            [this](const RoundEventArgs& args) { HandleRoundEnd(args); });
    }
}

void PlayerExperienceController::Release() {
    StopListeningToUnit();
    if (gameControllerHelper_)
        gameControllerHelper_->OnGameEnded().Remove(gameEnded_);
    if (turnControllerHelper_) {
        turnControllerHelper_->OnTurnComplete().Remove(turnComplete_);
        turnControllerHelper_->OnTurnEnd().Remove(turnEnd_);
        turnControllerHelper_->OnRoundEnd().Remove(roundEnd_);
    }
    // Clearing these two makes a repeated Release do nothing. The user data stays, so points can
    // still be added and read afterwards.
    gameControllerHelper_ = nullptr;
    turnControllerHelper_ = nullptr;
}

void PlayerExperienceController::AddExperiencePoints(std::int64_t delta) {
    // Needs the user data from Initialise. The points are stored first because the tier is worked
    // out from the new total, and the helper is told last so that it finds both up to date. Going
    // from 45 to 60 points, for example, raises a stored tier of 1 to 2.
    userDataHelper_->AddExperiencePoints(delta);
    const int tier = TierOf(userDataHelper_->GetExperiencePoints());
    if (userDataHelper_->GetExperienceTier() < tier)
        userDataHelper_->SetExperienceTier(tier);
    if (playerExperienceHelper_)
        playerExperienceHelper_->HandleValueChanged();
}

float PlayerExperienceController::GetExperienceProgress() {
    return ProgressOf(userDataHelper_->GetExperiencePoints());
}

int PlayerExperienceController::GetExperienceTier() {
    return TierOf(userDataHelper_->GetExperiencePoints());
}

void PlayerExperienceController::HandleTurnComplete(const TurnEventArgs&) {
    // Dropping the former unit first means that at most one unit is listened to, even if no turn
    // end came in between.
    StopListeningToUnit();
    base::Ref<ITeamHelper> team = playerTeamHelper_ ? playerTeamHelper_->GetActiveTeam() : nullptr;
    if (!team)
        return;
    base::Ref<IUnitHelper> unit = team->GetActiveUnitTurn();
    base::Ref<IUnitCombatHelper> combat = unit ? unit->GetCombatHelper() : nullptr;
    if (!combat)
        return;
    // Only the local player's own kills earn it points: another human's kills are theirs.
    base::Ref<ITeamHelper> player = teamsHelper_ ? teamsHelper_->GetPlayerTeam() : nullptr;
    // The flag records which of the two events was chosen, since StopListeningToUnit has to remove
    // the handler from that same event. It may change only after the former unit has been dropped,
    // as above.
    listensToKills_ = player && player.Get() == team.Get();
    UnitDestroyedEventHandler& event =
        listensToKills_ ? combat->OnTargetDestroyed() : combat->OnUnitDestroyed();
    // Both cases pay the same 15 points: for the player's team when its acting unit destroys a
    // target, for another team when the acting unit itself is destroyed.
    unitHandler_ = event.Add([this] { AddExperiencePoints(KillPoints); });
    listenedCombat_ = std::move(combat);
}

void PlayerExperienceController::HandleTurnEnd(const TurnEventArgs&) {
    StopListeningToUnit();
}

void PlayerExperienceController::StopListeningToUnit() {
    if (listenedCombat_)
        (listensToKills_ ? listenedCombat_->OnTargetDestroyed() : listenedCombat_->OnUnitDestroyed())
            .Remove(unitHandler_);
    // Empty means that nothing is listened to, so further calls have no effect.
    listenedCombat_ = nullptr;
}

void PlayerExperienceController::HandleRoundEnd(const RoundEventArgs&) {
    base::Ref<ITeamHelper> player = teamsHelper_ ? teamsHelper_->GetPlayerTeam() : nullptr;
    // A team that is out of the game earns nothing for the rounds played on without it.
    if (player && player->IsActiveInGame())
        AddExperiencePoints(RoundEndPoints);
}

void PlayerExperienceController::HandleGameEnded(const GameEventArgs&) {
    base::Ref<ITeamHelper> winner = turnControllerHelper_ ? turnControllerHelper_->GetWinningTeam() : nullptr;
    base::Ref<ITeamHelper> player = teamsHelper_ ? teamsHelper_->GetPlayerTeam() : nullptr;
    // A game without a winner pays neither amount. The ownership check leaves the award to the
    // client that owns the team.
    if (!winner || !player || !player->IsMine())
        return;
    AddExperiencePoints(winner.Get() == player.Get() ? WinPoints : LossPoints);
}

}  // namespace varnholt::kestrane::core
