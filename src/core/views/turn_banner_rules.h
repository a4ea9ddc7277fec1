#pragma once
/// What the turn banner says about the turn that has begun: "Your turn" when it is the
/// person at this screen's (the local player's team online; offline the one team played
/// by a person), else the team's own name ("Blue's turn"), which is also how two people
/// sharing a screen tell their turns apart.

namespace varnholt::kestrane::core {

enum class TurnBannerLine {
    None,      // no team's turn: the banner keeps what it showed
    YourTurn,  // the person looking at the screen plays now
    TeamTurn,  // another team plays: the banner names it
};

struct TurnBannerTurn {
    int activeTeamId = -1;
    bool activeIsHuman = false;
    /// Teams in the game played by people (at this screen or, online, anywhere).
    int humanTeams = 0;
    bool online = false;
    /// Online: the team played at this screen; -1 for none.
    int localTeamId = -1;
};

TurnBannerLine TurnBannerLineFor(const TurnBannerTurn& turn);

enum class GameOverLine {
    YouWin,    // the one team left is played at this screen
    TeamWins,  // the one team left is another's: the banner names it
    Over,      // no single team is left
};

/// The banner's line when the game has ended with `teamsLeft` teams still in it, the
/// last of them `lastTeamId`; `localTeamId` is the team played at this screen (-1 for
/// none: an AI-only game, or two people sharing the screen).
GameOverLine GameOverLineFor(int teamsLeft, int lastTeamId, int localTeamId);

}  // namespace varnholt::kestrane::core
