#pragma once
/// What the engine-free builder asks of its component: place the teams' starting
/// units and bases over later frames.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_controller/game_mode_id.h"

namespace varnholt::kestrane::core {

class ITeamHelper;

class IGameBuilderHelper {
public:
    virtual ~IGameBuilderHelper() = default;
    /// Starts placing; the build-complete event follows when it has finished.
    virtual void SpawnUnitsAsync(std::vector<base::Ref<ITeamHelper>> teams, GameModeId gameMode,
                                 int unitCount, int materialSetId) = 0;
    virtual void SetArenaName(const std::string& arenaName) = 0;
};

}  // namespace varnholt::kestrane::core
