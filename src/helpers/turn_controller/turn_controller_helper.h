#pragma once
/// The turn order on the stage: owns the engine-free `TurnController`, raises the turn
/// events (begin, complete, pre-end, end, round end) to every subscriber in the order
/// they subscribed, answers the team, base and unit queries from the scene, takes teams
/// out of the game, and carries the multiplayer turn hand-over as remote calls on its
/// object's networked view (`lanyardView`).
///
/// A turn event is raised only for the active team and never for -1; the round end is
/// raised whatever the active team. One `NextTurn` raises, in order: pre-end and end of
/// the team that played, possibly the round end, then the next team's begin.
///
/// Remote calls check their team ids (-1 to 3) and round counts (not negative), and the
/// calls that move the turn order on come only from the player who acts for the active
/// team (the owner of its team's networked view) or from the master client; any other
/// call is logged and dropped.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/turn_controller/turn_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class GameControllerHelper;

class TurnControllerHelper : public ::stage::Component, public ITurnControllerHelper, public ITeamsHelper {
public:
    static void Describe(::stage::Schema<TurnControllerHelper>& schema);

    void Awake() override;
    void OnEnable() override;
    /// The D key ends the active team's turn and begins the next, here only: a tool
    /// for trying out scenes. It does nothing in an online game, and nothing while a
    /// text field has the keyboard focus.
    void Update() override;

    /// The teams still in the game.
    int ActiveTeamCount() { return turnController_.GetActiveTeamCount(); }
    int GetActiveTeamCount() override { return turnController_.GetActiveTeamCount(); }
    int GetHumanTeamCount() { return turnController_.GetHumanTeamCount(); }
    int GetAITeamCount() { return turnController_.GetAITeamCount(); }
    /// Stores the active team and raises OnTurnBegin for it, without the checks of
    /// HandleTurnBegin.
    void SetActiveTeamId(int value);
    /// The active team becomes -1, then the teams are created in their slots.
    void CreateTeams(const std::vector<base::Ref<ITeamHelper>>& teams,
                     const std::vector<PlayerTypeId>& playerTypes);
    void SetPlayerTeamId(int teamId) { turnController_.SetPlayerTeamId(teamId); }
    /// Collects every base of the loaded scenes; none raises "Team base count is zero."
    /// unless the configured game mode is last man standing.
    void Init();
    TurnController& GetTurnController() { return turnController_; }

    // ITurnControllerHelper
    void Enable() override { SetEnabled(true); }
    int GetActiveTeamId() override { return turnController_.GetActiveTeamId(); }
    void InitTurn() override { turnController_.InitTurn(); }
    void TurnComplete() override { turnController_.TurnComplete(); }
    void NextTurn() override { turnController_.NextTurn(); }
    void Restart(int teamId) override { turnController_.Restart(teamId); }
    /// NextTurn here, then "RpcNextTurn" with the new active team to the other players,
    /// buffered. Called by the client that owns the active team.
    void NetworkNextTurn() override;
    std::vector<base::Ref<ITeamBaseHelper>> GetBasesAll() override { return teamBasesAll_; }
    base::Ref<ITeamHelper> GetWinningTeam() override { return turnController_.GetWinningTeam(); }
    int GetRoundsCompleted() override { return turnController_.GetRoundsCompleted(); }
    void HandleTurnComplete(int team) override;
    void HandleTurnBegin(int team) override;
    void HandlePreTurnEnd(int team) override;
    void HandleTurnEnd(int team) override;
    void HandleRoundEnd(int activeTeamId, int roundsCompleted) override;
    TurnEventHandler& OnTurnComplete() override { return turnComplete_; }
    TurnEventHandler& OnTurnBegin() override { return turnBegin_; }
    TurnEventHandler& OnPreTurnEnd() override { return preTurnEnd_; }
    TurnEventHandler& OnTurnEnd() override { return turnEnd_; }
    RoundEventHandler& OnRoundEnd() override { return roundEnd_; }

    // ITeamsHelper
    /// The team of the player's team id; with id -1 the first team of the list.
    base::Ref<ITeamHelper> GetPlayerTeam() override;
    int GetTeamCount() override { return turnController_.GetTeamCount(); }
    /// Only a team still in the game is taken out; in a multiplayer game the room hears
    /// of it first.
    void DeactivateTeam(int teamId) override;
    std::vector<base::Ref<ITeamBaseHelper>> GetTeamBases(int teamId) override {
        return turnController_.GetTeamBases(teamId);
    }
    std::vector<base::Ref<ITeamBaseHelper>> GetEnemyBases(int teamId) override {
        return turnController_.GetEnemyBases(teamId);
    }
    int GetTeamBaseCount(int teamId) override { return turnController_.GetTeamBaseCount(teamId); }
    base::Ref<ITeamHelper> GetTeam(int teamId) override { return turnController_.GetTeam(teamId); }
    std::vector<base::Ref<ITeamHelper>> GetTeams() override { return turnController_.GetTeams(); }
    /// Every unit of the loaded scenes, whether or not it belongs to a team.
    std::vector<base::Ref<IUnitHelper>> GetUnitsAll() override;
    std::vector<base::Ref<IUnitHelper>> GetUnitsAllAnyOrder() override;
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnits(int teamId) override {
        return turnController_.GetEnemyUnits(teamId);
    }
    std::vector<base::Ref<IUnitHelper>> GetTeamUnits(int teamId) override {
        return turnController_.GetTeamUnits(teamId);
    }
    std::vector<base::Ref<IUnitHelper>> GetTeamUnitsType(const std::string& unitName, int teamId) override {
        return turnController_.GetTeamUnitsType(unitName, teamId);
    }

    // Remote calls.
    void RpcNextTurn(int activeTeamId);
    void RpcMasterNextTurn();
    void RpcTurnComplete();
    void RpcHandleTurnBegin(int activeTeamId);
    void RpcHandlePreTurnEnd(int activeTeamId);
    void RpcHandleTurnEnd(int activeTeamId);
    void RpcHandleRoundEnd(int activeTeamId, int roundsComplete);
    void RpcActiveTurnId(int teamId);

private:
    void Raise(TurnEventHandler& event, int team);
    bool IsMultiplayer();
    /// The keyboard shortcuts apply: a local game, and no text field being typed into.
    bool ShortcutsAllowed();
    /// False, with the error logged, for an id outside -1 to 3.
    bool CheckTeamId(const char* call, int teamId);
    /// False, with the error logged, when the remote call being handled comes from a
    /// player who neither acts for the active team nor is the master client. A team
    /// without a networked view has no one to check against.
    bool CheckSender(const char* call);
    void FindPeers();

    TurnController turnController_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    TurnEventHandler turnBegin_;
    TurnEventHandler turnComplete_;
    TurnEventHandler preTurnEnd_;
    TurnEventHandler turnEnd_;
    RoundEventHandler roundEnd_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    std::vector<base::Ref<ITeamBaseHelper>> teamBasesAll_;
    base::Ref<services::NetworkView> lanyardView_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
