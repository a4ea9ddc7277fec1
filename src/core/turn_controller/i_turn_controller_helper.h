#pragma once
/// The turn order of a game as every other part sees it: which team is active, the
/// turn and round operations, and the turn events. A turn begins, is completed when
/// its team has committed its action, and ends (pre-end first: bases change hands);
/// when the team that has just played has an id of at least the number of active
/// teams minus one, the round ends too.

#include <vector>

#include "base/ref.h"
#include "core/turn_controller/turn_event_args.h"

namespace varnholt::kestrane::core {

class ITeamBaseHelper;
class ITeamHelper;

class ITurnControllerHelper {
public:
    virtual ~ITurnControllerHelper() = default;
    virtual void Enable() = 0;
    /// -1 before the first turn, between games and while the turn order is paused.
    virtual int GetActiveTeamId() = 0;
    /// Begins the first turn of a game.
    virtual void InitTurn() = 0;
    /// The active team has committed its action.
    virtual void TurnComplete() = 0;
    /// Ends the active team's turn and begins the next one.
    virtual void NextTurn() = 0;
    /// Makes a team active without any event.
    virtual void Restart(int teamId) = 0;
    /// NextTurn, and the hand-over sent to the other players.
    virtual void NetworkNextTurn() = 0;
    /// Every base of the arena.
    virtual std::vector<base::Ref<ITeamBaseHelper>> GetBasesAll() = 0;
    /// The last team left active; empty until there is one.
    virtual base::Ref<ITeamHelper> GetWinningTeam() = 0;
    virtual int GetRoundsCompleted() = 0;
    // Each raises the event of its name for the team, only while it is the active team.
    virtual void HandleTurnComplete(int team) = 0;
    virtual void HandleTurnBegin(int team) = 0;
    virtual void HandlePreTurnEnd(int team) = 0;
    virtual void HandleTurnEnd(int team) = 0;
    /// Raises OnRoundEnd with RoundsCompleted = roundsCompleted + 1.
    virtual void HandleRoundEnd(int activeTeamId, int roundsCompleted) = 0;
    virtual TurnEventHandler& OnTurnComplete() = 0;
    virtual TurnEventHandler& OnTurnBegin() = 0;
    virtual TurnEventHandler& OnPreTurnEnd() = 0;
    virtual TurnEventHandler& OnTurnEnd() = 0;
    virtual RoundEventHandler& OnRoundEnd() = 0;
};

}  // namespace varnholt::kestrane::core
