#pragma once
/// A unit deployment as a team's turn action.

#include <functional>
#include <string>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class ITeamHelper;
class IUnitHelper;

class ISpawnTurnActionHelper {
public:
    virtual ~ISpawnTurnActionHelper() = default;
    /// Commits the team's turn to deploying a unit made from unitTemplate at a world
    /// point under unitName. spawnComplete, which may be empty, goes to the spawner
    /// and gets the new unit once it stands.
    virtual void SpawnUnit(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate,
                           const Vector3& spawnXYZ, const std::string& unitName,
                           std::function<void(base::Ref<IUnitHelper>)> spawnComplete) = 0;
};

}  // namespace varnholt::kestrane::core
