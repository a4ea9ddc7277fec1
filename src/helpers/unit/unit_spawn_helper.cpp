/*
 * Creates units on the stage and brings them in, either directly or dropped from an aircraft.
 * Spawn decides whether the point lies in the air; outside multiplayer, if the stage has a drop
 * aircraft, it starts DeliverByAircraft, which waits for the release and then calls MakeAndLand.
 * Otherwise Spawn calls MakeAndLand at once. That method copies the template in the way the game
 * mode and player type require, then hands the unit to UnitSpawnController together with its spawn
 * effect. A spawn point component merely offers its position.
 */
#include "helpers/unit/unit_spawn_helper.h"

#include <cmath>
#include <memory>
#include <optional>

#include "base/log.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/game_config/player_type_id.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_spawn_effect_helper.h"
#include "core/unit/unit_spawn_controller.h"
#include "helpers/map/map_utils.h"
#include "helpers/unit/spawn_effect_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Far enough to find the ground below any point of the arena's airspace.
constexpr float kGroundSearch = 750.0f;

// Used for the error message in MakeAndLand. The return after the switch covers a value outside
// the enumeration, which a cast can produce.
const char* PlayerTypeName(PlayerTypeId type) {
    switch (type) {
        case PlayerTypeId::None:
            return "None";
        case PlayerTypeId::Human:
            return "Human";
        case PlayerTypeId::AI:
            return "AI";
    }
    return "Unknown";
}
}  // namespace

void UnitSpawnHelper::Describe(::stage::Schema<UnitSpawnHelper>& /*schema*/) {}
void UnitSpawnPointHelper::Describe(::stage::Schema<UnitSpawnPointHelper>& /*schema*/) {}
const bool unitSpawnRegistered = ::stage::RegisterComponent<UnitSpawnHelper>("UnitSpawnHelper");
const bool unitSpawnPointRegistered =
    ::stage::RegisterComponent<UnitSpawnPointHelper>("UnitSpawnPointHelper");

base::Ref<IUnitHelper> UnitSpawnHelper::Spawn(base::Ref<ITeamHelper> team,
                                              base::Ref<IUnitHelper> unitTemplate, const Vector3& spawnXYZ,
                                              const std::string& unitName,
                                              std::function<void(base::Ref<IUnitHelper>)> spawnComplete) {
    // The point is judged against the navigation mesh near it, searched for within kGroundSearch.
    const bool fromAir =
        IsReleasedFromAir(spawnXYZ, MapUtils::GetPointOnNavMesh(GetStage(), spawnXYZ, kGroundSearch));
    IGameConfigHelper* config = GetStage().FindObjectOfType<IGameConfigHelper>(true);
    const bool multiplayer = config && config->GetIsMultiplayer();
    // A template that is no UnitHelper skips the aircraft and goes straight to MakeAndLand, which
    // logs the error, so no flight is made for nothing.
    if (fromAir && !multiplayer && dynamic_cast<UnitHelper*>(unitTemplate.Get())) {
        if (base::Ref<IUnitDropFlyOverHelper> aircraft =
                GetStage().FindObjectOfType<IUnitDropFlyOverHelper>()) {
            // The routine outlives this call, so it takes the position and name by value;
            // references to the caller's arguments would dangle after its first wait.
            StartRoutine(DeliverByAircraft(aircraft, std::move(team), std::move(unitTemplate), spawnXYZ,
                                           unitName, std::move(spawnComplete)));
            // Null here does not mean failure: the unit does not exist yet. Callers that need it
            // must use spawnComplete rather than the returned reference.
            return nullptr;
        }
    }
    return MakeAndLand(std::move(team), std::move(unitTemplate), spawnXYZ, unitName, fromAir,
                       std::move(spawnComplete));
}

::stage::Routine UnitSpawnHelper::DeliverByAircraft(base::Ref<IUnitDropFlyOverHelper> aircraft,
                                                    base::Ref<ITeamHelper> team,
                                                    base::Ref<IUnitHelper> unitTemplate, Vector3 spawnXYZ,
                                                    std::string unitName, SpawnComplete spawnComplete) {
    // One aircraft flies at a time: a delivery asked for while it is still on its way
    // out waits for it.
    while (aircraft && aircraft->IsRunning())
        co_await ::stage::NextFrame{};
    // Shared between this routine and the handler, so the slot stays valid for as long as either
    // of them holds it.
    auto released = std::make_shared<std::optional<Vector3>>();
    // The handler is added before the flight starts, so that no release can be missed. It compares
    // x and z but not the height: for a drop at x = 10, a release at 10.005 is taken and one at
    // 10.02 is not. The first match is kept.
    const base::HandlerId handler = aircraft
                                        ? aircraft->OnFlyOverActionComplete().Add(
                                              *this,
                                              [released, spawnXYZ](const Vector3& at) {
                                                  // Above this drop point, not another's.
                                                  if (!*released && std::abs(at[0] - spawnXYZ[0]) < 0.01f &&
                                                      std::abs(at[2] - spawnXYZ[2]) < 0.01f)
                                                      *released = at;
                                              })
                                        : base::HandlerId{};
    if (aircraft)
        aircraft->StartFlyOver(spawnXYZ);
    // Ends on the release, or when the aircraft stops or is gone, so a failed flight cannot hold
    // the unit back for ever. It relies on IsRunning being true as soon as StartFlyOver has
    // returned.
    while (!*released && aircraft && aircraft->IsRunning())
        co_await ::stage::NextFrame{};
    // Checked again because the aircraft may have disappeared during the waits.
    if (aircraft)
        aircraft->OnFlyOverActionComplete().Remove(handler);
    if (!*released)
        Log().Warningf("{}: the drop aircraft did not reach ({}, {}, {}); \"{}\" jumps from there without it",
                       Owner().Path(), spawnXYZ[0], spawnXYZ[1], spawnXYZ[2], unitName);
    // The jump begins where the aircraft let go, or at the requested point if it did not. The
    // result is dropped here, as Spawn returned long ago.
    MakeAndLand(std::move(team), std::move(unitTemplate), released->value_or(spawnXYZ), unitName, true,
                std::move(spawnComplete));
}

base::Ref<IUnitHelper> UnitSpawnHelper::MakeAndLand(base::Ref<ITeamHelper> team,
                                                    base::Ref<IUnitHelper> unitTemplate,
                                                    const Vector3& spawnXYZ, const std::string& unitName,
                                                    bool parachute, SpawnComplete spawnComplete) {
    auto* source = dynamic_cast<UnitHelper*>(unitTemplate.Get());
    // Covers an empty reference as well as another kind of unit. The caller gets null and
    // spawnComplete is not called.
    if (!source) {
        Log().Errorf("{}: the template for \"{}\" is no unit; nothing spawned", Owner().Path(), unitName);
        return nullptr;
    }
    // A stage without a game config counts as single player with material set 0; a missing team
    // gives player type None and team id -1.
    IGameConfigHelper* config = GetStage().FindObjectOfType<IGameConfigHelper>(true);
    const int materialSet = config ? config->GetMaterialSetId() : 0;
    const bool multiplayer = config && config->GetIsMultiplayer();
    const PlayerTypeId playerType = team ? team->GetPlayerType() : PlayerTypeId::None;
    const int teamId = team ? team->GetTeamId() : -1;
    // A parachutist is made on the ground below its release point, so that its
    // navigation starts on the mesh; its effect then lifts it to where it jumps from.
    const ::stage::Vec3 point = ::stage::ToVec3(
        parachute ? MapUtils::GetPointOnNavMesh(GetStage(), spawnXYZ, kGroundSearch) : spawnXYZ);

    UnitHelper* unit = nullptr;
    // Each case either sets unit or returns, so the pointer is not null below. The name is passed
    // on for local units alone; the two network calls take none.
    switch (ChooseUnitCreation(multiplayer, playerType)) {
        case UnitCreation::Local:
            unit = &UnitHelper::CreateUnit(*source, team, teamId, materialSet, point, point, unitName);
            break;
        case UnitCreation::PlayerOwned:
            unit = &UnitHelper::CreateNetworkUnit(*source, team, teamId, materialSet, point, point);
            break;
        case UnitCreation::RoomOwned:
            unit = &UnitHelper::CreateNetworkSceneUnit(*source, team, teamId, materialSet, point, point);
            break;
        case UnitCreation::None:
            Log().Error(std::string("Invalid player type: ") + PlayerTypeName(playerType));
            return nullptr;
    }
    base::Ref<IUnitHelper> made(unit);
    // The unit's own effect is the default. A parachute drop prefers the canopy effect if the unit
    // carries one, and otherwise keeps the default.
    base::Ref<ISpawnEffectHelper> effect = unit->GetSpawnEffectHelper();
    if (parachute)
        if (auto* canopy = unit->GetComponent<ParachuteSpawnEffectHelper>())
            effect = base::Ref<ISpawnEffectHelper>(canopy);
    // Gets spawnXYZ, not the ground point the unit was made at: for a parachutist released at
    // height 60 over ground at 0, the unit stands at 0 and the effect is told 60.
    UnitSpawnController::Begin(*this, made, effect, spawnXYZ, onSpawnComplete_, std::move(spawnComplete));
    return made;
}

void UnitSpawnPointHelper::Start() {
    // The component has no work per frame. Its position stays readable while disabled, as
    // GetPosition just reads the transform.
    SetEnabled(false);
}

Vector3 UnitSpawnPointHelper::GetPosition() {
    return ::stage::ToArray(GetTransform().Position());
}

}  // namespace varnholt::kestrane::core::stage_helpers
