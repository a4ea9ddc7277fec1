/*
 * Drives a banner from two events: each turn begin picks a line for the team to move, and the game
 * end picks a closing line. Awake subscribes the handlers and OnDestroy removes them. Both
 * handlers only gather facts about the teams; free rule functions choose the line, and Show puts
 * text and tint on screen. Once the game has ended, the over_ flag stops later turn begins from
 * replacing the result.
 */
#include "helpers/views/turn_banner_view.h"

#include "core/game_config/player_type_id.h"
#include "core/teams/i_team_helper.h"
#include "core/views/turn_banner_rules.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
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
// Registration runs during static initialization, as the initializer of this constant; nothing
// else here reads the value.
const bool registered = ::stage::RegisterComponent<TurnBannerView>("TurnBannerView");
}

// The banner is hidden before any lookup, so the early return below leaves it hidden too. The
// config and game controller are optional: without a config the game counts as offline with colour
// set 0, and without a game controller no closing line appears.
void TurnBannerView::Awake() {
    Owner().SetActive(false);
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    gameConfigHelper_ = manager ? manager->GetGameConfigHelper() : nullptr;
    turnControllerHelper_ = manager ? manager->GetTurnControllerHelper() : nullptr;
    gameControllerHelper_ = manager ? manager->GetGameControllerHelper() : nullptr;
    if (!turnControllerHelper_) {
        Log().Warning("The turn banner found no turn controller and stays hidden.");
        return;
    }
    turnBeginHandler_ = turnControllerHelper_->OnTurnBegin().Add(
        *this, [this](const TurnEventArgs& args) { HandleTurnBegin(args); });
    // Subscribed only after the turn controller is known to exist, because HandleGameEnded and
    // LocalTeamId use it without a check.
    if (gameControllerHelper_)
        gameEndedHandler_ = gameControllerHelper_->OnGameEnded().Add(
            *this, [this](const GameEventArgs&) { HandleGameEnded(); });
}

void TurnBannerView::OnDestroy() {
    if (turnControllerHelper_)
        turnControllerHelper_->OnTurnBegin().Remove(turnBeginHandler_);
    if (gameControllerHelper_)
        gameControllerHelper_->OnGameEnded().Remove(gameEndedHandler_);
}

int TurnBannerView::LocalTeamId() const {
    // The team at this screen: online the local player's; offline the one person's.
    base::Ref<ITeamHelper> player = turnControllerHelper_->GetPlayerTeam();
    // Offline, two or more human teams share the screen, so none of them is "you" and the answer
    // is -1. Online, the other humans sit elsewhere: with humans on teams 0 and 1 and the local
    // player on 1, the answer is 1.
    int humans = 0;
    for (const base::Ref<ITeamHelper>& team : turnControllerHelper_->GetTeams())
        if (team && team->GetPlayerType() == PlayerTypeId::Human)
            ++humans;
    const bool online = gameConfigHelper_ && gameConfigHelper_->GetIsMultiplayer();
    if (!player || player->GetPlayerType() != PlayerTypeId::Human || (!online && humans > 1))
        return -1;
    return player->GetTeamId();
}

void TurnBannerView::HandleTurnBegin(const TurnEventArgs& args) {
    if (over_)
        return;
    TurnBannerTurn turn;
    turn.activeTeamId = args.ActiveTeamId;
    // The active team may not be found; it then counts as not human, and its id is still passed
    // on.
    base::Ref<ITeamHelper> active = turnControllerHelper_->GetTeam(args.ActiveTeamId);
    turn.activeIsHuman = active && active->GetPlayerType() == PlayerTypeId::Human;
    for (const base::Ref<ITeamHelper>& team : turnControllerHelper_->GetTeams())
        if (team && team->GetPlayerType() == PlayerTypeId::Human)
            ++turn.humanTeams;
    turn.online = gameConfigHelper_ && gameConfigHelper_->GetIsMultiplayer();
    // Without a player team, localTeamId keeps the default from TurnBannerTurn. The id goes in
    // unfiltered, unlike LocalTeamId, since the human count and online flag travel with it.
    if (base::Ref<ITeamHelper> local = turnControllerHelper_->GetPlayerTeam())
        turn.localTeamId = local->GetTeamId();
    switch (TurnBannerLineFor(turn)) {
        case TurnBannerLine::None:
            // Leaves the banner as it stands, whether still hidden or showing an earlier line.
            return;
        case TurnBannerLine::YourTurn:
            Show(GameLocalizationHelper::Text(GetStage(), "TURN_BANNER_YOURS"), args.ActiveTeamId);
            return;
        case TurnBannerLine::TeamTurn:
            Show(Filled("TURN_BANNER_TEAM", TeamName(args.ActiveTeamId)), args.ActiveTeamId);
            return;
    }
}

void TurnBannerView::HandleGameEnded() {
    over_ = true;
    // Counts the teams still in the game and keeps the id of the last one found. If only team 2
    // survives, left is 1 and last is 2; if none does, they stay 0 and -1. With several left, last
    // is merely the last in list order, so it has to be read together with the count.
    int left = 0, last = -1;
    for (const base::Ref<ITeamHelper>& team : turnControllerHelper_->GetTeams())
        if (team && team->IsActiveInGame()) {
            ++left;
            last = team->GetTeamId();
        }
    switch (GameOverLineFor(left, last, LocalTeamId())) {
        case GameOverLine::YouWin:
            Show(GameLocalizationHelper::Text(GetStage(), "TURN_BANNER_YOU_WIN"), last);
            return;
        case GameOverLine::TeamWins:
            Show(Filled("TURN_BANNER_TEAM_WINS", TeamName(last)), last);
            return;
        case GameOverLine::Over:
            // The -1 leaves the chip's colour from the previous line, as no team is named.
            Show(GameLocalizationHelper::Text(GetStage(), "TURN_BANNER_GAME_OVER"), -1);
            return;
    }
}

std::string TurnBannerView::Filled(const std::string& key, const std::string& team) const {
    std::string line = GameLocalizationHelper::Text(GetStage(), key);
    // Only the first placeholder is filled, and 6 is the length of "{team}". A text without it is
    // returned unchanged.
    if (const std::size_t at = line.find("{team}"); at != std::string::npos)
        line.replace(at, 6, team);
    return line;
}

std::string TurnBannerView::TeamName(int teamId) const {
    const std::size_t index = ColourIndex(teamId);
    // A team beyond the configured names is shown by its number counted from one, so team 0 reads
    // "1".
    return index < teamNames_.size() ? GameLocalizationHelper::Text(GetStage(), teamNames_[index])
                                     : std::to_string(teamId + 1);
}

std::size_t TurnBannerView::ColourIndex(int teamId) const {
    // Team 2 of set 1 gives 2 + 4 * 1 = 6. Callers compare the result with the size of their own
    // list before indexing, as the lists come from the scene and can be shorter.
    const int set = gameConfigHelper_ ? gameConfigHelper_->GetMaterialSetId() : 0;
    return static_cast<std::size_t>(teamId + 4 * set);
}

void TurnBannerView::Show(std::string line, int teamId) {
    // Stored before the label is touched, so Line() is right even without a label; the parameter
    // is moved from and must not be read after this.
    line_ = std::move(line);
    if (label_)
        label_->SetText(line_);
    if (chip_ && teamId >= 0) {
        if (const std::size_t index = ColourIndex(teamId); index < teamColors_.size())
            chip_->colour = teamColors_[index];
        else
            Log().Errorf("The turn banner has no colour {} for team {}.", index, teamId);
    }
    Owner().SetActive(true);
}

}  // namespace varnholt::kestrane::core::stage_helpers
