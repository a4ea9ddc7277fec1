#pragma once
/// The game camera's set-up when a game has been built: it aims at the player's team
/// and, with reset, moves to its start distance behind the target.

#include "base/ref.h"

namespace varnholt::kestrane::core {
class ITeamHelper;
}

namespace varnholt::core {

class IGameCameraSetupHelper {
public:
    virtual ~IGameCameraSetupHelper() = default;
    virtual void Initialise(base::Ref<::varnholt::kestrane::core::ITeamHelper> playerTeam, bool reset) = 0;
};

}  // namespace varnholt::core
