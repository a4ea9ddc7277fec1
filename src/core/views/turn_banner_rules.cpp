/*
 * Picks banner lines by plain tests on the values passed in; it keeps no state.
 */
#include "core/views/turn_banner_rules.h"

namespace varnholt::kestrane::core {

TurnBannerLine TurnBannerLineFor(const TurnBannerTurn& turn) {
    if (turn.activeTeamId < 0)
        return TurnBannerLine::None;
    if (!turn.activeIsHuman)
        return TurnBannerLine::TeamTurn;
    if (turn.online)
        return turn.activeTeamId == turn.localTeamId ? TurnBannerLine::YourTurn : TurnBannerLine::TeamTurn;
    // Offline, one human team gives YourTurn; with two, both get TeamTurn.
    return turn.humanTeams <= 1 ? TurnBannerLine::YourTurn : TurnBannerLine::TeamTurn;
}

GameOverLine GameOverLineFor(int teamsLeft, int lastTeamId, int localTeamId) {
    // Zero teams left, or two, give Over.
    if (teamsLeft != 1)
        return GameOverLine::Over;
    return lastTeamId == localTeamId ? GameOverLine::YouWin : GameOverLine::TeamWins;
}

}  // namespace varnholt::kestrane::core
