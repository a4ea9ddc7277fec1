#pragma once
/// One team of a game: its slot, player type, units, resources, bases and turn
/// actions, and whether it is still in the game. A team is networked: its owner
/// performs its changes.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_config/player_type_id.h"
#include "core/maths/transformation_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/teams/team_events.h"

namespace varnholt::kestrane::core {

class ICombatTurnActionHelper;
class IHumanTeamTypeHelper;
class IMoveTurnActionHelper;
class IResourceHelper;
class ISpawnTurnActionHelper;
class ITeamBaseHelper;
class IUnitHelper;
class IUnitSpawnHelper;

class ITeamHelper : public virtual INetworkEntityHelper {
public:
    /// Set while a revival offer is open for the team: the turn order waits and the
    /// game does not end.
    virtual bool GetPendingTeamRevival() = 0;
    virtual void SetPendingTeamRevival(bool value) = 0;
    virtual bool IsEnabled() = 0;
    /// Deactivates the team's object and disables the team.
    virtual void Disable() = 0;
    /// The slot, 0 to 3.
    virtual int GetTeamId() = 0;
    /// Empty for a team not played by a person.
    virtual base::Ref<IHumanTeamTypeHelper> GetHumanTeamHelper() = 0;
    virtual PlayerTypeId GetPlayerType() = 0;
    virtual std::vector<base::Ref<ITeamBaseHelper>> GetBases() = 0;
    virtual void SetPlayerType(PlayerTypeId playerType) = 0;
    virtual void CreatPlayerTeam() = 0;
    virtual void CreateAIPlayerTeam() = 0;
    virtual bool IsActiveInGame() = 0;
    virtual void ActivateInGame() = 0;
    virtual void DeactivateInGame() = 0;
    virtual void Destroy() = 0;
    /// The team's units in the order they joined.
    virtual std::vector<base::Ref<IUnitHelper>> GetTeamUnits() = 0;
    /// The unit acting this turn.
    virtual base::Ref<IUnitHelper> GetActiveUnitTurn() = 0;
    /// The team's units of that exact name.
    virtual std::vector<base::Ref<IUnitHelper>> GetUnitsByName(const std::string& unitName) = 0;
    virtual void SetActiveUnitTurn(base::Ref<IUnitHelper> unit) = 0;
    /// Every unit of the team deals no damage from now on.
    virtual void DisableTeamUnitDamage() = 0;
    virtual int GetUnitCount() = 0;
    virtual std::vector<base::Ref<IResourceHelper>> GetResourcesAll() = 0;
    /// Empty when the team has no resource of that name ("oil", "provisions").
    virtual base::Ref<IResourceHelper> GetResource(const std::string& resourceName) = 0;
    /// Adds to a resource and raises OnTeamResourcesChanged.
    virtual void AddResourceDelta(const std::string& resourceName, int delta) = 0;
    /// Where the team stands: its first base, else its first start placement.
    virtual Vector3 GetTeamPosition() = 0;
    virtual base::Ref<IUnitSpawnHelper> GetUnitSpawnHelper() = 0;
    virtual base::Ref<ICombatTurnActionHelper> GetCombatTurnActionHelper() = 0;
    virtual base::Ref<IMoveTurnActionHelper> GetMoveTurnActionHelper() = 0;
    virtual base::Ref<ISpawnTurnActionHelper> GetSpawnTurnActionHelper() = 0;
    virtual TeamResroucesChangedEventHandler& OnTeamResourcesChanged() = 0;
    virtual TeamEventHandler& OnTeamDeactivated() = 0;
};

}  // namespace varnholt::kestrane::core
