#pragma once
/// The four-slot table of a multiplayer room: who plays which team slot. Human slots
/// hold the record of the room player who chose that slot (or nothing while none has),
/// AI slots a record named "AI Player N" (N counting the AI slots from 1 in slot
/// order), and unused slots an empty record. The table is empty until a room is made
/// or joined, and then always has four entries. Each refresh also shows every slot on
/// the room view, when there is one.

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_config/player_type_id.h"
#include "core/multiplayer/network_player_info.h"

namespace varnholt::kestrane::core {

class IGameConfigHelper;
class IMultiplayerRoomHelper;
class IMultiplayerRoomView;
class IMultiplayerSetupHelper;

class MultiplayerRoomController {
public:
    static constexpr int kSlots = 4;

    /// Both start the table anew with four empty entries; the count is not used.
    void CreateRoom(int playerCount);
    void JoinRoom(int playerCount);
    /// Rebuilds the table from the room's slot types and its players' records; only in a
    /// room.
    void RefreshNetworkPlayerData();
    /// The first filled entry with that nickname.
    std::optional<NetworkPlayerInfo> FindNetworkPlayerInfo(const std::string& nickName) const;
    /// Index = team slot; an empty entry is a slot that nobody plays yet.
    std::vector<std::optional<NetworkPlayerInfo>> GetNetworkPlayerDataAll() const;
    static int GetPlayerTypeCount(const std::vector<PlayerTypeId>& roomPlayerTypes, PlayerTypeId playerType);
    /// The slots that are not None.
    static int GetRoomAllPlayerCount(const std::vector<PlayerTypeId>& roomPlayerTypes);

    void SetMultiplayerRoomHelper(base::Ref<IMultiplayerRoomHelper> helper) {
        multiplayerRoomHelper_ = helper;
    }
    void SetMultiplayerRoomViewHelper(base::Ref<IMultiplayerRoomView> view) {
        multiplayerRoomViewHelper_ = view;
    }
    void SetMultiplayerSetupHelper(base::Ref<IMultiplayerSetupHelper> helper) {
        multiplayerSetupHelper_ = helper;
    }
    void SetGameConfigHelper(base::Ref<IGameConfigHelper> helper) { gameConfigHelper_ = helper; }

private:
    base::Ref<IMultiplayerRoomHelper> multiplayerRoomHelper_;
    base::Ref<IMultiplayerRoomView> multiplayerRoomViewHelper_;
    base::Ref<IMultiplayerSetupHelper> multiplayerSetupHelper_;
    base::Ref<IGameConfigHelper> gameConfigHelper_;
    /// Index = team slot; an empty optional is a human slot that nobody plays yet.
    std::vector<std::optional<NetworkPlayerInfo>> allNetworkPlayerData_;
};

}  // namespace varnholt::kestrane::core
