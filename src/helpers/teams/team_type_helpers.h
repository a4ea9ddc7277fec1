#pragma once
/// What plays a team, as an object below the team's: the human team type relays the
/// player's confirm and cancel to the scene's player input and freezes input modes
/// for the tutorial; the AI team type only marks the team (its turn is played by the
/// AI components on the team's object).

#include "base/ref.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/teams/i_team_type_helper.h"
#include "core/teams/team_type_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class HumanTeamTypeHelper : public ::stage::Component, public ITeamTypeHelper, public IHumanTeamTypeHelper {
public:
    static void Describe(::stage::Schema<HumanTeamTypeHelper>& schema);

    /// Takes the scene's player input; a scene without one leaves every call idle.
    void Awake() override;

    void FreezePlayerInput() { humanTeamTypeController_.FreezePlayerInput(); }
    void UnfreezePlayerInput() { humanTeamTypeController_.UnfreezePlayerInput(); }
    /// The player input.
    base::Ref<IPlayerInputHelper> GetPlayerTeamHelper() {
        return humanTeamTypeController_.GetPlayerInputHelper();
    }

    void FreezePlayerInputMode(PlayerInputModeId mode) override {
        humanTeamTypeController_.FreezePlayerInputMode(mode);
    }
    void UnfreezePlayerInputMode(PlayerInputModeId mode) override {
        humanTeamTypeController_.UnfreezePlayerInputMode(mode);
    }
    void SendShowPlayerInputView(base::Ref<IUnitHelper> activeUnit) override {
        humanTeamTypeController_.SendShowPlayerInputView(std::move(activeUnit));
    }
    void SendHidePlayerInputView() override { humanTeamTypeController_.SendHidePlayerInputView(); }
    void SendConfirm(PlayerInputModeId mode) override { humanTeamTypeController_.SendConfirm(mode); }
    void SendCancel() override { humanTeamTypeController_.SendCancel(); }

private:
    HumanTeamTypeController humanTeamTypeController_;
};

class AITeamTypeHelper : public ::stage::Component, public ITeamTypeHelper {
public:
    static void Describe(::stage::Schema<AITeamTypeHelper>& schema);
};

}  // namespace varnholt::kestrane::core::stage_helpers
