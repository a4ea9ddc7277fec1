#pragma once
/// A multiplayer room as its room property "inf" carries it: the game its creator set
/// up, who hosts it and whether it is open, full or already playing. No client keeps
/// one: each reads the room's current record, changes one member and writes it whole.

#include <string>
#include <vector>

#include "core/game_config/game_type_id.h"
#include "core/game_config/map_type_id.h"
#include "core/game_config/player_type_id.h"
#include "core/game_controller/game_mode_id.h"

namespace varnholt::kestrane::core {

struct NetworkRoomInfo {
    std::string roomName;
    /// The nickname of the master client.
    std::string hostName;
    /// The number of human slots.
    int maxPlayers = 0;
    bool isOpen = false;
    /// True exactly while the room holds as many players as it has human slots.
    bool isFull = false;
    bool inProgress = false;
    MapTypeId mapType = MapTypeId::None;
    GameTypeId gameType = GameTypeId::Unknown;
    GameModeId gameMode = GameModeId::Unknown;
    /// The player type of each of the four slots.
    std::vector<PlayerTypeId> playerTypes;
    /// One entry per unit type; an empty text marks a unit type that is not permitted.
    std::vector<std::string> allowedUnits;
    int startUnitCount = 0;
    int matieralSetId = 0;
    /// The campaign id of the map.
    int mapId = 0;
    int arenaIndex = 0;
    std::string arenaName;
    /// The number of AI slots.
    int currentTeamCount = 0;
    /// The entry fee, in player-versus-player currency.
    int PVPValue = 0;

    friend bool operator==(const NetworkRoomInfo&, const NetworkRoomInfo&) = default;
};

}  // namespace varnholt::kestrane::core
