#pragma once
/// Keeps a resource counter on the value of the human team whose turn it is. The
/// counter follows the team from its turn begin to its turn complete, and every change
/// of the team's resources in between; during an AI team's turn it keeps the last human
/// value. Values show as plain numbers, without padding (7 as "7", -5 as "-5").

#include <string>

#include "base/ref.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/views/i_game_resource_view_helper.h"

namespace varnholt::kestrane::core {

class GameResourceViewController {
public:
    GameResourceViewController() = default;
    GameResourceViewController(const GameResourceViewController&) = delete;
    GameResourceViewController& operator=(const GameResourceViewController&) = delete;
    ~GameResourceViewController() { Destroy(); }

    void SetGameResourceViewHelper(base::Ref<IGameResourceViewHelper> view) { gameResourceViewHelper = view; }
    void SetGameControllerHelper(base::Ref<IGameControllerHelper> game) { gameControllerHelper = game; }
    /// Stores the turn order and follows its turn begin and complete.
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns);
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper = teams; }
    /// Stops following the turns and the active team.
    void Destroy();

    /// Shows the active team's value of the view's resource; nothing without an active team.
    void Refresh();
    /// Refresh, only when the team in that slot is played by a person.
    void TryRefresh(int teamId);

    /// The plain number, without padding.
    static std::string FormatValue(int value);

    base::Ref<IGameResourceViewHelper> gameResourceViewHelper;
    base::Ref<IGameControllerHelper> gameControllerHelper;
    base::Ref<ITurnControllerHelper> turnControllerHelper;
    base::Ref<ITeamsHelper> teamsHelper;
    base::Ref<IResourceHelper> resourceHelper;
    base::Ref<ITeamHelper> activeTeam;

private:
    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    void HandleTeamResourcesChanged(int teamId);
    void StopFollowingTeam();
};

}  // namespace varnholt::kestrane::core
