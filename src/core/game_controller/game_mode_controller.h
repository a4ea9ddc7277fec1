#pragma once
/// The rules a game mode applies to the teams: a team that owns no base, or that has
/// no unit left that may still be attacked, is taken out of the game and its
/// remaining units destroyed. Each rule walks every created team in list order,
/// whether still in the game or not. The campaign's variant also records a won
/// mission in the player's profile.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class ICampaignGameModeHelper;
class ITeamHelper;
class ITeamsHelper;
class IUserDataHelper;

class GameModeController {
public:
    virtual ~GameModeController() = default;

    void SetTeamsHelper(base::Ref<ITeamsHelper> teamsHelper) { teamsHelper_ = std::move(teamsHelper); }
    void ValidateTeamUnits();
    void ValidateTeamBases();
    /// winningTeam is empty when nobody won. Does nothing here.
    virtual void HandleGameEnded(base::Ref<ITeamHelper> winningTeam);

protected:
    base::Ref<ITeamsHelper> teamsHelper_;

private:
    void TakeOut(const base::Ref<ITeamHelper>& team);
};

/// A campaign mission is completed when the player's own team has won it; it is
/// recorded under the campaign's map id, the index of the current arena and the map
/// type.
class CampaignGameModeController : public GameModeController {
public:
    void SetCampaignGameModeHelper(base::Ref<ICampaignGameModeHelper> helper) {
        campaignGameModeHelper_ = std::move(helper);
    }
    void SetUserDataHelper(base::Ref<IUserDataHelper> helper) { userDataHelper_ = std::move(helper); }
    void HandleGameEnded(base::Ref<ITeamHelper> winningTeam) override;

private:
    base::Ref<ICampaignGameModeHelper> campaignGameModeHelper_;
    base::Ref<IUserDataHelper> userDataHelper_;
};

}  // namespace varnholt::kestrane::core
