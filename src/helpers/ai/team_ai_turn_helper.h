#pragma once
/// Runs the turn of a team played by the computer, on the team's object beside
/// `AITeamHelper`, the AI utilities and the team's turn actions. It owns the AI turn's
/// rules (`TeamAITurnController`), hears the turn events once the game is created,
/// evaluates the unit trees one unit a frame, and says whether this client runs the AI.
///
/// Online only the room's master client runs the AI: when an AI team's turn begins,
/// every client waits until it is the master (a client that becomes the master during
/// the turn then runs it) and the master ends a turn early that has not completed
/// within 45 seconds. "RpcTurnComplete" is taken only from the master client.

#include <functional>
#include <vector>

#include "base/ref.h"
#include "core/ai/i_team_ai_turn_helper.h"
#include "core/ai/team_ai_turn_controller.h"
#include "core/game_config/expertise_config.h"
#include "core/network/i_network_entity_helper.h"
#include "core/turn_controller/turn_event_args.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core {
class ITeamHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class AITeamHelper;
class GameManagerHelper;
class TeamTurnActionHelper;
class TurnControllerHelper;

class TeamAITurnHelper : public ::stage::Component, public ITeamAITurnHelper, public INetworkEntityHelper {
public:
    static void Describe(::stage::Schema<TeamAITurnHelper>& schema);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // ITeamAITurnHelper
    base::Ref<IAITeamHelper> GetAITeamHelper() override;
    /// The override while it is valid, else the configured difficulty of the team.
    ExpertiseConfig GetTeamExpertise(int teamId) override;
    /// Online with a networked view: whether this client is the room's master.
    bool IsMine() override;
    void RunOverFrames(std::vector<std::function<void()>> steps, std::function<void()> done) override;
    void GetAIUnitDecisionsAsync(std::function<void(std::vector<base::Ref<IAIUnitHelper>>)> result) override;
    Squad* FindSquad(const Guid& squadId) override { return aiTeamTurnController_.FindSquad(squadId); }
    int GetSquadCount() override { return aiTeamTurnController_.GetSquadCount(); }
    void LogAction(base::Ref<IAIAction> action) override;
    void LogError(const std::string& text) override;

    // INetworkEntityHelper
    /// -1 without a networked view.
    int GetNetworkId() override;
    /// Not supported: raises a not-implemented error.
    void TransferOwner(int teamId) override;

    void EvaluateTurn() { aiTeamTurnController_.EvaluateTurn(); }
    std::vector<Squad*> GetSquads() const { return aiTeamTurnController_.GetSquads(); }
    std::vector<base::Ref<IAIUnitHelper>> GetSquadLeadersAll() const {
        return aiTeamTurnController_.GetSquadLeadersAll();
    }
    base::Ref<IAIUnitHelper> GetCurrentCommander() const {
        return aiTeamTurnController_.GetCurrentCommander();
    }
    base::Ref<ITeamHelper> GetTeam();
    /// The player guidance plays at the hardest difficulty whatever the team's.
    void SetExpertiseConfigOverride(const ExpertiseConfig& config) { expertiseConfigOverride_ = config; }
    /// Every AI unit of the team drops its pending actions and this turn's findings.
    void ClearPendingActions();
    /// The game team on this object is played by the computer and is the active one.
    bool IsActiveTurn(int activeTeamId);
    TeamAITurnController& GetController() { return aiTeamTurnController_; }

    /// From the master client: the AI turn is complete.
    void RpcTurnComplete();

private:
    void HandleOnGameCreated();
    void Handle_OnTurnBegin(const TurnEventArgs& args);
    void Handle_OnTurnEnd(const TurnEventArgs& args);
    void Handle_OnTurnComplete(const TurnEventArgs& args);
    void Unsubscribe();
    bool IsMultiplayer();
    bool InRoom();
    bool IsMasterClient();

    ::stage::Routine DoOverFrames(std::vector<std::function<void()>> steps, std::function<void()> done);
    ::stage::Routine DoAIUnitDecisionsAsync(
        std::function<void(std::vector<base::Ref<IAIUnitHelper>>)> result);
    ::stage::Routine WaitForMaster(int activeTeamId);
    ::stage::Routine StartTurnTimeOut();

    TeamAITurnController aiTeamTurnController_;
    base::Ref<GameManagerHelper> gameManagerHelper_;
    base::Ref<IAIUtilsHelper> aiUtilsHelper_;
    base::Ref<TeamTurnActionHelper> teamTurnActionHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<AITeamHelper> aiTeamHelper_;
    base::Ref<services::NetworkView> lanyardView_;
    ExpertiseConfig expertiseConfigOverride_;
    bool debugMode_ = false;  // evaluate and log, but never act
    base::HandlerId gameCreatedSubscription_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
