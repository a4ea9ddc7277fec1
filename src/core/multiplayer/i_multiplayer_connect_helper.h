#pragma once
/// The connection to the networking service, which exists only while multiplayer is
/// being played. Returning to the main menu ends it: `Disconnect` leaves the service
/// and tears down every multiplayer singleton (room, lobby, chat, canvas).

namespace varnholt::kestrane::core {

class IMultiplayerConnectHelper {
public:
    virtual ~IMultiplayerConnectHelper() = default;
    virtual void Disconnect() = 0;
};

}  // namespace varnholt::kestrane::core
