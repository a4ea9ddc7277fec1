#pragma once
/// Completing and ending a team's turn: the move, combat and spawn actions commit
/// the turn first and end it once the action has played out.

namespace varnholt::kestrane::core {

class ITeamTurnActionHelper {
public:
    virtual ~ITeamTurnActionHelper() = default;
    /// The team has committed its action for this turn.
    virtual void CompleteTurn() = 0;
    /// The action has played out: check for the end of the game and hand the turn on.
    virtual void EndTurn() = 0;
    /// The team's last unit has been destroyed: the turn ends when it is this team's.
    virtual void HandleAllTeamUnitsDestroyed() = 0;
};

}  // namespace varnholt::kestrane::core
