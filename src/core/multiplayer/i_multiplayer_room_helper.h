#pragma once
/// The multiplayer room as the engine-free controllers of multiplayer see it: making
/// and joining rooms, the room's record, the players' records and the four-slot table
/// of who plays which team.

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_config/player_type_id.h"
#include "core/multiplayer/network_player.h"
#include "core/multiplayer/network_player_info.h"
#include "core/multiplayer/network_room_info.h"
#include "core/multiplayer/unit_map.h"

namespace varnholt::kestrane::core {

class IArenaHelper;
class IGameConfigHelper;
class IKitPowerupViewHelper;

class IMultiplayerRoomHelper {
public:
    virtual ~IMultiplayerRoomHelper() = default;
    /// Creates a room for the configured game on `arena` and joins it. `unitMaps` is
    /// carried for the set-up screen; the permitted units come from the configuration.
    virtual void CreateRoom(const std::string& roomName, int pvpValue, const std::string& playerName,
                            bool isPrivate, base::Ref<IGameConfigHelper> gameConfigHelper,
                            const std::vector<UnitMap>& unitMaps, base::Ref<IArenaHelper> arena) = 0;
    virtual void JoinRoom(const std::string& roomName) = 0;
    virtual bool InRoom() = 0;
    /// The room's current record, read afresh; a default record outside a room.
    virtual NetworkRoomInfo GetNetworkRoomInfo() = 0;
    /// The room's player limit; 0 outside a room.
    virtual int GetRoomSize() = 0;
    virtual int GetMapArenaIndex() = 0;
    /// A copy of the slot table, index = team slot; an empty entry is a slot that
    /// nobody plays yet.
    virtual std::vector<std::optional<NetworkPlayerInfo>> GetNetworkPlayerDataAll() = 0;
    virtual NetworkPlayerInfo GetLocalPlayerInfo() = 0;
    /// The player type of each slot; none outside a room.
    virtual std::optional<std::vector<PlayerTypeId>> GetPlayerTypes() = 0;
    virtual int GetPlayersInRoomCount() = 0;
    /// The player's record; a default one, with the fault logged, when it has none.
    virtual NetworkPlayerInfo GetNetworkPlayerInfo(const NetworkPlayer& player) = 0;
    /// The record of the first room player who plays that team slot.
    virtual std::optional<NetworkPlayerInfo> GetNetworkPlayerInfo(int teamIndex) = 0;
    /// Copies the kit's powerup ids into the local record and writes it.
    virtual void SyncLocalPlayer(const std::vector<base::Ref<IKitPowerupViewHelper>>& kitPowerups) = 0;
};

}  // namespace varnholt::kestrane::core
