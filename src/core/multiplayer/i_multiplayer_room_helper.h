#pragma once
/// What the battle asks of the multiplayer room of a running online game.

#include <optional>

namespace varnholt::kestrane::core {

class IMultiplayerRoomHelper {
public:
    virtual ~IMultiplayerRoomHelper() = default;
    /// A team has left the game: when it is the master client's team the room's wait
    /// flag ("wc") is set; when it is the local player's team this client leaves the
    /// room.
    virtual void HandleTeamLeftGame(int teamId) = 0;
    /// The room player (actor number) whose player information names that team; none,
    /// with the error logged, when no player does.
    virtual std::optional<int> GetPlayerFromTeamId(int teamId) = 0;
};

}  // namespace varnholt::kestrane::core
