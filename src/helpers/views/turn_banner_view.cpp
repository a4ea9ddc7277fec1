#include "helpers/views/turn_banner_view.h"

#include "core/game_config/player_type_id.h"
#include "core/teams/i_team_helper.h"
#include "core/views/turn_banner_rules.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void TurnBannerView::Describe(::stage::Schema<TurnBannerView>& schema) {
    schema.Field("chip", &TurnBannerView::chip_)
        .Field("label", &TurnBannerView::label_)
        .Field("teamColors", &TurnBannerView::teamColors_)
        .Field("teamNames", &TurnBannerView::teamNames_);
}

namespace {
const bool registered = ::stage::RegisterComponent<TurnBannerView>("TurnBannerView");
}

void TurnBannerView::Awake() {
    Owner().SetActive(false);
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    gameConfigHelper_ = manager ? manager->GetGameConfigHelper() : nullptr;
    turnControllerHelper_ = manager ? manager->GetTurnControllerHelper() : nullptr;
    if (!turnControllerHelper_) {
        Log().Warning("The turn banner found no turn controller and stays hidden.");
        return;
    }
    turnBeginHandler_ = turnControllerHelper_->OnTurnBegin().Add(
        *this, [this](const TurnEventArgs& args) { HandleTurnBegin(args); });
}

void TurnBannerView::OnDestroy() {
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnBegin().Remove(turnBeginHandler_);
}

void TurnBannerView::HandleTurnBegin(const TurnEventArgs& args) {
    TurnBannerTurn turn;
    turn.activeTeamId = args.ActiveTeamId;
    base::Ref<ITeamHelper> active = turnControllerHelper_->GetTeam(args.ActiveTeamId);
    turn.activeIsHuman = active && active->GetPlayerType() == PlayerTypeId::Human;
    for (const base::Ref<ITeamHelper>& team : turnControllerHelper_->GetTeams())
        if (team && team->GetPlayerType() == PlayerTypeId::Human)
            ++turn.humanTeams;
    turn.online = gameConfigHelper_ && gameConfigHelper_->GetIsMultiplayer();
    if (base::Ref<ITeamHelper> local = turnControllerHelper_->GetPlayerTeam())
        turn.localTeamId = local->GetTeamId();
    const TurnBannerLine line = TurnBannerLineFor(turn);
    if (line == TurnBannerLine::None)
        return;

    const int set = gameConfigHelper_ ? gameConfigHelper_->GetMaterialSetId() : 0;
    const std::size_t index = static_cast<std::size_t>(args.ActiveTeamId + 4 * set);
    if (line == TurnBannerLine::YourTurn) {
        line_ = GameLocalizationHelper::Text(GetStage(), "TURN_BANNER_YOURS");
    } else {
        const std::string name = index < teamNames_.size()
                                     ? GameLocalizationHelper::Text(GetStage(), teamNames_[index])
                                     : std::to_string(args.ActiveTeamId + 1);
        line_ = GameLocalizationHelper::Text(GetStage(), "TURN_BANNER_TEAM");
        if (const std::size_t at = line_.find("{team}"); at != std::string::npos)
            line_.replace(at, 6, name);
        else
            line_ = name;
    }
    if (label_)
        label_->SetText(line_);
    if (chip_) {
        if (index < teamColors_.size())
            chip_->colour = teamColors_[index];
        else
            Log().Errorf("The turn banner has no colour {} for team {} of colour set {}.", index,
                         args.ActiveTeamId, set);
    }
    Owner().SetActive(true);
}

}  // namespace varnholt::kestrane::core::stage_helpers
