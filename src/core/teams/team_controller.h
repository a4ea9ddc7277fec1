#pragma once
/// The engine-free part of a team: whether it is still in the game and which unit
/// acts this turn. A team starts out of the game until the turn order activates it.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITeamHelper;
class IUnitHelper;

class TeamController {
public:
    virtual ~TeamController() = default;

    void SetTeamHelper(base::Ref<ITeamHelper> teamHelper) { teamHelper_ = std::move(teamHelper); }
    virtual bool IsActiveInGame() const { return isActiveInGame_; }
    void ActivateInGame() { isActiveInGame_ = true; }
    void DeactivateInGame() { isActiveInGame_ = false; }
    void SetActiveUnitTurn(base::Ref<IUnitHelper> unit) { activeUnitTurn_ = std::move(unit); }
    base::Ref<IUnitHelper> GetActiveUnitTurn() const { return activeUnitTurn_; }
    /// Destroys the team's units through its component.
    void DestroyTeam(int teamId);

private:
    base::Ref<ITeamHelper> teamHelper_;
    bool isActiveInGame_ = false;
    base::Ref<IUnitHelper> activeUnitTurn_;
};

}  // namespace varnholt::kestrane::core
