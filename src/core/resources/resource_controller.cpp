/*
 * Keeps one resource's value from game start, which zeroes it, to game end, which detaches the
 * controller, so that a new Attach is needed to follow events again. Round ends pay through Add,
 * which clamps the sum and passes the result to the resource helper. GetRoundEndReward feeds the
 * team's unit and base counts to the static formula.
 */
#include "core/resources/resource_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_controller/i_game_controller_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"

namespace varnholt::kestrane::core {

void ResourceController::Attach(base::Ref<IResourceHelper> resource, base::Ref<ITurnControllerHelper> turns,
                                base::Ref<ITeamHelper> team, base::Ref<IGameControllerHelper> game) {
    // Leaves the old peers before they are replaced; otherwise their events would keep calling
    // this controller, or call it twice if the same peers return.
    Detach();
    resource_ = std::move(resource);
    turns_ = std::move(turns);
    team_ = std::move(team);
    game_ = std::move(game);
    if (turns_)
        turns_->OnRoundEnd().Add(this, &ResourceController::HandleRoundEnd);
    if (game_) {
        game_->OnGameStarted().Add(this, &ResourceController::HandleGameStarted);
        game_->OnGameEnded().Add(this, &ResourceController::HandleGameEnded);
    }
    attached_ = true;
}

void ResourceController::Detach() {
    // The destructor may come here after a game end has already detached; the flag makes that
    // second call do nothing.
    if (!attached_)
        return;
    attached_ = false;
    if (turns_)
        turns_->OnRoundEnd().Remove(this, &ResourceController::HandleRoundEnd);
    if (game_) {
        game_->OnGameStarted().Remove(this, &ResourceController::HandleGameStarted);
        game_->OnGameEnded().Remove(this, &ResourceController::HandleGameEnded);
    }
}

void ResourceController::Add(int delta) {
    // Widened first: a large delta must neither wrap nor slip past the cap.
    const long long sum = static_cast<long long>(value_) + delta;
    // 190 plus 30 becomes 200. The lower bound only keeps the sum within an int.
    value_ = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), kMax));
    if (resource_)
        resource_->HandleResourceValueChanged(value_);
}

int ResourceController::RoundEndReward(int units, int bases, const ResourceRules& rules) {
    const float perUnit = rules.unitRewardMultiplier / static_cast<float>(std::max(units, 1));
    // The cast drops the fraction toward zero. With a multiplier of 6, one unit gives log2(6) =
    // 2.58, so 2; four units give 0.58, so 0; twelve give log2(0.5), so -1.
    const int unitTerm = static_cast<int>(std::log2(static_cast<double>(perUnit)));
    // No bases skips the logarithm, which has no finite value at 0. With a multiplier of 3, two
    // bases give 2.
    const int baseTerm =
        bases > 0 ? static_cast<int>(std::log2(static_cast<double>(rules.basesRewardMultiplier * bases))) : 0;
    return unitTerm + baseTerm;
}

int ResourceController::GetRoundEndReward() const {
    if (!team_)
        return 0;
    return RoundEndReward(static_cast<int>(team_->GetTeamUnits().size()),
                          static_cast<int>(team_->GetBases().size()), rules_);
}

void ResourceController::HandleRoundEnd(const RoundEventArgs&) {
    if (!game_ || !team_ || !resource_ || !game_->GetGameIsRunning())
        return;
    if (!team_->IsEnabled() || !team_->IsActiveInGame() || !team_->IsMine())
        return;
    // Two separate adds, so the resource is told of a new value twice and the cap applies after
    // each.
    Add(resource_->GetBasicReward());
    Add(resource_->GetRoundEndReward());
}

void ResourceController::HandleGameStarted(const GameEventArgs&) {
    value_ = 0;
    if (resource_)
        resource_->HandleResourceValueChanged(value_);
}

void ResourceController::HandleGameEnded(const GameEventArgs&) {
    // This removes the handler from the event now being raised, so the event has to allow removal
    // during its own call.
    Detach();
}

}  // namespace varnholt::kestrane::core
