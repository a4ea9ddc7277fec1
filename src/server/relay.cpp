/*
 * Decides what connected clients may do to rooms and lobbies, and tells the others what changed.
 * Bytes go from Receive through the decoder to Handle, which picks the On overload for the message
 * type; that overload either answers with Fail or changes the state and sends the news. A
 * connection must pass Hello before its other messages count. Connections point to their room and
 * lobby by name, while rooms and lobbies point back by connection id, so entering, leaving and
 * dropping must update both sides.
 */
#include "server/relay.h"

#include <fmt/format.h>

#include <cmath>

#include "services/wire/codec.h"

namespace server {

using wire::ErrorCode;

Relay::Relay(base::Log& log, RelayLimits limits) : log_(log), limits_(limits) {}

// Ids come from a rising counter, so the id of a dropped connection does not pass to the next one.
ConnectionId Relay::Accept(Sender send) {
    const ConnectionId id = nextConnection_++;
    connections_[id].send = std::move(send);
    return id;
}

void Relay::Receive(ConnectionId connection, std::span<const std::uint8_t> bytes) {
    // Bytes that arrive after Drop are ignored, because there is no sender left to answer through.
    if (!connections_.contains(connection))
        return;
    auto decoded = wire::DecodeClientMessage(bytes);
    if (!decoded) {
        // A message that cannot be decoded has no request number to quote, so the failure carries
        // 0. The connection stays and may send again.
        Fail(connection, 0, ErrorCode::Malformed, decoded.error);
        return;
    }
    Handle(connection, *decoded.message);
}

// Dispatches one decoded message. The handler gets a reference into connections_, so a sender
// callback must not call Drop for that connection while the handler runs.
void Relay::Handle(ConnectionId connection, const wire::ClientMessage& message) {
    auto it = connections_.find(connection);
    if (it == connections_.end())
        return;
    Connection& c = it->second;
    // Hello passes even on a greeted connection; its own handler then refuses the repeat with
    // AlreadyConnected.
    const bool greeting = std::holds_alternative<wire::Hello>(message);
    if (!greeting && !c.greeted) {
        // This generic lambda compiles only while every client message type has a request field.
        const std::uint32_t request = std::visit([](const auto& m) { return m.request; }, message);
        Fail(connection, request, ErrorCode::NotConnected,
             fmt::format("{} before Hello", wire::MessageName(message)));
        return;
    }
    std::visit([&](const auto& m) { On(connection, c, m); }, message);
}

// Forgets a connection that is gone. The room is left first, while the record still holds the room
// name and actor number that RemoveFromRoom needs. No LobbyLeft is sent, unlike in
// LeaveLobbyQuietly.
void Relay::Drop(ConnectionId connection) {
    auto it = connections_.find(connection);
    if (it == connections_.end())
        return;
    Connection& c = it->second;
    RemoveFromRoom(connection, c);
    if (c.lobby) {
        auto lobby = lobbies_.find(*c.lobby);
        // The comma operator erases the id first and then tests the set, so a lobby disappears
        // with its last watcher.
        if (lobby != lobbies_.end() && (lobby->second.erase(connection), lobby->second.empty()))
            lobbies_.erase(lobby);
    }
    connections_.erase(it);
}

const Room* Relay::FindRoom(std::string_view name) const {
    auto it = rooms_.find(name);
    return it == rooms_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- greeting and lobbies

void Relay::On(ConnectionId id, Connection& c, const wire::Hello& m) {
    // A refused Hello leaves greeted unset, so the client can try again. Once accepted, the
    // nickname and user id stay fixed for the connection, and EnterRoom hands them to each room it
    // joins.
    if (c.greeted)
        return Fail(id, m.request, ErrorCode::AlreadyConnected, "Hello: already greeted");
    if (m.protocol != wire::kProtocolVersion)
        return Fail(id, m.request, ErrorCode::BadProtocol,
                    fmt::format("Hello: protocol {} is not {}", m.protocol, wire::kProtocolVersion));
    if (auto bad = CheckName("nickname", m.nickname, true))
        return Fail(id, m.request, ErrorCode::BadValue, "Hello: " + *bad);
    if (auto bad = CheckName("user id", m.userId, true))
        return Fail(id, m.request, ErrorCode::BadValue, "Hello: " + *bad);
    c.greeted = true;
    c.nickname = m.nickname;
    c.userId = m.userId;
    Send(id, wire::Welcome{m.request, wire::kProtocolVersion});
}

void Relay::On(ConnectionId id, Connection& c, const wire::JoinLobby& m) {
    // A connection is in a room or in a lobby but not in both: this refuses the lobby to someone
    // in a room, and EnterRoom leaves the lobby on the way in.
    if (!c.room.empty())
        return Fail(id, m.request, ErrorCode::AlreadyInRoom, "JoinLobby: in a room");
    if (auto bad = CheckName("lobby name", m.lobby, true))
        return Fail(id, m.request, ErrorCode::BadValue, "JoinLobby: " + *bad);
    // Changing lobbies sends LobbyLeft with request 0 before LobbyJoined. Joining the same lobby
    // again takes the same path and so yields a fresh full list.
    if (c.lobby)
        LeaveLobbyQuietly(id, c, 0);
    c.lobby = m.lobby;
    lobbies_[m.lobby].insert(id);
    Send(id, wire::LobbyJoined{m.request, m.lobby});
    wire::RoomList list;
    // Marks the list as the whole lobby, in contrast to the one-room updates of PublishListing.
    // Rooms that are closed or hidden are left out.
    list.complete = true;
    for (const auto& [name, room] : rooms_)
        if (room->Lobby() == m.lobby && room->Options().open && room->Options().visible)
            list.rooms.push_back(room->Listing());
    Send(id, list);
}

void Relay::On(ConnectionId id, Connection& c, const wire::LeaveLobby& m) {
    if (!c.lobby)
        return Fail(id, m.request, ErrorCode::NotInRoom, "LeaveLobby: not in a lobby");
    LeaveLobbyQuietly(id, c, m.request);
}

// Takes the connection out of its lobby, if it has one, and does tell the client. The request is
// the client's own number for LeaveLobby, or 0 when the leaving is a side effect of JoinLobby or
// EnterRoom.
void Relay::LeaveLobbyQuietly(ConnectionId id, Connection& c, std::uint32_t request) {
    if (!c.lobby)
        return;
    lobbies_[*c.lobby].erase(id);
    if (lobbies_[*c.lobby].empty())
        lobbies_.erase(*c.lobby);
    // Reset comes last because the lines above still use the name as the key into lobbies_.
    c.lobby.reset();
    Send(id, wire::LobbyLeft{request});
}

// ---------------------------------------------------------------- rooms

void Relay::On(ConnectionId id, Connection& c, const wire::CreateRoom& m) {
    if (!c.room.empty())
        return Fail(id, m.request, ErrorCode::AlreadyInRoom, "CreateRoom: already in a room");
    // An empty c.room means "not in a room", so no room may have an empty name. A lobby name may
    // be empty, because c.lobby is an optional and needs no such marker.
    if (auto bad = CheckName("room name", m.name, false))
        return Fail(id, m.request, ErrorCode::BadValue, "CreateRoom: " + *bad);
    if (auto bad = CheckName("lobby name", m.lobby, true))
        return Fail(id, m.request, ErrorCode::BadValue, "CreateRoom: " + *bad);
    // Room names are unique across the whole relay, not per lobby, since JoinRoom looks a room up
    // by name alone.
    if (rooms_.contains(m.name))
        return Fail(id, m.request, ErrorCode::RoomExists,
                    fmt::format("CreateRoom: room \"{}\" exists", m.name));
    if (rooms_.size() >= limits_.maxRooms)
        return Fail(id, m.request, ErrorCode::LimitReached, "CreateRoom: the relay holds its most rooms");
    if (m.options.maxPlayers < 0)
        return Fail(id, m.request, ErrorCode::BadValue, "CreateRoom: negative player limit");
    if (m.options.lobbyKeys.size() > limits_.maxProperties)
        return Fail(id, m.request, ErrorCode::LimitReached, "CreateRoom: too many lobby keys");
    for (const std::string& key : m.options.lobbyKeys)
        if (key.empty() || key.size() > limits_.maxKeyBytes)
            return Fail(id, m.request, ErrorCode::BadValue, "CreateRoom: a lobby key is empty or too long");
    // The table is empty because the room does not exist yet, so the property limit applies to the
    // given properties alone.
    if (auto bad = CheckProperties({}, m.properties))
        return Fail(id, m.request, ErrorCode::BadValue, "CreateRoom: " + *bad);
    auto room = std::make_unique<Room>(m.name, m.lobby, m.options, m.properties);
    // The map owns the room through a unique_ptr, so this reference stays good when other rooms
    // are added or removed.
    Room& placed = *rooms_.emplace(m.name, std::move(room)).first->second;
    log_.Infof("relay: room \"{}\" created by connection {}", m.name, id);
    EnterRoom(id, c, placed, m.request);
}

void Relay::On(ConnectionId id, Connection& c, const wire::JoinRoom& m) {
    if (!c.room.empty())
        return Fail(id, m.request, ErrorCode::AlreadyInRoom, "JoinRoom: already in a room");
    auto it = rooms_.find(m.name);
    if (it == rooms_.end())
        return Fail(id, m.request, ErrorCode::RoomNotFound, fmt::format("JoinRoom: no room \"{}\"", m.name));
    Room& room = *it->second;
    if (!room.Options().open)
        return Fail(id, m.request, ErrorCode::RoomClosed,
                    fmt::format("JoinRoom: room \"{}\" is closed", m.name));
    if (room.IsFull())
        return Fail(id, m.request, ErrorCode::RoomFull, fmt::format("JoinRoom: room \"{}\" is full", m.name));
    // A room with free places can still have run out of actor numbers, so this is tested apart
    // from IsFull.
    if (!room.HasActorNumbers())
        return Fail(id, m.request, ErrorCode::LimitReached, "JoinRoom: the room has no player numbers left");
    EnterRoom(id, c, room, m.request);
}

// Puts a connection that passed the checks of CreateRoom or JoinRoom into the room and brings it
// up to date. The order matters to the client: first RoomJoined with players and properties, then
// scene objects, then the buffered history. Only then do the others hear of the newcomer.
void Relay::EnterRoom(ConnectionId id, Connection& c, Room& room, std::uint32_t request) {
    // Leaving the lobby first also keeps the newcomer from receiving the listing update that its
    // own entry causes.
    LeaveLobbyQuietly(id, c, 0);
    const Member& member = room.Join(id, c.nickname, c.userId);
    c.room = room.Name();
    c.actor = member.record.actor;

    wire::RoomJoined joined;
    joined.request = request;
    joined.name = room.Name();
    joined.lobby = room.Lobby();
    joined.options = room.Options();
    joined.self = c.actor;
    joined.master = room.Master();
    // Join has already run, so the list includes the newcomer itself; PlayerEntered below
    // therefore skips it.
    for (const Member& m : room.Members())
        joined.players.push_back(m.record);
    joined.properties = room.Properties();
    Send(id, joined);
    // Scene objects are not created; who has them and their values are all there is to tell.
    for (const auto& [view, record] : room.SceneViews()) {
        // A scene object belongs to the room unless told otherwise, so only a different owner is
        // worth a message.
        if (record.owner != wire::kRoomActor)
            Send(id, wire::OwnerChanged{view, record.owner});
        if (record.stream)
            Send(id, wire::Streamed{view, *record.stream});
    }
    for (const BufferedEntry& entry : room.Buffer()) {
        // The buffer mixes calls and object creations, and replaying it in order lets a call find
        // the object made before it. An entry without a call stands for a creation. Its record is
        // read from Views now rather than kept in the entry, and an entry whose view is not found
        // is skipped.
        if (entry.call) {
            Send(id, *entry.call);
        } else if (const auto it = room.Views().find(entry.view); it != room.Views().end()) {
            Send(id, wire::Instantiated{it->second});
        }
    }
    Broadcast(room, wire::PlayerEntered{room.FindMember(c.actor)->record}, id);
    PublishListing(room);
}

void Relay::On(ConnectionId id, Connection& c, const wire::LeaveRoom& m) {
    if (c.room.empty())
        return Fail(id, m.request, ErrorCode::NotInRoom, "LeaveRoom: not in a room");
    // The room is left before the answer, so the leaver gets RoomLeft but not the PlayerLeft that
    // goes to the remaining members.
    RemoveFromRoom(id, c);
    Send(id, wire::RoomLeft{m.request});
}

// Shared by LeaveRoom and Drop; does nothing for a connection without a room. It clears the
// connection's side and the room's side together, then either closes the empty room or tells those
// who stay.
void Relay::RemoveFromRoom(ConnectionId id, Connection& c) {
    (void)id;
    Room* room = RoomOf(c);
    if (!room)
        return;
    // Copied because c.actor is reset before Leave and the broadcast need the number.
    const wire::ActorId actor = c.actor;
    c.room.clear();
    c.actor = wire::kRoomActor;
    Departure departure = room->Leave(actor);
    if (room->Members().empty()) {
        log_.Infof("relay: room \"{}\" closed, its last player left", room->Name());
        // The removal must be published before the erase, since the listing is built from the room
        // itself.
        PublishListing(*room, true);
        // A copy, because erasing by a reference to the room's own name would use a string that is
        // destroyed along with the room.
        const std::string name = room->Name();
        rooms_.erase(name);
        return;
    }
    // One message carries the departure, the master after it and the views removed with it, so
    // clients can apply all three together.
    Broadcast(*room, wire::PlayerLeft{actor, departure.master, std::move(departure.removedViews)});
    PublishListing(*room);
}

void Relay::On(ConnectionId id, Connection& c, const wire::SetRoomProperties& m) {
    Room* room = RoomOf(c);
    if (!room)
        return Fail(id, m.request, ErrorCode::NotInRoom, "SetRoomProperties: not in a room");
    // The changes are judged against the present table, because the limit applies to the merged
    // result.
    if (auto bad = CheckProperties(room->Properties(), m.properties))
        return Fail(id, m.request, ErrorCode::BadValue, "SetRoomProperties: " + *bad);
    room->SetProperties(m.properties);
    // The sender is not excepted here: it hears of its own change like the other members.
    Broadcast(*room, wire::RoomPropertiesChanged{c.actor, m.properties});
    // The lobby is told only when a changed key is one of the room's lobby keys. The loop stops at
    // the first match, so a message that changes three such keys still publishes one listing.
    for (const std::string& key : room->Options().lobbyKeys) {
        if (m.properties.contains(key)) {
            PublishListing(*room);
            break;
        }
    }
}

void Relay::On(ConnectionId id, Connection& c, const wire::SetPlayerProperties& m) {
    Room* room = RoomOf(c);
    if (!room)
        return Fail(id, m.request, ErrorCode::NotInRoom, "SetPlayerProperties: not in a room");
    // Players may write only their own properties; the actor number in the message is compared
    // with the one the relay gave out.
    if (m.actor != c.actor)
        return Fail(id, m.request, ErrorCode::NotAllowed,
                    fmt::format("SetPlayerProperties: player {} may not write player {}", c.actor, m.actor));
    // FindMember is used without a null test because c.room, c.actor and the room's member list
    // change together in EnterRoom and RemoveFromRoom.
    if (auto bad = CheckProperties(room->FindMember(c.actor)->record.properties, m.properties))
        return Fail(id, m.request, ErrorCode::BadValue, "SetPlayerProperties: " + *bad);
    room->SetPlayerProperties(c.actor, m.properties);
    Broadcast(*room, wire::PlayerPropertiesChanged{c.actor, m.properties});
}

void Relay::On(ConnectionId id, Connection& c, const wire::SetRoomState& m) {
    Room* room = RoomOf(c);
    if (!room)
        return Fail(id, m.request, ErrorCode::NotInRoom, "SetRoomState: not in a room");
    // Read before SetState overwrites it. A room going from open and visible to closed must still
    // be published so that lobbies learn of it, while one that was unlisted and stays so causes no
    // update.
    const bool wasListed = room->Options().open && room->Options().visible;
    room->SetState(m.open, m.visible);
    Broadcast(*room, wire::RoomStateChanged{m.open, m.visible});
    if (wasListed || (m.open && m.visible))
        PublishListing(*room);
}

// ---------------------------------------------------------------- objects and calls

void Relay::On(ConnectionId id, Connection& c, const wire::Instantiate& m) {
    Room* room = RoomOf(c);
    if (!room)
        return Fail(id, m.request, ErrorCode::NotInRoom, "Instantiate: not in a room");
    const wire::ViewRecord& v = m.view;
    // View ids come in blocks of kViewsPerActor, one block per player, so clients can choose ids
    // without asking the relay and without clashing. Zero, negative ids and multiples of
    // kViewsPerActor are refused as well.
    if (v.view <= 0 || wire::ActorOfView(v.view) != c.actor || v.view % wire::kViewsPerActor == 0)
        return Fail(id, m.request, ErrorCode::NotAllowed,
                    fmt::format("Instantiate: view {} is not in the block of player {}", v.view, c.actor));
    if (room->Views().contains(v.view))
        return Fail(id, m.request, ErrorCode::BadValue, fmt::format("Instantiate: view {} exists", v.view));
    // A player creates objects for itself; only the master may also create them for the room.
    if (v.owner != c.actor && !(v.owner == wire::kRoomActor && c.actor == room->Master()))
        return Fail(id, m.request, ErrorCode::NotAllowed,
                    fmt::format("Instantiate: player {} may not create view {} for owner {}", c.actor, v.view,
                                v.owner));
    if (auto bad = CheckName("template name", v.templateName, false))
        return Fail(id, m.request, ErrorCode::BadValue, "Instantiate: " + *bad);
    // Once false, the flag stays false through all the numbers, so a single NaN or infinity in
    // position, rotation or stream refuses the object.
    bool finite = true;
    for (float f : v.position)
        finite = finite && std::isfinite(f);
    for (float f : v.rotation)
        finite = finite && std::isfinite(f);
    if (v.stream)
        finite = finite && std::isfinite(*v.stream);
    if (!finite)
        return Fail(id, m.request, ErrorCode::BadValue,
                    fmt::format("Instantiate: view {}: a non-finite number", v.view));
    // Both limits are tested because an object takes a place among the views and its creation is
    // also replayed from the buffer.
    if (room->Views().size() >= limits_.maxViews || room->Buffer().size() >= limits_.maxBuffered)
        return Fail(id, m.request, ErrorCode::LimitReached, "Instantiate: the room holds its most objects");
    wire::ViewRecord record = v;
    // The creator is set from the connection, whatever the message said.
    record.creator = c.actor;
    room->AddView(record);
    Broadcast(*room, wire::Instantiated{std::move(record)}, id);
}

void Relay::On(ConnectionId id, Connection& c, const wire::Destroy& m) {
    Room* room = RoomOf(c);
    if (!room)
        return Fail(id, m.request, ErrorCode::NotInRoom, "Destroy: not in a room");
    wire::ViewRecord* view = room->FindView(m.view);
    if (!view)
        return Fail(id, m.request, ErrorCode::UnknownView, fmt::format("Destroy: no view {}", m.view));
    if (!room->MayActFor(c.actor, *view))
        return Fail(id, m.request, ErrorCode::NotAllowed,
                    fmt::format("Destroy: player {} may not destroy view {}", c.actor, m.view));
    // The view pointer must not be used after this, so the broadcast takes the id from the
    // message.
    room->RemoveView(m.view);
    Broadcast(*room, wire::Destroyed{m.view}, id);
}

void Relay::On(ConnectionId id, Connection& c, const wire::Call& m) {
    Room* room = RoomOf(c);
    if (!room)
        return Fail(id, m.request, ErrorCode::NotInRoom, "Call: not in a room");
    // A scene view may be called without a record in the relay, and the call does not create one.
    if (!room->FindView(m.view) && !wire::IsSceneView(m.view))
        return Fail(id, m.request, ErrorCode::UnknownView,
                    fmt::format("Call \"{}\": no view {}", m.method, m.view));
    if (auto bad = CheckName("call name", m.method, false))
        return Fail(id, m.request, ErrorCode::BadValue, "Call: " + *bad);
    if (m.arguments.size() > limits_.maxArguments)
        return Fail(id, m.request, ErrorCode::LimitReached,
                    fmt::format("Call \"{}\": too many arguments", m.method));
    for (const base::Value& a : m.arguments) {
        // Unlike CheckProperties, this also refuses a value of no type.
        if (std::holds_alternative<std::monostate>(a) || !base::IsFinite(a))
            return Fail(id, m.request, ErrorCode::BadValue,
                        fmt::format("Call \"{}\" on view {}: an argument is {}", m.method, m.view,
                                    std::holds_alternative<std::monostate>(a) ? "of no type" : "not finite"));
    }
    wire::Called called{m.view, c.actor, m.method, m.arguments};
    if (m.buffered) {
        // The size counted is that of the encoded message a later joiner will receive. With a
        // limit of 1000 bytes and 900 in use, a call of 100 bytes fits and one of 101 is refused.
        // A refused call is not broadcast either.
        const std::size_t bytes = wire::Encode(called).size();
        if (room->Buffer().size() >= limits_.maxBuffered ||
            room->BufferedBytes() + bytes > limits_.maxBufferedBytes)
            return Fail(id, m.request, ErrorCode::LimitReached,
                        fmt::format("Call \"{}\": the room's buffer is full", m.method));
        room->BufferCall(called, bytes);
    }
    // The sender ran a call for all already.
    Broadcast(*room, called, id);
}

void Relay::On(ConnectionId id, Connection& c, const wire::TransferOwnership& m) {
    Room* room = RoomOf(c);
    if (!room)
        return Fail(id, m.request, ErrorCode::NotInRoom, "TransferOwnership: not in a room");
    // A scene view gets its record on the first transfer or stream that names it, because the
    // relay is not told of scene objects beforehand.
    wire::ViewRecord* view = FindOrAddSceneView(*room, m.view);
    if (!view)
        return Fail(id, m.request, ErrorCode::UnknownView,
                    fmt::format("TransferOwnership: no view {}", m.view));
    // Permission is tested before the new owner, who must be the room itself or a player who is in
    // it now.
    std::optional<std::string> refusal;
    if (!room->MayActFor(c.actor, *view))
        refusal = fmt::format("TransferOwnership: player {} may not give away view {}", c.actor, m.view);
    else if (m.owner != wire::kRoomActor && !room->FindMember(m.owner))
        refusal = fmt::format("TransferOwnership: no player {} in the room", m.owner);
    if (refusal) {
        Fail(id, m.request, ErrorCode::NotAllowed, *refusal);
        // The sender changed its copy already: give it the relay's owner back.
        Send(id, wire::OwnerChanged{m.view, view->owner});
        return;
    }
    view->owner = m.owner;
    // This goes to the sender too. Messages are handled one at a time, so when two transfers
    // compete, all members see the owners in the same order and end on the same one.
    Broadcast(*room, wire::OwnerChanged{m.view, m.owner});
}

void Relay::On(ConnectionId id, Connection& c, const wire::Stream& m) {
    Room* room = RoomOf(c);
    if (!room)
        return Fail(id, m.request, ErrorCode::NotInRoom, "Stream: not in a room");
    wire::ViewRecord* view = FindOrAddSceneView(*room, m.view);
    if (!view)
        return Fail(id, m.request, ErrorCode::UnknownView, fmt::format("Stream: no view {}", m.view));
    if (!room->MayActFor(c.actor, *view))
        return Fail(id, m.request, ErrorCode::NotAllowed,
                    fmt::format("Stream: player {} may not write view {}", c.actor, m.view));
    if (!std::isfinite(m.value))
        return Fail(id, m.request, ErrorCode::BadValue,
                    fmt::format("Stream: view {}: a non-finite value", m.view));
    // Only the latest value is kept, and EnterRoom passes it on to later joiners. Repeated streams
    // therefore do not fill the buffer.
    view->stream = m.value;
    Broadcast(*room, wire::Streamed{m.view, m.value}, id);
}

// ---------------------------------------------------------------- helpers

void Relay::Send(ConnectionId id, const wire::RelayMessage& message) {
    auto it = connections_.find(id);
    if (it != connections_.end() && it->second.send)
        it->second.send(wire::Encode(message));
}

void Relay::Fail(ConnectionId id, std::uint32_t request, ErrorCode code, std::string text) {
    // The text is logged before the next line moves it into the message.
    log_.Infof("relay: connection {}: refused: {}", id, text);
    Send(id, wire::Failed{request, code, std::move(text)});
}

void Relay::Broadcast(const Room& room, const wire::RelayMessage& message, ConnectionId except) {
    // Encoded once and sent as the same bytes to each member, so the cost of encoding does not
    // grow with the room.
    const wire::Bytes bytes = wire::Encode(message);
    for (const Member& m : room.Members()) {
        if (m.connection == except)
            continue;
        auto it = connections_.find(m.connection);
        if (it != connections_.end() && it->second.send)
            it->second.send(bytes);
    }
}

// Sends one room's listing to the watchers of its lobby, and does nothing when there are none. It
// does not test the open and visible flags, which lets SetRoomState announce a room that has just
// closed.
void Relay::PublishListing(const Room& room, bool removed) {
    auto lobby = lobbies_.find(room.Lobby());
    if (lobby == lobbies_.end() || lobby->second.empty())
        return;
    wire::RoomList list;
    list.rooms.push_back(room.Listing());
    list.rooms.back().removed = removed;
    const wire::Bytes bytes = wire::Encode(list);
    for (ConnectionId id : lobby->second) {
        auto it = connections_.find(id);
        if (it != connections_.end() && it->second.send)
            it->second.send(bytes);
    }
}

// Finds the record of a created object or a scene object, adding the latter when it is new. Null
// means the id is neither, or the room already holds its most scene records.
wire::ViewRecord* Relay::FindOrAddSceneView(Room& room, wire::ViewId view) {
    if (wire::ViewRecord* made = room.FindView(view))
        return made;
    if (!wire::IsSceneView(view))
        return nullptr;
    // The limit stops only new records: with maxViews reached, a scene view already on record is
    // still found.
    if (!room.SceneViews().contains(view) && room.SceneViews().size() >= limits_.maxViews)
        return nullptr;
    return &room.SceneView(view);
}

Room* Relay::RoomOf(const Connection& c) {
    if (c.room.empty())
        return nullptr;
    auto it = rooms_.find(c.room);
    return it == rooms_.end() ? nullptr : it->second.get();
}

// Answers with the sentence that refuses the changes, or nothing when they may be applied. It
// changes nothing itself, so callers apply the changes afterwards.
std::optional<std::string> Relay::CheckProperties(const wire::Properties& table,
                                                  const wire::Properties& changes) const {
    for (const auto& [key, value] : changes) {
        // The key is cut to 80 bytes in the sentence, so an overlong key does not swell the log
        // and the answer.
        if (key.empty() || key.size() > limits_.maxKeyBytes)
            return fmt::format("property key \"{}\" is empty or longer than {} bytes", key.substr(0, 80),
                               limits_.maxKeyBytes);
        if (!base::IsFinite(value))
            return fmt::format("property \"{}\" holds a non-finite number", key);
    }
    // Exactly maxProperties is still allowed; one more is refused.
    if (Room::SizeAfter(table, changes) > limits_.maxProperties)
        return fmt::format("more than {} properties", limits_.maxProperties);
    return std::nullopt;
}

std::optional<std::string> Relay::CheckName(std::string_view what, std::string_view name,
                                            bool mayBeEmpty) const {
    if (name.empty() && !mayBeEmpty)
        return fmt::format("the {} is empty", what);
    // The length is in bytes, not characters: in UTF-8 a name of ten two-byte letters counts as
    // 20.
    if (name.size() > limits_.maxNameBytes)
        return fmt::format("the {} is longer than {} bytes", what, limits_.maxNameBytes);
    return std::nullopt;
}

}  // namespace server
