#pragma once
/// The order of a unit's deployment, free of the engine: how the unit is made for the
/// kind of game and team, then its spawn effect, then the spawner's completion event
/// and the caller's callback.

#include <functional>

#include "base/ref.h"
#include "core/game_config/player_type_id.h"
#include "core/maths/transformation_helper.h"
#include "core/unit/spawn_event_args.h"

namespace varnholt::kestrane::core {

class IUnitHelper;
class ISpawnEffectHelper;

/// How the spawner makes a unit.
enum class UnitCreation {
    /// Outside a multiplayer game: a local copy of the template.
    Local,
    /// A person's team in a multiplayer game: a networked unit owned by this player.
    PlayerOwned,
    /// An AI team in a multiplayer game: a networked unit owned by the room.
    RoomOwned,
    /// A multiplayer team played by nobody: no unit is made.
    None,
};

UnitCreation ChooseUnitCreation(bool multiplayer, PlayerTypeId playerType);

/// A deployment whose point lies this far or more above the ground below it is
/// released from the air: the unit comes down by parachute (brought by the arena's drop
/// aircraft where it has one) instead of dropping in.
inline constexpr float kAirReleaseHeight = 2.0f;
bool IsReleasedFromAir(const Vector3& spawnXYZ, const Vector3& groundXYZ);

class UnitSpawnController {
public:
    using SpawnComplete = std::function<void(base::Ref<IUnitHelper>)>;

    /// Plays the new unit's spawn effect from the spawn point and, once it has landed,
    /// raises `onSpawnComplete` with the effect's record and then calls `spawnComplete`
    /// (which may be empty) with the unit. A unit without a spawn effect is reported
    /// before this returns. Each spawn keeps its own callback, so spawns that overlap
    /// each report to their own caller. `spawner` owns `onSpawnComplete`: a spawner gone
    /// before the unit lands reports nothing.
    static void Begin(const base::Trackable& spawner, base::Ref<IUnitHelper> unit, const Vector3& spawnXYZ,
                      SpawnEventHandler& onSpawnComplete, SpawnComplete spawnComplete);
    /// The same with the effect to play (one of the unit's; empty for none).
    static void Begin(const base::Trackable& spawner, base::Ref<IUnitHelper> unit,
                      base::Ref<ISpawnEffectHelper> effect, const Vector3& spawnXYZ,
                      SpawnEventHandler& onSpawnComplete, SpawnComplete spawnComplete);
};

}  // namespace varnholt::kestrane::core
