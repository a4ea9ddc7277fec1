// RewardOfferOnStartHelper: lets a still picture of a battle show a video offer that
// real play seldom brings at a given moment. Placed in a scene beside a battle for
// kestrane-shot, it waits until the game runs and then opens the offer named by "offer":
// "health" hurts the player's first figure and floats the heal offer above it, "revive"
// opens the campaign's revive countdown.

#include <string>

#include "core/destruction/i_destructible_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/revive_reward_view_helper.h"
#include "helpers/views/reward_video_offers.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;
namespace core = varnholt::kestrane::core;

class RewardOfferOnStartHelper : public stage::Component {
public:
    static void Describe(stage::Schema<RewardOfferOnStartHelper>& schema) {
        schema.Field("offer", &RewardOfferOnStartHelper::offer_);
    }

    void Start() override { StartRoutine(Open()); }

private:
    bool Running() {
        helpers::GameManagerHelper* manager = helpers::GameManagerHelper::Instance(GetStage());
        helpers::GameControllerHelper* game = manager ? manager->GetGameControllerHelper() : nullptr;
        return game && game->IsRunning();
    }

    stage::Routine Open() {
        while (!Running())
            co_await stage::NextFrame{};
        stage::Stage& stage = GetStage();
        if (offer_ == "revive") {
            if (auto* revive = stage.FindObjectOfType<helpers::ReviveRewardViewHelper>(true))
                revive->Show({}, {});
            else
                Log().Errorf("{}: there is no revive offer to open", Owner().Path());
            co_return;
        }
        helpers::TurnControllerHelper* turns =
            helpers::GameManagerHelper::Instance(stage)->GetTurnControllerHelper();
        base::Ref<core::ITeamHelper> team = turns ? turns->GetPlayerTeam() : nullptr;
        auto* heal = stage.FindObjectOfType<helpers::UnitHealthRewardVideoHelper>(true);
        if (!team || team->GetTeamUnits().empty() || !heal) {
            Log().Errorf("{}: there is no figure to hurt or no heal offer", Owner().Path());
            co_return;
        }
        base::Ref<core::IDestructibleHelper> health = team->GetTeamUnits().front()->GetDestructibleHelper();
        health->AddHealth(40 - health->GetHealth());
        if (heal->Validate())
            heal->ShowRewardVideoView();
    }

    std::string offer_ = "health";
};

const bool registered = stage::RegisterComponent<RewardOfferOnStartHelper>("RewardOfferOnStartHelper");

}  // namespace
