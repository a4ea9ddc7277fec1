/*
 * Puts the turn controller on the stage and connects it to subscribers, peers and the other
 * players. Awake registers the object and finds its network view; OnEnable then makes the object
 * the controller's helper for turns and for teams. Local and remote hand-overs both end in the
 * controller's NextTurn, while the Handle methods turn reports into events. Remote calls are
 * checked for their arguments and their sender before they act, and the sender is measured against
 * the team that is active on the receiving client.
 */
#include "helpers/turn_controller/turn_controller_helper.h"

#include <limits>

#include "core/bases/i_team_base_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/achievements/achievements_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/input/input.h"
#include "stage/ui/input_field.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

// The remote names are the strings that the Rpc calls send, such as "RpcNextTurn" in
// NetworkNextTurn. A name changed here has to change at its senders too, or the call finds no
// method.
void TurnControllerHelper::Describe(::stage::Schema<TurnControllerHelper>& schema) {
    schema.Field("gameControllerHelper", &TurnControllerHelper::gameControllerHelper_)
        .Method("NextTurn", &TurnControllerHelper::NextTurn)
        .Remote("RpcNextTurn", &TurnControllerHelper::RpcNextTurn)
        .Remote("RpcMasterNextTurn", &TurnControllerHelper::RpcMasterNextTurn)
        .Remote("RpcTurnComplete", &TurnControllerHelper::RpcTurnComplete)
        .Remote("RpcHandleTurnBegin", &TurnControllerHelper::RpcHandleTurnBegin)
        .Remote("RpcHandlePreTurnEnd", &TurnControllerHelper::RpcHandlePreTurnEnd)
        .Remote("RpcHandleTurnEnd", &TurnControllerHelper::RpcHandleTurnEnd)
        .Remote("RpcHandleRoundEnd", &TurnControllerHelper::RpcHandleRoundEnd)
        .Remote("RpcActiveTurnId", &TurnControllerHelper::RpcActiveTurnId);
}

void TurnControllerHelper::FindPeers() {
    ::stage::Stage& stage = GetStage();
    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage);
    // Fills in just what is still empty, so running from both Awake and OnEnable does no harm, and
    // a game controller set through the schema field is kept.
    if (!gameConfigHelper_) {
        GameConfigHelper* config = reg ? reg->GetGameConfigHelper() : nullptr;
        gameConfigHelper_ = config ? config : GameConfigHelper::Instance(stage);
    }
    if (!gameControllerHelper_)
        gameControllerHelper_ = stage.FindObjectOfType<GameControllerHelper>(true);
}

void TurnControllerHelper::Awake() {
    if (ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(GetStage()))
        reg->SetTurnControllerHelper(this);
    FindPeers();
    lanyardView_ = GetComponent<services::NetworkView>();
}

void TurnControllerHelper::OnEnable() {
    FindPeers();
    turnController_.SetTurnControllerHelper(this);
    turnController_.SetTeamsControllerHelper(this);
    turnController_.SetGameControllerHelper(base::Ref<IGameControllerHelper>(gameControllerHelper_.Get()));
}

bool TurnControllerHelper::ShortcutsAllowed() {
    // Online, a turn ended by one client alone would put the others out of step.
    if (IsMultiplayer())
        return false;
    // Keys typed into a text field are the field's.
    const ::stage::ui::Ui* ui = GetStage().TryGet<::stage::ui::Ui>();
    // The cast gives null when nothing has the focus and also when the focused element is not an
    // input field; in both cases the key stays a shortcut.
    const auto* field = ui ? dynamic_cast<const ::stage::ui::InputField*>(ui->Focused()) : nullptr;
    return !(field && field->IsFocused() && field->IsActiveAndEnabled());
}

void TurnControllerHelper::Update() {
    // The key is tested first, so the focus lookup runs just in a frame where D goes down.
    if (const ::stage::Input* input = GetStage().TryGet<::stage::Input>();
        input && input->GetKeyDown(::stage::Key::D) && ShortcutsAllowed())
        turnController_.NextTurn();
}

void TurnControllerHelper::SetActiveTeamId(int value) {
    turnController_.SetActiveTeamId(value);
    // Raised directly and not through Raise, so subscribers also hear of -1, which HandleTurnBegin
    // would hold back.
    turnBegin_.Raise(TurnEventArgs{value});
}

void TurnControllerHelper::CreateTeams(const std::vector<base::Ref<ITeamHelper>>& teams,
                                       const std::vector<PlayerTypeId>& playerTypes) {
    // While the active id is -1, Raise lets no team event through, so creating the teams cannot
    // announce a turn left from an earlier game.
    turnController_.SetActiveTeamId(-1);
    turnController_.CreateTeams(teams, playerTypes);
}

void TurnControllerHelper::Init() {
    // Clearing first lets Init run again without listing a base twice.
    teamBasesAll_.clear();
    for (ITeamBaseHelper* base : GetStage().FindObjectsOfType<ITeamBaseHelper>())
        teamBasesAll_.emplace_back(base);
    // Without a config the mode is Unknown, so a stage without bases then throws as well.
    const GameModeId mode = gameConfigHelper_ ? gameConfigHelper_->GetGameMode() : GameModeId::Unknown;
    if (teamBasesAll_.empty() && mode != GameModeId::LastManStanding)
        throw KestraneException("Team base count is zero.");
}

bool TurnControllerHelper::IsMultiplayer() {
    return gameConfigHelper_ && gameConfigHelper_->GetIsMultiplayer();
}

void TurnControllerHelper::NetworkNextTurn() {
    // The order advances before the call is sent, so the id that travels is the new team's. When
    // team 0 hands over to team 1, the others receive 1.
    turnController_.NextTurn();
    if (lanyardView_)
        lanyardView_->Rpc("RpcNextTurn", services::RpcTarget::OthersBuffered,
                          turnController_.GetActiveTeamId());
    else if (IsMultiplayer())
        Log().Errorf("{}: the turn order has no network view; the hand-over is not sent", Owner().Path());
}

void TurnControllerHelper::Raise(TurnEventHandler& event, int team) {
    // The id is compared at the moment of the call, so a team's end has to be reported before the
    // active id moves on: with team 2 active, HandleTurnEnd(1) raises nothing.
    if (team == -1 || event.Empty() || team != turnController_.GetActiveTeamId())
        return;
    event.Raise(TurnEventArgs{team});
}

void TurnControllerHelper::HandleTurnComplete(int team) {
    Raise(turnComplete_, team);
}

void TurnControllerHelper::HandleTurnBegin(int team) {
    Raise(turnBegin_, team);
}

void TurnControllerHelper::HandlePreTurnEnd(int team) {
    Raise(preTurnEnd_, team);
}

void TurnControllerHelper::HandleTurnEnd(int team) {
    Raise(turnEnd_, team);
    // Told after the subscribers have run, and also when Raise held the event back.
    if (AchievementsHelper* achievements = AchievementsHelper::Instance(GetStage()))
        achievements->HandleTurnEnded(*this);
}

void TurnControllerHelper::HandleRoundEnd(int, int roundsCompleted) {
    // With 0 rounds completed the event carries 1, the number of the round that has just ended.
    if (!roundEnd_.Empty())
        roundEnd_.Raise(RoundEventArgs{roundsCompleted + 1});
}

base::Ref<ITeamHelper> TurnControllerHelper::GetPlayerTeam() {
    int id = turnController_.GetPlayerTeamId();
    // The fallback reads the first team's own id and does not assume 0. An empty list, or one that
    // starts with an empty reference, gives no team.
    if (id == -1) {
        const auto teams = turnController_.GetTeams();
        if (teams.empty() || !teams.front())
            return nullptr;
        id = teams.front()->GetTeamId();
    }
    return turnController_.GetTeam(id);
}

void TurnControllerHelper::DeactivateTeam(int teamId) {
    base::Ref<ITeamHelper> team = turnController_.GetTeam(teamId);
    // An unknown id stops here, and so does a team that is already out, which keeps the room from
    // hearing of the same departure again.
    if (!team || !team->IsActiveInGame())
        return;
    if (IsMultiplayer()) {
        if (MultiplayerRoomHelper* room = MultiplayerRoomHelper::Instance(GetStage()))
            room->HandleTeamLeftGame(teamId);
    }
    turnController_.DeactivateTeam(teamId);
}

std::vector<base::Ref<IUnitHelper>> TurnControllerHelper::GetUnitsAll() {
    std::vector<base::Ref<IUnitHelper>> units;
    for (IUnitHelper* unit : GetStage().FindObjectsOfType<IUnitHelper>())
        units.emplace_back(unit);
    return units;
}

std::vector<base::Ref<IUnitHelper>> TurnControllerHelper::GetUnitsAllAnyOrder() {
    std::vector<base::Ref<IUnitHelper>> units;
    for (IUnitHelper* unit : GetStage().FindObjectsOfTypeAnyOrder<IUnitHelper>())
        units.emplace_back(unit);
    return units;
}

// ---------------------------------------------------------------- remote calls

bool TurnControllerHelper::CheckTeamId(const char* call, int teamId) {
    // The id -1 passes because the turn order itself uses it for no active team; Raise turns it
    // away later.
    if (teamId >= -1 && teamId < TurnController::kTeamSlots)
        return true;
    Log().Errorf("{}: remote call \"{}\" names team {}, not a team slot; dropped", Owner().Path(), call,
                 teamId);
    return false;
}

bool TurnControllerHelper::CheckSender(const char* call) {
    const services::Network* network = GetStage().TryGet<services::Network>();
    // Outside a room there is no other player whose call would need checking.
    if (!network || !network->InRoom())
        return true;
    const int active = turnController_.GetActiveTeamId();
    // The team is known here by its interface, so it is cast to a component to reach its view. If
    // the cast fails, the team is treated like one without a view.
    auto* team = dynamic_cast<::stage::Component*>(turnController_.GetTeam(active).Get());
    const services::NetworkView* view = team ? team->GetComponent<services::NetworkView>() : nullptr;
    // A view that has no id yet counts as no view.
    if (!view || view->ViewId() == wire::kNoView)
        return true;
    const wire::ActorId sender = network->CallSender();
    const wire::ActorId owner = view->OwnerActor();
    // The master client speaks for the room, and so also hands on the turn of a player
    // who has gone ("RpcMasterNextTurn").
    if (sender == owner || sender == network->MasterActor())
        return true;
    Log().Errorf("{}: remote call \"{}\" from player {}, who does not act for team {}; dropped",
                 Owner().Path(), call, sender, active);
    return false;
}

// CheckSender has to run before NextTurn. When team 0 hands over to team 1, the call carries 1 but
// team 0 is still active here, so its owner passes; after advancing, the sender would be compared
// with the owner of team 1.
void TurnControllerHelper::RpcNextTurn(int activeTeamId) {
    // The id is the sender's new active team; each client advances its own order.
    if (CheckTeamId("RpcNextTurn", activeTeamId) && CheckSender("RpcNextTurn"))
        turnController_.NextTurn();
}

void TurnControllerHelper::RpcMasterNextTurn() {
    const services::Network* network = GetStage().TryGet<services::Network>();
    if (!network || !network->IsMasterClient()) {
        Log().Errorf("Should only be called on master.");
        return;
    }
    // Unlike NetworkNextTurn, this leaves the local order where it is and sends the present active
    // id. Receivers accept the call because CheckSender lets the master client through.
    if (lanyardView_)
        lanyardView_->Rpc("RpcNextTurn", services::RpcTarget::OthersBuffered,
                          turnController_.GetActiveTeamId());
}

void TurnControllerHelper::RpcTurnComplete() {
    if (CheckSender("RpcTurnComplete"))
        turnController_.TurnComplete();
}

void TurnControllerHelper::RpcHandleTurnBegin(int activeTeamId) {
    // The sender is judged by the active team, not by the id in the call. An id in range that
    // names another team passes both checks and is then dropped by Raise.
    if (CheckTeamId("RpcHandleTurnBegin", activeTeamId) && CheckSender("RpcHandleTurnBegin"))
        HandleTurnBegin(activeTeamId);
}

void TurnControllerHelper::RpcHandlePreTurnEnd(int activeTeamId) {
    if (CheckTeamId("RpcHandlePreTurnEnd", activeTeamId) && CheckSender("RpcHandlePreTurnEnd"))
        HandlePreTurnEnd(activeTeamId);
}

void TurnControllerHelper::RpcHandleTurnEnd(int activeTeamId) {
    if (CheckTeamId("RpcHandleTurnEnd", activeTeamId) && CheckSender("RpcHandleTurnEnd"))
        HandleTurnEnd(activeTeamId);
}

void TurnControllerHelper::RpcHandleRoundEnd(int activeTeamId, int roundsComplete) {
    if (!CheckTeamId("RpcHandleRoundEnd", activeTeamId))
        return;
    // The event carries one more than the count, which must stay an int.
    if (roundsComplete < 0 || roundsComplete == std::numeric_limits<int>::max()) {
        Log().Errorf("{}: remote call \"RpcHandleRoundEnd\" with {} rounds; dropped", Owner().Path(),
                     roundsComplete);
        return;
    }
    if (CheckSender("RpcHandleRoundEnd"))
        HandleRoundEnd(activeTeamId, roundsComplete);
}

void TurnControllerHelper::RpcActiveTurnId(int teamId) {
    CheckTeamId("RpcActiveTurnId", teamId);
}

namespace {
// The initialiser matters for its side effect: it registers the component while the program's
// static objects are set up.
const bool registered = ::stage::RegisterComponent<TurnControllerHelper>("TurnControllerHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
