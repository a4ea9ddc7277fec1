#pragma once
/// The multiplayer set-up screen as its controllers see it: the slot types and unit
/// types the player chose, and the player's own object of a started game.

#include <vector>

#include "core/game_config/player_type_id.h"
#include "core/multiplayer/network_player_info.h"
#include "core/multiplayer/unit_map.h"

namespace varnholt::kestrane::core {

class IMultiplayerSetupHelper {
public:
    virtual ~IMultiplayerSetupHelper() = default;
    virtual std::vector<PlayerTypeId> GetSelectedPlayerTypes() = 0;
    virtual std::vector<UnitMap> GetPermittedUnits() = 0;
    virtual void CreateLanyardPlayer(const NetworkPlayerInfo& networkPlayerData) = 0;
};

}  // namespace varnholt::kestrane::core
