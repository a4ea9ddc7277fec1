/*
 * Keeps a team's unit list, resources and links to its turn actions, and carries changes of the
 * list to other clients. Awake gathers the components on the team's object, and the other methods
 * work on what it found. Units enter through AddTeamUnit, either directly or by the remote call,
 * and leave through RemoveTeamUnit. HandleUnitDestroyed reads the same list to tell the turn
 * actions when nobody is left. Whether the team is in the game is held by the TeamController,
 * while changes of resources and deactivation are raised as events.
 */
#include "helpers/teams/team_helper.h"

#include <algorithm>

#include "core/bases/i_team_base_helper.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/placement/i_placement_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/turn_actions/i_move_turn_action_helper.h"
#include "core/turn_actions/i_spawn_turn_action_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_spawn_helper.h"
#include "helpers/ai/player_guidance_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void TeamHelper::Describe(::stage::Schema<TeamHelper>& schema) {
    // The remote name RpcAddTeamUnit must stay equal to the string that AddTeamUnit sends, or the
    // call will not find its method.
    schema.Field("aiTeamTypeTemplate", &TeamHelper::aiTeamTypeTemplate_)
        .Field("humanTeamTypeTemplate", &TeamHelper::humanTeamTypeTemplate_)
        .Field("teamId", &TeamHelper::teamId_)
        .Method("EndTurnEarly", &TeamHelper::EndTurnEarly)
        .Remote("RpcAddTeamUnit", &TeamHelper::RpcAddTeamUnit)
        .Remote("RpcActivateInGame", &TeamHelper::RpcActivateInGame);
}

void TeamHelper::Awake() {
    unitSpawnHelper_ = GetComponent<IUnitSpawnHelper>();
    if (!unitSpawnHelper_)
        throw KestraneException("A Team Helper must have a Unit Spawn Helper component.");
    teamTurnActionHelper_ = GetComponent<ITeamTurnActionHelper>();
    if (!teamTurnActionHelper_)
        throw KestraneException();
    // Both lists are emptied before they are used, so waking again does not enter a resource
    // twice.
    resourceHelpers_.clear();
    for (IResourceHelper* resource : Owner().GetComponents<IResourceHelper>())
        resourceHelpers_.emplace_back(resource);
    teamUnits_.clear();
    // The view is optional, unlike the two components above. Without one, GetNetworkId answers -1,
    // IsMine answers true and units are not announced.
    lanyardView_ = GetComponent<services::NetworkView>();
}

void TeamHelper::OnEnable() {
    teamController_.SetTeamHelper(this);
}

// A stage without a game configuration counts as single player.
bool TeamHelper::IsMultiplayer() {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    return config && config->GetIsMultiplayer();
}

// ---------------------------------------------------------------- network

int TeamHelper::GetNetworkId() {
    return lanyardView_ ? lanyardView_->ViewId() : -1;
}

bool TeamHelper::IsMine() {
    if (!IsMultiplayer() || !lanyardView_)
        return true;
    return lanyardView_->IsMine();
}

// The argument is not read; the slot in teamId_ decides. Teams that are not human keep their
// present owner, and so does a human team whose slot has no room player.
void TeamHelper::TransferOwner(int) {
    if (playerType_ != PlayerTypeId::Human)
        return;
    if (!lanyardView_) {
        Log().Errorf("{}: the team has no network view to hand over", Owner().Path());
        return;
    }
    MultiplayerRoomHelper* room = MultiplayerRoomHelper::Instance(GetStage());
    if (!room) {
        Log().Errorf("{}: a multiplayer game without its room; the team stays where it is", Owner().Path());
        return;
    }
    // The team is played by the room player that its own slot names.
    if (std::optional<services::RoomPlayer> player = room->GetPlayerFromTeamId(teamId_))
        lanyardView_->TransferOwnership(player->actor);
}

void TeamHelper::AddTeamUnit(base::Ref<IUnitHelper> unit) {
    if (!unit)
        return;
    teamUnits_.push_back(unit);
    // The unit is already listed at this point, so these conditions only decide about the
    // announcement. They also end the exchange: a receiver runs this method too, but does not own
    // the view and sends nothing on.
    if (!lanyardView_ || lanyardView_->ViewId() == wire::kNoView || !lanyardView_->IsMine())
        return;
    // A unit that has no network entity, or whose id is negative, could not be found by the other
    // clients and stays a local entry.
    auto* networked = dynamic_cast<INetworkEntityHelper*>(unit.Get());
    if (networked && networked->GetNetworkId() >= 0)
        lanyardView_->Rpc("RpcAddTeamUnit", services::RpcTarget::OthersBuffered, networked->GetNetworkId());
}

void TeamHelper::RpcAddTeamUnit(int networkId) {
    const services::Network* network = GetStage().TryGet<services::Network>();
    services::NetworkView* view = network ? network->FindView(networkId) : nullptr;
    if (!view)
        return;  // the unit may have gone on the way
    IUnitHelper* unit = view->GetComponent<IUnitHelper>();
    if (!unit || !unit->Validate())
        return;
    // A unit can already be listed when the call arrives. A second entry would count it twice in
    // UnitCount, and RemoveTeamUnit erases one entry only.
    if (std::find(teamUnits_.begin(), teamUnits_.end(), unit) != teamUnits_.end()) {
        Log().Errorf("{}: remote call \"RpcAddTeamUnit\" for view {}, a unit the team has already; dropped",
                     Owner().Path(), networkId);
        return;
    }
    AddTeamUnit(unit);
}

// ---------------------------------------------------------------- the team in the game

void TeamHelper::Disable() {
    Owner().SetActive(false);
    SetEnabled(false);
}

base::Ref<IHumanTeamTypeHelper> TeamHelper::GetHumanTeamHelper() {
    return Owner().GetComponentInChildren<IHumanTeamTypeHelper>(true);
}

// Searched anew on each call, so bases added or removed since the last call are reflected.
std::vector<base::Ref<ITeamBaseHelper>> TeamHelper::GetBases() {
    std::vector<base::Ref<ITeamBaseHelper>> bases;
    for (ITeamBaseHelper* base : Owner().GetComponentsInChildren<ITeamBaseHelper>())
        bases.emplace_back(base);
    return bases;
}

void TeamHelper::CreatPlayerTeam() {
    if (humanTeamTypeTemplate_.empty())
        throw KestraneException("The Team Helper has no human team type template.");
    GetStage().Instantiate(humanTeamTypeTemplate_, &Owner());
    // A person's team is guided by the AI's own choice of move.
    auto* guidance = GetComponent<PlayerGuidanceHelper>();
    // An existing guidance component is reused, so the object does not get a second one. It is
    // enabled explicitly because it may have been switched off.
    if (!guidance)
        guidance = &Owner().AddComponent<PlayerGuidanceHelper>();
    guidance->SetEnabled(true);
}

void TeamHelper::CreateAIPlayerTeam() {
    if (aiTeamTypeTemplate_.empty())
        throw KestraneException("The Team Helper has no AI team type template.");
    GetStage().Instantiate(aiTeamTypeTemplate_, &Owner());
}

void TeamHelper::ActivateInGame() {
    teamController_.ActivateInGame();
    SetEnabled(true);
}

void TeamHelper::DeactivateInGame() {
    // The controller changes first, so listeners to the event find the team already out of the
    // game.
    teamController_.DeactivateInGame();
    teamDeactivated_.Raise(base::Ref<ITeamHelper>(this));
}

void TeamHelper::Destroy() {
    // Copied: a unit leaves the list as it is destroyed.
    const std::vector<base::Ref<IUnitHelper>> units = teamUnits_;
    // The list can hold references that have gone empty or units that no longer validate; both are
    // passed over.
    for (const auto& unit : units)
        if (unit && unit->Validate())
            unit->DestroyUnit();
}

// A unit that is not in the list is ignored, so removing it twice does no harm.
void TeamHelper::RemoveTeamUnit(const base::Ref<IUnitHelper>& unit) {
    auto it = std::find(teamUnits_.begin(), teamUnits_.end(), unit.Get());
    if (it != teamUnits_.end())
        teamUnits_.erase(it);
}

void TeamHelper::HandleUnitDestroyed() {
    // Entries that are empty or fail Validate do not count as left. With three entries of which
    // one validates, nothing is reported; with none validating, or an empty list, the turn actions
    // are told.
    const bool anyLeft =
        std::any_of(teamUnits_.begin(), teamUnits_.end(),
                    [](const base::Ref<IUnitHelper>& unit) { return unit && unit->Validate(); });
    if (!anyLeft && teamTurnActionHelper_)
        teamTurnActionHelper_->HandleAllTeamUnitsDestroyed();
}

void TeamHelper::EndTurnEarly() {
    teamTurnActionHelper_->CompleteTurn();
    teamTurnActionHelper_->EndTurn();
}

// Names must match exactly. Several units may share one, and they come back in the order in which
// they joined.
std::vector<base::Ref<IUnitHelper>> TeamHelper::GetUnitsByName(const std::string& unitName) {
    std::vector<base::Ref<IUnitHelper>> units;
    for (const auto& unit : teamUnits_)
        if (unit && unit->GetName() == unitName)
            units.push_back(unit);
    return units;
}

// Acts on the units listed now; one that joins later keeps its damage. Units without a combat
// helper are skipped.
void TeamHelper::DisableTeamUnitDamage() {
    for (const auto& unit : teamUnits_)
        if (unit)
            if (base::Ref<IUnitCombatHelper> combat = unit->GetCombatHelper())
                combat->SetDamage(0);
}

// If two resources share a name, the first one found on the object answers.
base::Ref<IResourceHelper> TeamHelper::FindResource(const std::string& resourceName) {
    for (const auto& resource : resourceHelpers_)
        if (resource && resource->GetResourceName() == resourceName)
            return resource;
    return nullptr;
}

void TeamHelper::AddResourceDelta(const std::string& resourceName, int delta) {
    base::Ref<IResourceHelper> resource = FindResource(resourceName);
    if (!resource)
        throw KestraneException("Team Resource not found for resource: " + resourceName);
    // The amount changes before the event is raised, so a listener that reads the resource sees
    // the new value. The event carries the team id, not the resource or the delta. An unknown name
    // throws above, and then no event is raised.
    resource->AddDelta(delta);
    teamResourcesChanged_.Raise(teamId_);
}

// A base takes precedence over a start placement, which serves while the team has no base.
Vector3 TeamHelper::GetTeamPosition() {
    if (ITeamBaseHelper* base = Owner().GetComponentInChildren<ITeamBaseHelper>())
        return base->GetPosition();
    if (IPlacementHelper* placement = Owner().GetComponentInChildren<IPlacementHelper>())
        return placement->GetPosition();
    throw KestraneException("The Team Helper has neither a base nor a start placement among its children.");
}

// Looked up when asked for, not in Awake. A team that lacks this component therefore wakes
// normally and raises the error at the first request; the move and spawn lookups below work the
// same way.
base::Ref<ICombatTurnActionHelper> TeamHelper::GetCombatTurnActionHelper() {
    if (auto* action = GetComponent<ICombatTurnActionHelper>())
        return action;
    throw KestraneException("A Team Helper must have a Combat Turn Action Helper component.");
}

base::Ref<IMoveTurnActionHelper> TeamHelper::GetMoveTurnActionHelper() {
    if (auto* action = GetComponent<IMoveTurnActionHelper>())
        return action;
    throw KestraneException("A Team Helper must have a Move Turn Action Helper component.");
}

base::Ref<ISpawnTurnActionHelper> TeamHelper::GetSpawnTurnActionHelper() {
    if (auto* action = GetComponent<ISpawnTurnActionHelper>())
        return action;
    throw KestraneException("A Team Helper must have a Spawn Turn Action Helper component.");
}

namespace {
const bool registered = ::stage::RegisterComponent<TeamHelper>("TeamHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
