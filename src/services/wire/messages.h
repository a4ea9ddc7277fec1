#pragma once
/// The messages between a client and the relay.
///
/// Every client message carries a request number chosen by the client (counting up
/// from 1). The relay answers a request that changes where the client is (greeting,
/// lobby, room) with its own success message or with `Failed`; it answers the others
/// (properties, objects, calls) only when it rejects them, with `Failed`. A `Failed`
/// with request 0 concerns a message that could not be read.
///
/// Property writes, instantiations, destroys and calls reach the other clients in the
/// order the relay received them. Property and ownership changes also come back to
/// their writer, so every client ends with the relay's order: the later write wins.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/wire/records.h"

namespace wire {

constexpr std::uint32_t kProtocolVersion = 1;

// ---------------------------------------------------------------- client to relay

struct Hello {
    static constexpr std::string_view kName = "Hello";
    std::uint32_t request = 0;
    std::uint32_t protocol = kProtocolVersion;
    std::string nickname;
    std::string userId;
    static void Fields(auto& s, auto&& f) { f(s.request, s.protocol, s.nickname, s.userId); }
    friend bool operator==(const Hello&, const Hello&) = default;
};

struct JoinLobby {
    static constexpr std::string_view kName = "JoinLobby";
    std::uint32_t request = 0;
    std::string lobby;
    static void Fields(auto& s, auto&& f) { f(s.request, s.lobby); }
    friend bool operator==(const JoinLobby&, const JoinLobby&) = default;
};

struct LeaveLobby {
    static constexpr std::string_view kName = "LeaveLobby";
    std::uint32_t request = 0;
    static void Fields(auto& s, auto&& f) { f(s.request); }
    friend bool operator==(const LeaveLobby&, const LeaveLobby&) = default;
};

struct CreateRoom {
    static constexpr std::string_view kName = "CreateRoom";
    std::uint32_t request = 0;
    std::string name;
    std::string lobby;
    RoomOptions options;
    Properties properties;
    static void Fields(auto& s, auto&& f) { f(s.request, s.name, s.lobby, s.options, s.properties); }
    friend bool operator==(const CreateRoom&, const CreateRoom&) = default;
};

struct JoinRoom {
    static constexpr std::string_view kName = "JoinRoom";
    std::uint32_t request = 0;
    std::string name;
    static void Fields(auto& s, auto&& f) { f(s.request, s.name); }
    friend bool operator==(const JoinRoom&, const JoinRoom&) = default;
};

struct LeaveRoom {
    static constexpr std::string_view kName = "LeaveRoom";
    std::uint32_t request = 0;
    static void Fields(auto& s, auto&& f) { f(s.request); }
    friend bool operator==(const LeaveRoom&, const LeaveRoom&) = default;
};

/// Replaces the listed keys; a `std::monostate` value removes its key.
struct SetRoomProperties {
    static constexpr std::string_view kName = "SetRoomProperties";
    std::uint32_t request = 0;
    Properties properties;
    static void Fields(auto& s, auto&& f) { f(s.request, s.properties); }
    friend bool operator==(const SetRoomProperties&, const SetRoomProperties&) = default;
};

/// Only the sender's own actor is accepted.
struct SetPlayerProperties {
    static constexpr std::string_view kName = "SetPlayerProperties";
    std::uint32_t request = 0;
    ActorId actor = kRoomActor;
    Properties properties;
    static void Fields(auto& s, auto&& f) { f(s.request, s.actor, s.properties); }
    friend bool operator==(const SetPlayerProperties&, const SetPlayerProperties&) = default;
};

struct SetRoomState {
    static constexpr std::string_view kName = "SetRoomState";
    std::uint32_t request = 0;
    bool open = true;
    bool visible = true;
    static void Fields(auto& s, auto&& f) { f(s.request, s.open, s.visible); }
    friend bool operator==(const SetRoomState&, const SetRoomState&) = default;
};

/// The sender has created the object already; the id comes from its own block.
struct Instantiate {
    static constexpr std::string_view kName = "Instantiate";
    std::uint32_t request = 0;
    ViewRecord view;
    static void Fields(auto& s, auto&& f) { f(s.request, s.view); }
    friend bool operator==(const Instantiate&, const Instantiate&) = default;
};

struct Destroy {
    static constexpr std::string_view kName = "Destroy";
    std::uint32_t request = 0;
    ViewId view = kNoView;
    static void Fields(auto& s, auto&& f) { f(s.request, s.view); }
    friend bool operator==(const Destroy&, const Destroy&) = default;
};

struct Call {
    static constexpr std::string_view kName = "Call";
    std::uint32_t request = 0;
    ViewId view = kNoView;
    std::string method;
    std::vector<base::Value> arguments;
    Target target = Target::Others;
    bool buffered = false;
    static void Fields(auto& s, auto&& f) {
        f(s.request, s.view, s.method, s.arguments, s.target, s.buffered);
    }
    friend bool operator==(const Call&, const Call&) = default;
};

/// `owner` is a player of the room or `kRoomActor`.
struct TransferOwnership {
    static constexpr std::string_view kName = "TransferOwnership";
    std::uint32_t request = 0;
    ViewId view = kNoView;
    ActorId owner = kRoomActor;
    static void Fields(auto& s, auto&& f) { f(s.request, s.view, s.owner); }
    friend bool operator==(const TransferOwnership&, const TransferOwnership&) = default;
};

struct Stream {
    static constexpr std::string_view kName = "Stream";
    std::uint32_t request = 0;
    ViewId view = kNoView;
    float value = 0;
    static void Fields(auto& s, auto&& f) { f(s.request, s.view, s.value); }
    friend bool operator==(const Stream&, const Stream&) = default;
};

using ClientMessage =
    std::variant<Hello, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, LeaveRoom, SetRoomProperties,
                 SetPlayerProperties, SetRoomState, Instantiate, Destroy, Call, TransferOwnership, Stream>;

// ---------------------------------------------------------------- relay to client

struct Welcome {
    static constexpr std::string_view kName = "Welcome";
    std::uint32_t request = 0;
    std::uint32_t protocol = kProtocolVersion;
    static void Fields(auto& s, auto&& f) { f(s.request, s.protocol); }
    friend bool operator==(const Welcome&, const Welcome&) = default;
};

struct Failed {
    static constexpr std::string_view kName = "Failed";
    std::uint32_t request = 0;
    ErrorCode code = ErrorCode::Malformed;
    std::string message;
    static void Fields(auto& s, auto&& f) { f(s.request, s.code, s.message); }
    friend bool operator==(const Failed&, const Failed&) = default;
};

struct LobbyJoined {
    static constexpr std::string_view kName = "LobbyJoined";
    std::uint32_t request = 0;
    std::string lobby;
    static void Fields(auto& s, auto&& f) { f(s.request, s.lobby); }
    friend bool operator==(const LobbyJoined&, const LobbyJoined&) = default;
};

struct LobbyLeft {
    static constexpr std::string_view kName = "LobbyLeft";
    /// 0 when the relay took the client out (it joined a room).
    std::uint32_t request = 0;
    static void Fields(auto& s, auto&& f) { f(s.request); }
    friend bool operator==(const LobbyLeft&, const LobbyLeft&) = default;
};

/// Changed rows of the lobby's list; `complete` when the rows are the whole list.
struct RoomList {
    static constexpr std::string_view kName = "RoomList";
    bool complete = false;
    std::vector<RoomListing> rooms;
    static void Fields(auto& s, auto&& f) { f(s.complete, s.rooms); }
    friend bool operator==(const RoomList&, const RoomList&) = default;
};

/// The room as it is now. The relay's buffer (instantiations and buffered calls, in
/// their order) follows as ordinary `Instantiated` and `Called` messages.
struct RoomJoined {
    static constexpr std::string_view kName = "RoomJoined";
    std::uint32_t request = 0;
    std::string name;
    std::string lobby;
    RoomOptions options;
    ActorId self = kRoomActor;
    ActorId master = kRoomActor;
    std::vector<PlayerRecord> players;
    Properties properties;
    static void Fields(auto& s, auto&& f) {
        f(s.request, s.name, s.lobby, s.options, s.self, s.master, s.players, s.properties);
    }
    friend bool operator==(const RoomJoined&, const RoomJoined&) = default;
};

struct RoomLeft {
    static constexpr std::string_view kName = "RoomLeft";
    std::uint32_t request = 0;
    static void Fields(auto& s, auto&& f) { f(s.request); }
    friend bool operator==(const RoomLeft&, const RoomLeft&) = default;
};

struct PlayerEntered {
    static constexpr std::string_view kName = "PlayerEntered";
    PlayerRecord player;
    static void Fields(auto& s, auto&& f) { f(s.player); }
    friend bool operator==(const PlayerEntered&, const PlayerEntered&) = default;
};

/// `master` is the master after the departure; `removedViews` are the departed player's
/// objects, already gone from the relay's buffer together with its buffered calls.
struct PlayerLeft {
    static constexpr std::string_view kName = "PlayerLeft";
    ActorId actor = kRoomActor;
    ActorId master = kRoomActor;
    std::vector<ViewId> removedViews;
    static void Fields(auto& s, auto&& f) { f(s.actor, s.master, s.removedViews); }
    friend bool operator==(const PlayerLeft&, const PlayerLeft&) = default;
};

struct RoomPropertiesChanged {
    static constexpr std::string_view kName = "RoomPropertiesChanged";
    ActorId writer = kRoomActor;
    Properties properties;
    static void Fields(auto& s, auto&& f) { f(s.writer, s.properties); }
    friend bool operator==(const RoomPropertiesChanged&, const RoomPropertiesChanged&) = default;
};

struct PlayerPropertiesChanged {
    static constexpr std::string_view kName = "PlayerPropertiesChanged";
    ActorId actor = kRoomActor;
    Properties properties;
    static void Fields(auto& s, auto&& f) { f(s.actor, s.properties); }
    friend bool operator==(const PlayerPropertiesChanged&, const PlayerPropertiesChanged&) = default;
};

struct RoomStateChanged {
    static constexpr std::string_view kName = "RoomStateChanged";
    bool open = true;
    bool visible = true;
    static void Fields(auto& s, auto&& f) { f(s.open, s.visible); }
    friend bool operator==(const RoomStateChanged&, const RoomStateChanged&) = default;
};

struct Instantiated {
    static constexpr std::string_view kName = "Instantiated";
    ViewRecord view;
    static void Fields(auto& s, auto&& f) { f(s.view); }
    friend bool operator==(const Instantiated&, const Instantiated&) = default;
};

struct Destroyed {
    static constexpr std::string_view kName = "Destroyed";
    ViewId view = kNoView;
    static void Fields(auto& s, auto&& f) { f(s.view); }
    friend bool operator==(const Destroyed&, const Destroyed&) = default;
};

struct Called {
    static constexpr std::string_view kName = "Called";
    ViewId view = kNoView;
    ActorId sender = kRoomActor;
    std::string method;
    std::vector<base::Value> arguments;
    static void Fields(auto& s, auto&& f) { f(s.view, s.sender, s.method, s.arguments); }
    friend bool operator==(const Called&, const Called&) = default;
};

struct OwnerChanged {
    static constexpr std::string_view kName = "OwnerChanged";
    ViewId view = kNoView;
    ActorId owner = kRoomActor;
    static void Fields(auto& s, auto&& f) { f(s.view, s.owner); }
    friend bool operator==(const OwnerChanged&, const OwnerChanged&) = default;
};

struct Streamed {
    static constexpr std::string_view kName = "Streamed";
    ViewId view = kNoView;
    float value = 0;
    static void Fields(auto& s, auto&& f) { f(s.view, s.value); }
    friend bool operator==(const Streamed&, const Streamed&) = default;
};

using RelayMessage = std::variant<Welcome, Failed, LobbyJoined, LobbyLeft, RoomList, RoomJoined, RoomLeft,
                                  PlayerEntered, PlayerLeft, RoomPropertiesChanged, PlayerPropertiesChanged,
                                  RoomStateChanged, Instantiated, Destroyed, Called, OwnerChanged, Streamed>;

/// The message's name, for logs and errors.
std::string_view MessageName(const ClientMessage& message);
std::string_view MessageName(const RelayMessage& message);

}  // namespace wire
