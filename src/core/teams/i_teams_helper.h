#pragma once
/// Finding the teams of a game, their units and their bases. Team ids are the slots
/// 0 to 3; the counts walk the four slots whether or not a slot holds a team. Lists
/// are new vectors, in team-list order and then in each team's own order.

#include <string>
#include <vector>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITeamBaseHelper;
class ITeamHelper;
class IUnitHelper;

class ITeamsHelper {
public:
    virtual ~ITeamsHelper() = default;
    /// The local player's team.
    virtual base::Ref<ITeamHelper> GetPlayerTeam() = 0;
    /// Slots holding a team.
    virtual int GetTeamCount() = 0;
    /// Slots holding a team that is still in the game.
    virtual int GetActiveTeamCount() = 0;
    /// Takes a team out of the game.
    virtual void DeactivateTeam(int teamId) = 0;
    virtual std::vector<base::Ref<ITeamBaseHelper>> GetBasesAll() = 0;
    /// Bases the team owns.
    virtual std::vector<base::Ref<ITeamBaseHelper>> GetTeamBases(int teamId) = 0;
    /// Bases the team does not own, neutral ones included.
    virtual std::vector<base::Ref<ITeamBaseHelper>> GetEnemyBases(int teamId) = 0;
    virtual int GetTeamBaseCount(int teamId) = 0;
    /// Empty when no team has that id.
    virtual base::Ref<ITeamHelper> GetTeam(int teamId) = 0;
    virtual std::vector<base::Ref<ITeamHelper>> GetTeams() = 0;
    virtual std::vector<base::Ref<IUnitHelper>> GetUnitsAll() = 0;
    /// The same units in no set order, for a caller that tests them all every frame and
    /// keeps few; by default the ordered list.
    virtual std::vector<base::Ref<IUnitHelper>> GetUnitsAllAnyOrder() { return GetUnitsAll(); }
    /// Units of every other team.
    virtual std::vector<base::Ref<IUnitHelper>> GetEnemyUnits(int teamId) = 0;
    virtual std::vector<base::Ref<IUnitHelper>> GetTeamUnits(int teamId) = 0;
    /// The team's units of that exact name (case-sensitive).
    virtual std::vector<base::Ref<IUnitHelper>> GetTeamUnitsType(const std::string& unitName, int teamId) = 0;
};

}  // namespace varnholt::kestrane::core
