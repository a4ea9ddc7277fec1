#pragma once
/// A team's unit spawner: makes a unit from a template and drops it in.

#include <functional>
#include <string>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/unit/spawn_event_args.h"

namespace varnholt::kestrane::core {

class ITeamHelper;
class IUnitHelper;

class IUnitSpawnHelper {
public:
    virtual ~IUnitSpawnHelper() = default;
    /// The new unit. spawnComplete, which may be empty, gets it once it stands.
    virtual base::Ref<IUnitHelper> Spawn(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate,
                                         const Vector3& spawnXYZ, const std::string& unitName,
                                         std::function<void(base::Ref<IUnitHelper>)> spawnComplete) = 0;
    virtual SpawnEventHandler& OnSpawnComplete() = 0;
};

}  // namespace varnholt::kestrane::core
