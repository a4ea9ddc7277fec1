#pragma once
/// The relay's room logic, free of sockets: it takes whole messages from connections
/// and hands whole messages to them through the sender each connection gave.
///
/// It trusts no client's claim. A client sets only its own player properties; it may
/// destroy, stream for or give away only a view it acts for (its own, or a room object
/// while it is master); it creates views only from its own id block. Remote calls of any
/// member go to the room. Values must be finite and of a type; names and tables have
/// size limits. A message that cannot be read, or that breaks a rule, is answered with
/// `Failed` naming it, and the relay goes on.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "base/log.h"
#include "server/room.h"
#include "services/wire/messages.h"

namespace server {

struct RelayLimits {
    std::size_t maxNameBytes = 128;  // nicknames, user ids, room, lobby, template and call names
    std::size_t maxKeyBytes = 64;
    std::size_t maxProperties = 256;                 // keys per table
    std::size_t maxViews = 20000;                    // per room
    std::size_t maxBuffered = 50000;                 // buffer entries per room
    std::size_t maxBufferedBytes = 8 * 1024 * 1024;  // wire size of the buffered calls per room
    std::size_t maxArguments = 32;
    std::size_t maxRooms = 10000;
};

class Relay {
public:
    using Sender = std::function<void(wire::Bytes)>;

    explicit Relay(base::Log& log, RelayLimits limits = {});
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    /// A new connection; the relay's messages to it go through `send`.
    ConnectionId Accept(Sender send);
    /// One whole message from a connection.
    void Receive(ConnectionId connection, std::span<const std::uint8_t> bytes);
    void Handle(ConnectionId connection, const wire::ClientMessage& message);
    /// The connection is gone: it leaves its room and lobby.
    void Drop(ConnectionId connection);

    const Room* FindRoom(std::string_view name) const;
    std::size_t RoomCount() const { return rooms_.size(); }
    std::size_t ConnectionCount() const { return connections_.size(); }

private:
    struct Connection {
        Sender send;
        bool greeted = false;
        std::string nickname;
        std::string userId;
        std::optional<std::string> lobby;
        std::string room;  // empty: in no room
        wire::ActorId actor = wire::kRoomActor;
    };

    void On(ConnectionId id, Connection& c, const wire::Hello& m);
    void On(ConnectionId id, Connection& c, const wire::JoinLobby& m);
    void On(ConnectionId id, Connection& c, const wire::LeaveLobby& m);
    void On(ConnectionId id, Connection& c, const wire::CreateRoom& m);
    void On(ConnectionId id, Connection& c, const wire::JoinRoom& m);
    void On(ConnectionId id, Connection& c, const wire::LeaveRoom& m);
    void On(ConnectionId id, Connection& c, const wire::SetRoomProperties& m);
    void On(ConnectionId id, Connection& c, const wire::SetPlayerProperties& m);
    void On(ConnectionId id, Connection& c, const wire::SetRoomState& m);
    void On(ConnectionId id, Connection& c, const wire::Instantiate& m);
    void On(ConnectionId id, Connection& c, const wire::Destroy& m);
    void On(ConnectionId id, Connection& c, const wire::Call& m);
    void On(ConnectionId id, Connection& c, const wire::TransferOwnership& m);
    void On(ConnectionId id, Connection& c, const wire::Stream& m);

    void Send(ConnectionId id, const wire::RelayMessage& message);
    void Fail(ConnectionId id, std::uint32_t request, wire::ErrorCode code, std::string text);
    /// To every member of the room, or every member but `except`.
    void Broadcast(const Room& room, const wire::RelayMessage& message, ConnectionId except = 0);
    /// Tells the room's lobby that its row changed.
    void PublishListing(const Room& room, bool removed = false);

    Room* RoomOf(const Connection& c);
    /// A made view, or the record of a scene object (made on first use, within the
    /// room's view limit); null for neither.
    wire::ViewRecord* FindOrAddSceneView(Room& room, wire::ViewId view);
    void EnterRoom(ConnectionId id, Connection& c, Room& room, std::uint32_t request);
    void LeaveLobbyQuietly(ConnectionId id, Connection& c, std::uint32_t request);
    void RemoveFromRoom(ConnectionId id, Connection& c);

    /// Empty when the table may be applied, else why not.
    std::optional<std::string> CheckProperties(const wire::Properties& table,
                                               const wire::Properties& changes) const;
    std::optional<std::string> CheckName(std::string_view what, std::string_view name, bool mayBeEmpty) const;

    base::Log& log_;
    RelayLimits limits_;
    ConnectionId nextConnection_ = 1;
    std::map<ConnectionId, Connection> connections_;
    std::map<std::string, std::unique_ptr<Room>, std::less<>> rooms_;
    std::map<std::string, std::set<ConnectionId>, std::less<>> lobbies_;
};

}  // namespace server
