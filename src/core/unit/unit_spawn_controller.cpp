/*
 * Chooses how a unit is made and sequences the reports of its arrival. Both Begin overloads end in
 * the same path: without an effect the event and callback run at once, otherwise they wait in a
 * handler on the effect's completion event.
 */
#include "core/unit/unit_spawn_controller.h"

#include <memory>

#include "core/unit/i_spawn_effect_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

UnitCreation ChooseUnitCreation(bool multiplayer, PlayerTypeId playerType) {
    if (!multiplayer)
        return UnitCreation::Local;
    switch (playerType) {
        case PlayerTypeId::Human:
            return UnitCreation::PlayerOwned;
        case PlayerTypeId::AI:
            return UnitCreation::RoomOwned;
        default:
            return UnitCreation::None;
    }
}

bool IsReleasedFromAir(const Vector3& spawnXYZ, const Vector3& groundXYZ) {
    // The limit is inclusive: exactly 2 above the ground counts as air, and a point below the
    // ground does not.
    return spawnXYZ[1] - groundXYZ[1] >= kAirReleaseHeight;
}

void UnitSpawnController::Begin(const base::Trackable& spawner, base::Ref<IUnitHelper> unit,
                                const Vector3& spawnXYZ, SpawnEventHandler& onSpawnComplete,
                                SpawnComplete spawnComplete) {
    // The effect is fetched before the unit is moved away below. An empty unit yields no effect
    // and is reported at once.
    base::Ref<ISpawnEffectHelper> effect = unit ? unit->GetSpawnEffectHelper() : nullptr;
    Begin(spawner, std::move(unit), std::move(effect), spawnXYZ, onSpawnComplete, std::move(spawnComplete));
}

void UnitSpawnController::Begin(const base::Trackable& spawner, base::Ref<IUnitHelper> unit,
                                base::Ref<ISpawnEffectHelper> effect, const Vector3& spawnXYZ,
                                SpawnEventHandler& onSpawnComplete, SpawnComplete spawnComplete) {
    if (!effect) {
        onSpawnComplete.Raise(SpawnEventArgs{unit});
        if (spawnComplete)
            spawnComplete(unit);
        return;
    }
    effect->StartSpawnEffect(spawnXYZ);
    // The handler removes itself on its first call; its id is known only once added.
    auto id = std::make_shared<base::HandlerId>();
    // Captured by reference in the handler, so the effect's event has to outlive the wait.
    SpawnEffectCompleteHandler& landed = effect->OnSpawnEffectComplete();
    *id = landed.Add(spawner, [&landed, id, &onSpawnComplete, unit,
                               done = std::move(spawnComplete)](const SpawnEventArgs& args) {
        // Unsubscribing before the reports means that an effect played again by a listener does
        // not report this spawn twice.
        landed.Remove(*id);
        onSpawnComplete.Raise(args);
        if (done)
            done(unit);
    });
}

}  // namespace varnholt::kestrane::core
