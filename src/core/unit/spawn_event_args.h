#pragma once
/// What the spawn events carry: the unit that has been spawned.

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

struct SpawnEventArgs {
    base::Ref<IUnitHelper> Unit;
};

/// OnSpawnComplete of the spawner.
using SpawnEventHandler = base::Event<const SpawnEventArgs&>;
/// OnSpawnEffectComplete of a spawn effect.
using SpawnEffectCompleteHandler = base::Event<const SpawnEventArgs&>;

}  // namespace varnholt::kestrane::core
