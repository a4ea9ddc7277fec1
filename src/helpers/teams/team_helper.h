#pragma once
/// One team of a game on the stage: its slot (0 to 3), player type, units, resources
/// and turn-action companions on its object, its bases and start placements among its
/// children, and whether it is still in the game. When the turn order creates the
/// teams it puts the human or AI team-type object (a template) under the team.
///
/// The team's object must carry a unit spawner and a team turn-action component; it
/// raises an error naming what is missing when it wakes. In a multiplayer game the
/// owner of the team's networked view (`lanyardView`) performs its changes; a unit that
/// joins there is announced to the others ("RpcAddTeamUnit" with its network id).

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/team_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core {
class ITeamTurnActionHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class TeamHelper : public ::stage::Component, public ITeamHelper {
public:
    static void Describe(::stage::Schema<TeamHelper>& schema);

    void Awake() override;
    void OnEnable() override;

    const std::vector<base::Ref<IUnitHelper>>& Units() const { return teamUnits_; }
    int UnitCount() const { return static_cast<int>(teamUnits_.size()); }
    void SetTeamId(int teamId) { teamId_ = teamId; }
    /// Joins a unit (the unit factories call it) and announces it to the other players
    /// when this client owns the team's networked view.
    void AddTeamUnit(base::Ref<IUnitHelper> unit);
    /// A unit whose object is destroyed leaves the list.
    void RemoveTeamUnit(const base::Ref<IUnitHelper>& unit);
    /// A unit of the team has been destroyed: when none that may still be attacked is
    /// left, the turn actions hear that all units are gone.
    void HandleUnitDestroyed();
    /// Gives up the turn without an action.
    void EndTurnEarly();
    /// Empty when no resource has that name.
    base::Ref<IResourceHelper> FindResource(const std::string& resourceName);

    // INetworkEntityHelper
    int GetNetworkId() override;
    /// A human team's view goes to the room player that plays the team's own id.
    void TransferOwner(int teamId) override;
    bool IsMine() override;

    // ITeamHelper
    bool GetPendingTeamRevival() override { return pendingTeamRevival_; }
    void SetPendingTeamRevival(bool value) override { pendingTeamRevival_ = value; }
    bool IsEnabled() override { return Enabled(); }
    void Disable() override;
    int GetTeamId() override { return teamId_; }
    base::Ref<IHumanTeamTypeHelper> GetHumanTeamHelper() override;
    PlayerTypeId GetPlayerType() override { return playerType_; }
    std::vector<base::Ref<ITeamBaseHelper>> GetBases() override;
    void SetPlayerType(PlayerTypeId playerType) override { playerType_ = playerType; }
    void CreatPlayerTeam() override;
    void CreateAIPlayerTeam() override;
    bool IsActiveInGame() override { return teamController_.IsActiveInGame(); }
    void ActivateInGame() override;
    /// Out of the game; raises OnTeamDeactivated.
    void DeactivateInGame() override;
    /// Destroys every unit of the team that may still be attacked; the team stays.
    void Destroy() override;
    std::vector<base::Ref<IUnitHelper>> GetTeamUnits() override { return teamUnits_; }
    base::Ref<IUnitHelper> GetActiveUnitTurn() override { return teamController_.GetActiveUnitTurn(); }
    std::vector<base::Ref<IUnitHelper>> GetUnitsByName(const std::string& unitName) override;
    void SetActiveUnitTurn(base::Ref<IUnitHelper> unit) override { teamController_.SetActiveUnitTurn(unit); }
    void DisableTeamUnitDamage() override;
    int GetUnitCount() override { return UnitCount(); }
    std::vector<base::Ref<IResourceHelper>> GetResourcesAll() override { return resourceHelpers_; }
    base::Ref<IResourceHelper> GetResource(const std::string& resourceName) override {
        return FindResource(resourceName);
    }
    /// Raises "Team Resource not found for resource: " and the name for an unknown one.
    void AddResourceDelta(const std::string& resourceName, int delta) override;
    Vector3 GetTeamPosition() override;
    base::Ref<IUnitSpawnHelper> GetUnitSpawnHelper() override { return unitSpawnHelper_; }
    base::Ref<ICombatTurnActionHelper> GetCombatTurnActionHelper() override;
    base::Ref<IMoveTurnActionHelper> GetMoveTurnActionHelper() override;
    base::Ref<ISpawnTurnActionHelper> GetSpawnTurnActionHelper() override;
    TeamResroucesChangedEventHandler& OnTeamResourcesChanged() override { return teamResourcesChanged_; }
    TeamEventHandler& OnTeamDeactivated() override { return teamDeactivated_; }

    // Remote calls.
    void RpcAddTeamUnit(int networkId);
    void RpcActivateInGame() { ActivateInGame(); }

private:
    bool IsMultiplayer();

    TeamController teamController_;
    std::string aiTeamTypeTemplate_;
    std::string humanTeamTypeTemplate_;
    int teamId_ = 0;
    TeamEventHandler teamDeactivated_;
    TeamResroucesChangedEventHandler teamResourcesChanged_;
    base::Ref<ITeamTurnActionHelper> teamTurnActionHelper_;
    PlayerTypeId playerType_ = PlayerTypeId::None;
    std::vector<base::Ref<IResourceHelper>> resourceHelpers_;
    base::Ref<IUnitSpawnHelper> unitSpawnHelper_;
    std::vector<base::Ref<IUnitHelper>> teamUnits_;
    base::Ref<services::NetworkView> lanyardView_;
    bool pendingTeamRevival_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
