#pragma once
/// A team's unit spawner, on the team's object: makes a unit from a template at a
/// point in the way the game needs (a local copy; in a multiplayer game a networked
/// unit owned by this player for a person's team, or by the room for an AI team),
/// plays the unit's spawn effect and raises `OnSpawnComplete` once the unit stands.
///
/// A unit asked for at a point in the air (`kAirReleaseHeight` or more above the ground
/// below) comes down by parachute. Outside a multiplayer game the arena's drop aircraft,
/// when it has one, first flies over the point (once it is back from a flight still
/// under way): the unit is made where the aircraft is above it and jumps from there
/// (`Spawn` then returns no unit, since none exists yet). An aircraft lost on the way
/// leaves the unit to jump from the point asked for.
///
/// `UnitSpawnPointHelper` marks a point below a base where its team's units deploy; it
/// disables itself at its first frame.

#include "core/non_player_actions/i_unit_drop_fly_over_helper.h"
#include "core/unit/i_spawn_point_helper.h"
#include "core/unit/i_unit_spawn_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class UnitSpawnHelper : public ::stage::Component, public IUnitSpawnHelper {
public:
    static void Describe(::stage::Schema<UnitSpawnHelper>& schema);

    /// The new unit; empty when none could be made (logged): a template that is no unit,
    /// or a multiplayer team played by nobody.
    base::Ref<IUnitHelper> Spawn(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate,
                                 const Vector3& spawnXYZ, const std::string& unitName,
                                 std::function<void(base::Ref<IUnitHelper>)> spawnComplete) override;
    SpawnEventHandler& OnSpawnComplete() override { return onSpawnComplete_; }

private:
    using SpawnComplete = std::function<void(base::Ref<IUnitHelper>)>;
    /// Makes the unit at the point and plays its drop, or its parachute when asked.
    base::Ref<IUnitHelper> MakeAndLand(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate,
                                       const Vector3& spawnXYZ, const std::string& unitName, bool parachute,
                                       SpawnComplete spawnComplete);
    ::stage::Routine DeliverByAircraft(base::Ref<IUnitDropFlyOverHelper> aircraft,
                                       base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate,
                                       Vector3 spawnXYZ, std::string unitName, SpawnComplete spawnComplete);

    SpawnEventHandler onSpawnComplete_;
};

class UnitSpawnPointHelper : public ::stage::Component, public ISpawnPointHelper {
public:
    static void Describe(::stage::Schema<UnitSpawnPointHelper>& schema);
    void Start() override;
    Vector3 GetPosition() override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
