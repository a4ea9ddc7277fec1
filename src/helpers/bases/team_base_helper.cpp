/*
 * Ties a base's ownership rules, kept in `controller_`, to the scene, the physics and the network.
 * The turn controller's pre-turn-end event starts the capture check, and the unit queries, radius
 * and position here describe the base's surroundings. An owner set locally goes into the
 * controller first, then to the other clients, and last the network view is handed on; an owner
 * received from another client goes into the same controller without being sent again. `Awake`
 * must have found the turn controller and the capture-area children before the view can be
 * updated.
 */
#include "helpers/bases/team_base_helper.h"

#include <algorithm>

#include "core/bases/i_team_base_view_helper.h"
#include "core/placement/i_placement_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_spawn_point_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/achievements/achievements_helper.h"
#include "helpers/bases/base_views.h"
#include "helpers/bases/capture_area_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/instance_ids.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void TeamBaseHelper::Describe(::stage::Schema<TeamBaseHelper>& schema) {
    schema.Remote("RpcSetOwner", &TeamBaseHelper::RpcSetOwner)
        .Remote("RpcSetTeamBaseId", &TeamBaseHelper::RpcSetTeamBaseId);
}

// Each missing piece throws, and the event is subscribed to only after the three checks, so a base
// that fails them leaves no handler on the turn controller. The network view is optional: without
// one the base works locally.
void TeamBaseHelper::Awake() {
    turnControllerHelper_ = GetStage().FindObjectOfType<TurnControllerHelper>(true);
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    captureAreaHelper_ = GetComponentInChildren<CaptureAreaHelper>(true);
    if (!captureAreaHelper_)
        throw KestraneException("A Base Helper must have a Capture Area Helper in its children.");
    captureAreaViewHelper_ = GetComponentInChildren<CaptureAreaViewHelper>(true);
    if (!captureAreaViewHelper_)
        throw KestraneException("A Base Helper must have a Capture Area View Helper in its children.");
    turnControllerHelper_->OnPreTurnEnd().Add(this, &TeamBaseHelper::HandlePreTurnEnd);
    lanyardView_ = GetComponent<services::NetworkView>();
    instanceId_ = GetStage().Get<InstanceIds>().Next();
}

void TeamBaseHelper::OnEnable() {
    controller_.SetTeamBaseHelper(this);
}

// Undoes the subscription made in `Awake`, so the turn controller does not go on calling a
// destroyed base.
void TeamBaseHelper::OnDestroy() {
    if (turnControllerHelper_)
        turnControllerHelper_->OnPreTurnEnd().Remove(this, &TeamBaseHelper::HandlePreTurnEnd);
}

void TeamBaseHelper::HandlePreTurnEnd(const TurnEventArgs&) {
    controller_.TryCaptureBase();
}

int TeamBaseHelper::GetInstanceId() {
    return instanceId_;
}

void TeamBaseHelper::SetOwner(int teamId) {
    controller_.SetOwner(teamId);
    // Without a view, or with one that has no id yet, there is nobody to address, so the change
    // stays local.
    if (!lanyardView_ || lanyardView_->ViewId() == wire::kNoView)
        return;
    lanyardView_->Rpc("RpcSetOwner", services::RpcTarget::OthersBuffered, teamId);
    // A base that becomes neutral (-1) is announced like any other change, but its view stays with
    // its present holder.
    if (teamId != -1)
        TransferOwner(teamId);
}

// The number is stored on whichever client calls this, but only the master client sends it, which
// matches the sender check in `RpcSetTeamBaseId`.
void TeamBaseHelper::SetTeamBaseId(int id) {
    id_ = id;
    if (!lanyardView_ || lanyardView_->ViewId() == wire::kNoView)
        return;
    if (services::Network* network = GetStage().TryGet<services::Network>();
        network && network->IsMasterClient())
        lanyardView_->Rpc("RpcSetTeamBaseId", services::RpcTarget::OthersBuffered, id);
}

void TeamBaseHelper::RpcSetTeamBaseId(int id) {
    services::Network* network = GetStage().TryGet<services::Network>();
    // Without a network the sender cannot be checked, so the call is dropped as well, and the log
    // line then shows the room's actor id in place of a player's.
    if (!network || network->CallSender() != network->MasterActor()) {
        Log().Errorf(
            "{}: remote call \"RpcSetTeamBaseId\" from player {}, who is not the master client; dropped",
            Owner().Path(), network ? network->CallSender() : wire::kRoomActor);
        return;
    }
    if (id < 0) {
        Log().Errorf("{}: remote call \"RpcSetTeamBaseId\" with id {}; dropped", Owner().Path(), id);
        return;
    }
    id_ = id;
}

void TeamBaseHelper::RpcSetOwner(int teamId) {
    if (teamId < -1 || teamId > 3) {
        Log().Errorf("{}: remote call \"RpcSetOwner\" with team {}, outside -1 to 3; dropped", Owner().Path(),
                     teamId);
        return;
    }
    // The old owner has to be read before the controller is changed, since it decides whether this
    // is a capture. If the base goes from 1 to 2 during a game, listeners get (1, 2); if the local
    // check had already set 2, old and new are equal and nothing is raised again.
    const int lastOwner = controller_.GetOwner();
    controller_.SetOwner(teamId);
    // During a game a change of owner is a capture: when the sender's word arrives
    // before this client's own end-of-turn check, that check finds nothing left to do,
    // so the capture is told of here. Owners given while the arena is built are not.
    if (teamId != lastOwner && teamId != -1 && GameIsRunning())
        HandleBaseCaptured(lastOwner);
}

// A stage without a game controller counts as not running, so owners received there are applied
// without being reported as captures.
bool TeamBaseHelper::GameIsRunning() {
    auto* game = GetStage().FindObjectOfType<GameControllerHelper>(true);
    return game && game->GetGameIsRunning();
}

// Takes only the previous owner and reads the new one from the controller, so it must run after
// the controller's owner has changed. Achievements are told first and only if both helpers exist;
// the event is raised either way.
void TeamBaseHelper::HandleBaseCaptured(int lastOwner) {
    if (AchievementsHelper* achievements = AchievementsHelper::Instance(GetStage()))
        if (auto* turns = GetStage().FindObjectOfType<TurnControllerHelper>(true))
            achievements->HandleBaseCaptured(*turns, controller_.GetOwner());
    baseCaptured_.Raise(lastOwner, controller_.GetOwner());
}

// Finds the team by the base's place in the object tree, not by the controller's owner number. The
// search starts at the parent, and a base at the top of the tree has no team.
base::Ref<ITeamHelper> TeamBaseHelper::GetTeam() {
    if (Owner().Parent() == nullptr)
        return nullptr;
    return Owner().Parent()->GetComponentInParent<TeamHelper>(true);
}

void TeamBaseHelper::UpdateView() {
    const int owner = controller_.GetOwner();
    // The base is moved under its owner's object, which is also what makes `GetTeam` find that
    // team. For owner -1, or a team that is not a `TeamHelper`, the parent is left as it is.
    if (owner >= 0 && turnControllerHelper_)
        if (auto* team = dynamic_cast<TeamHelper*>(turnControllerHelper_->GetTeam(owner).Get()))
            Owner().SetParent(&team->Owner());
    Owner().SetName("Team " + std::to_string(owner) + " Base");
    for (auto* view : Owner().GetComponentsInChildren<ITeamBaseViewHelper>(true))
        view->UpdateView(owner);
    if (!captureAreaViewHelper_)
        throw KestraneException("A Base Helper must have a Capture Area View Helper in its children.");
    // Set 0 is the fallback without a config, the same one `BaseViewHelper` uses, so model and
    // circle agree on their material set.
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    captureAreaViewHelper_->UppdateView(owner, config ? config->GetMaterialSetId() : 0);
}

// One query serves both the friendly and the enemy list. Without physics the result is empty, just
// as when nobody stands in the circle.
std::vector<base::Ref<IUnitHelper>> TeamBaseHelper::UnitsAtBase(int teamId, bool sameTeam) {
    std::vector<base::Ref<IUnitHelper>> units;
    auto* physics = GetStage().TryGet<::stage::Physics>();
    if (!physics)
        return units;
    const std::uint32_t mask = GetStage().LayerMask({"Unit"});
    for (::stage::Collider* collider :
         physics->OverlapSphere(GetTransform().Position(), GetCaptureRadius(), mask)) {
        auto* unit = collider->GetComponentInParent<IUnitHelper>(true);
        if (!unit || std::find(units.begin(), units.end(), unit) != units.end())
            continue;  // a unit with several colliders counts once
        // `sameTeam` picks the side by comparing two truths: for team 1 and `sameTeam` false, a
        // unit of team 2 gives false == false and is kept, while a unit of team 1 gives true ==
        // false and is left out.
        if ((unit->GetTeamId() == teamId) == sameTeam)
            units.emplace_back(unit);
    }
    return units;
}

std::vector<base::Ref<IUnitHelper>> TeamBaseHelper::GetTeamUnitsAtBase(int teamId) {
    return UnitsAtBase(teamId, true);
}

std::vector<base::Ref<IUnitHelper>> TeamBaseHelper::GetEnemyUnitsAtBase(int teamId) {
    return UnitsAtBase(teamId, false);
}

Vector3 TeamBaseHelper::GetPosition() {
    const ::stage::Vec3 p = GetTransform().Position();
    return {p.x, p.y, p.z};
}

// The marker's x scale is a diameter, so a scale of 6 gives a radius of 3. It is the local scale,
// so a scaled parent does not change the radius.
float TeamBaseHelper::GetCaptureRadius() {
    return captureAreaHelper_ ? captureAreaHelper_->GetTransform().LocalScale().x * 0.5f : 0.0f;
}

std::vector<base::Ref<ISpawnPointHelper>> TeamBaseHelper::GetSpawnPointsAll() {
    std::vector<base::Ref<ISpawnPointHelper>> points;
    for (auto* point : Owner().GetComponentsInChildren<ISpawnPointHelper>(true))
        points.emplace_back(point);
    return points;
}

base::Ref<IPlacementHelper> TeamBaseHelper::GetPlacementHelper() {
    return GetComponentInChildren<IPlacementHelper>(true);
}

int TeamBaseHelper::GetNetworkId() {
    return lanyardView_ ? lanyardView_->ViewId() : -1;
}

// A base without a network view belongs to the local client, so offline play passes ownership
// checks.
bool TeamBaseHelper::IsMine() {
    return !lanyardView_ || lanyardView_->IsMine();
}

void TeamBaseHelper::TransferOwner(int teamId) {
    // Only whoever holds the view may hand it on; the others have sent their word.
    if (!lanyardView_ || !lanyardView_->IsMine())
        return;
    // The room keeps the base unless a human team's player takes it. The view goes
    // there in one step: a player who has handed it to the room no longer acts for it.
    wire::ActorId owner = wire::kRoomActor;
    // A negative team skips the lookup and leaves the room as the new holder. Otherwise the player
    // type comes from the team the base hangs under, while the player is looked up by `teamId`.
    base::Ref<ITeamHelper> team = teamId < 0 ? nullptr : GetTeam();
    if (team && team->GetPlayerType() == PlayerTypeId::Human) {
        MultiplayerRoomHelper* room = MultiplayerRoomHelper::Instance(GetStage());
        if (!room)
            Log().Errorf("{}: a multiplayer game without its room; the base stays with the room",
                         Owner().Path());
        else if (std::optional<services::RoomPlayer> player = room->GetPlayerFromTeamId(teamId))
            owner = player->actor;
    }
    // The transfer is skipped when the view is already with the right actor. A human team for
    // which the room finds no player also ends here with the room as holder.
    if (lanyardView_->OwnerActor() != owner)
        lanyardView_->TransferOwnership(owner);
}

namespace {
// Runs during static initialisation. Because of the &&, the second type is registered only if the
// first registration returned true.
const bool registered = ::stage::RegisterComponent<TeamBaseHelper>("TeamBaseHelper") &&
                        ::stage::RegisterComponent<CaptureAreaHelper>("CaptureAreaHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
