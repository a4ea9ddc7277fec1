#pragma once
/// The room view of the multiplayer set-up screen: one player panel per team slot.

#include <optional>

#include "core/multiplayer/network_player.h"
#include "core/multiplayer/network_player_info.h"

namespace varnholt::kestrane::core {

class IMultiplayerRoomView {
public:
    virtual ~IMultiplayerRoomView() = default;
    /// The slot waits for a player; the player and its record may be absent.
    virtual void SetPlayerTeamPending(int teamIndex, const std::optional<NetworkPlayer>& player,
                                      const std::optional<NetworkPlayerInfo>& playerInfo) = 0;
    virtual void SetPlayerTeam(int teamIndex, const NetworkPlayerInfo& networkPlayerInfo) = 0;
};

}  // namespace varnholt::kestrane::core
