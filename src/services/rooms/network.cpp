/*
 * Keeps this client's picture of the connection, lobby, room and players, and turns public calls
 * into numbered messages for the relay. A request takes a number, then is either refused into the
 * request queue or added there and posted; its answer comes back through `BeginFrame`,
 * `OnTransportEvent` and `Deliver` to the `Handle` for its type, which updates the state,
 * completes the request and raises events. Writes of properties and room state change the local
 * copy first and are posted after, with no callback. Offline, the same messages go to
 * `AnswerOffline` instead of the transport. Deferred work, polling, the connect timeout and the
 * flushing of callbacks all hang on `BeginFrame` being called each frame.
 */
#include "services/rooms/network.h"

#include <fmt/format.h>
#include <algorithm>

#include "services/wire/codec.h"
#include "stage/world/scenes.h"

namespace services {

using wire::ErrorCode;

Network::Network(stage::Stage& stage) : stage_(stage), log_(stage.Log()), requests_(stage.Log()) {
    stage::Scenes& scenes = stage_.GetScenes();
    // Before the scene wakes: its objects may move elsewhere while they wake, and their
    // other components see the id when they do.
    sceneRead_ = scenes.OnSceneRead.Add([this](stage::Scene& scene) { TakeSceneViews(scene); });
    sceneUnloaded_ = scenes.OnSceneUnloaded.Add([this](stage::Scene& scene) { ForgetSceneViews(scene); });
    // Scenes read before this module existed raised their event with no handler here, so their
    // views are taken by hand.
    for (stage::Scene* scene : scenes.Loaded())
        TakeSceneViews(*scene);
}

// Both handlers capture `this`, so they must be removed here; a later scene event would otherwise
// call into a destroyed module.
Network::~Network() {
    stage::Scenes& scenes = stage_.GetScenes();
    scenes.OnSceneRead.Remove(sceneRead_);
    scenes.OnSceneUnloaded.Remove(sceneUnloaded_);
    if (transport_)
        transport_->Close();
}

// Takes ownership of the transport either way: one refused here is destroyed with the parameter.
// Null is accepted, and `Connect` then refuses unless offline mode is on.
void Network::SetTransport(std::unique_ptr<wire::Transport> transport) {
    if (state_ != ConnectionState::Disconnected) {
        log_.Error("network: the transport cannot change while connected");
        return;
    }
    transport_ = std::move(transport);
}

// Fixed for the length of a connection because `Post`, `Connect` and `BeginFrame` each choose
// their route by this flag; a change midway would leave requests waiting on the other route.
void Network::SetOfflineMode(bool offline) {
    if (state_ != ConnectionState::Disconnected) {
        log_.Error("network: offline mode cannot change while connected");
        return;
    }
    offline_ = offline;
}

// ---------------------------------------------------------------- requests

void Network::Refuse(std::uint32_t request, std::string what, RequestCallback done, ErrorCode code,
                     std::string error) {
    // A refusal takes the same queue as an answered request, stamped with the current frame, so
    // the caller's callback does not run inside the call that was refused.
    requests_.AddFailed(request, std::move(what), std::move(done), frame_,
                        RequestResult::Failure(code, std::move(error)));
}

// The stamp keeps the work out of the current frame: queued while `frame_` is 7, it runs in the
// `BeginFrame` that raises `frame_` to 8. `Lost` throws away whatever is still queued.
void Network::Later(std::function<void()> run) {
    deferred_.push_back(Deferred{frame_, std::move(run)});
}

// Without a transport or a connection the message is dropped silently, so request methods check
// the state before adding to the queue; a request whose message was dropped would get no answer.
void Network::Post(wire::ClientMessage message) {
    if (offline_) {
        AnswerOffline(message);
        return;
    }
    if (transport_ && state_ != ConnectionState::Disconnected)
        transport_->Send(wire::Encode(message));
}

// Online this only opens the transport; the greeting goes out on the Opened event, under the
// number kept in `helloRequest_`. Offline the greeting is answered locally from here.
void Network::Connect(ConnectSettings settings, RequestCallback done) {
    const std::uint32_t request = NextRequest();
    if (state_ != ConnectionState::Disconnected)
        return Refuse(request, "Connect", std::move(done), ErrorCode::AlreadyConnected, "already connected");
    if (!offline_ && !transport_)
        return Refuse(request, "Connect", std::move(done), ErrorCode::NotConnected,
                      "no transport to the relay");
    settings_ = std::move(settings);
    // State and request must be in place before the greeting can be answered: `Handle(Welcome)`
    // ignores a welcome in any state but Connecting, and completing needs the queued request.
    state_ = ConnectionState::Connecting;
    helloRequest_ = request;
    connectStarted_ = stage_.GetClock().UnscaledTime();
    requests_.Add(request, "Connect", std::move(done), frame_);
    if (offline_)
        AnswerOffline(wire::Hello{request, wire::kProtocolVersion, settings_.nickname, settings_.userId});
    else
        transport_->Open();
}

void Network::Disconnect() {
    if (state_ == ConnectionState::Disconnected)
        return;
    if (transport_)
        transport_->Close();
    Lost("");
}

// Tears the state down at once but tells of it later. It does not close the transport itself;
// callers that end a live connection do so first.
void Network::Lost(const std::string& reason) {
    state_ = ConnectionState::Disconnected;
    helloRequest_ = 0;
    // Must come before the `Later` below, or the notice of this very disconnection would be
    // cleared too.
    deferred_.clear();
    requests_.FailAll(ErrorCode::NotConnected, reason.empty() ? "disconnected" : "disconnected: " + reason);
    // Read before `ClearRoom` and the lobby's reset, after which both would be false and the leave
    // events would be lost.
    const bool wasInRoom = room_.has_value();
    const bool wasInLobby = lobby_.has_value();
    ClearRoom();
    lobby_.reset();
    roomList_.clear();
    // Told in a later frame, like every other change of connection.
    Later([this, reason, wasInRoom, wasInLobby] {
        if (wasInRoom)
            OnLeftRoom.Raise();
        if (wasInLobby)
            OnLeftLobby.Raise();
        OnDisconnected.Raise(reason);
    });
}

void Network::JoinLobby(std::string lobby, RequestCallback done) {
    const std::uint32_t request = NextRequest();
    if (!IsConnected())
        return Refuse(request, "JoinLobby", std::move(done), ErrorCode::NotConnected, "not connected");
    if (room_)
        return Refuse(request, "JoinLobby", std::move(done), ErrorCode::AlreadyInRoom, "in a room");
    requests_.Add(request, "JoinLobby", std::move(done), frame_);
    Post(wire::JoinLobby{request, std::move(lobby)});
}

void Network::LeaveLobby(RequestCallback done) {
    const std::uint32_t request = NextRequest();
    // `lobby_` stays set until the relay's `LobbyLeft` arrives, so this client still counts as in
    // the lobby while the request is under way.
    if (!lobby_)
        return Refuse(request, "LeaveLobby", std::move(done), ErrorCode::NotInRoom, "not in a lobby");
    requests_.Add(request, "LeaveLobby", std::move(done), frame_);
    Post(wire::LeaveLobby{request});
}

void Network::CreateRoom(std::string name, std::string lobby, wire::RoomOptions options,
                         wire::Properties properties, RequestCallback done) {
    const std::uint32_t request = NextRequest();
    const std::string what = fmt::format("CreateRoom \"{}\"", name);
    // Wrapped before the first check, so local refusals raise `OnCreateRoomFailed` just as the
    // relay's do. The number is compared because another creation may be under way: if request 5
    // is waiting and request 6 is refused for a bad property, the callback of 6 leaves
    // `createRequest_` at 5.
    done = [this, request, done = std::move(done)](const RequestResult& result) {
        if (createRequest_ == request)
            createRequest_ = 0;
        if (!result.ok)
            OnCreateRoomFailed.Raise(result.error);
        if (done)
            done(result);
    };
    if (!IsConnected())
        return Refuse(request, what, std::move(done), ErrorCode::NotConnected, "not connected");
    if (room_)
        return Refuse(request, what, std::move(done), ErrorCode::AlreadyInRoom, "already in a room");
    // One value that is not finite refuses the whole creation; nothing is sent.
    for (const auto& [key, value] : properties)
        if (!base::IsFinite(value))
            return Refuse(request, what, std::move(done), ErrorCode::BadValue,
                          fmt::format("property \"{}\" is not finite", key));
    createRequest_ = request;
    requests_.Add(request, what, std::move(done), frame_);
    Post(wire::CreateRoom{request, std::move(name), std::move(lobby), std::move(options),
                          std::move(properties)});
}

void Network::JoinRoom(std::string name, RequestCallback done) {
    const std::uint32_t request = NextRequest();
    const std::string what = fmt::format("JoinRoom \"{}\"", name);
    if (!IsConnected())
        return Refuse(request, what, std::move(done), ErrorCode::NotConnected, "not connected");
    if (room_)
        return Refuse(request, what, std::move(done), ErrorCode::AlreadyInRoom, "already in a room");
    requests_.Add(request, what, std::move(done), frame_);
    Post(wire::JoinRoom{request, std::move(name)});
}

void Network::LeaveRoom(RequestCallback done) {
    const std::uint32_t request = NextRequest();
    // The room stays until `RoomLeft` is handled, so its properties and players remain readable,
    // and another join is refused, while this request waits.
    if (!room_)
        return Refuse(request, "LeaveRoom", std::move(done), ErrorCode::NotInRoom, "not in a room");
    requests_.Add(request, "LeaveRoom", std::move(done), frame_);
    Post(wire::LeaveRoom{request});
}

// ---------------------------------------------------------------- properties

void Network::SetRoomProperties(wire::Properties changes) {
    if (!room_) {
        log_.Error("network: room properties written outside a room");
        return;
    }
    // All values are checked before the first is written, so a bad one leaves the local copy
    // untouched and nothing goes to the relay.
    for (const auto& [key, value] : changes) {
        if (!base::IsFinite(value)) {
            log_.Errorf("network: room property \"{}\" is not finite; nothing written", key);
            return;
        }
    }
    // With changes of "map" to "ice" and "timer" to `std::monostate`, "map" is set, "timer" is
    // removed and all other keys stay as they were.
    for (const auto& [key, value] : changes) {
        if (std::holds_alternative<std::monostate>(value))
            room_->properties.erase(key);
        else
            room_->properties.insert_or_assign(key, value);
    }
    // The number is not added to the request queue, so nobody waits for it; a refusal by the relay
    // ends as the warning in `Handle(Failed)`. The changes are moved away here, so this must stay
    // last.
    Post(wire::SetRoomProperties{NextRequest(), std::move(changes)});
}

void Network::SetLocalPlayerProperties(wire::Properties changes) {
    // Null outside a room, and also when the local player is not in the room's list.
    RoomPlayer* self = FindPlayerMutable(localActor_);
    if (!room_ || !self) {
        log_.Error("network: player properties written outside a room");
        return;
    }
    for (const auto& [key, value] : changes) {
        if (!base::IsFinite(value)) {
            log_.Errorf("network: player property \"{}\" is not finite; nothing written", key);
            return;
        }
    }
    for (const auto& [key, value] : changes) {
        if (std::holds_alternative<std::monostate>(value))
            self->properties.erase(key);
        else
            self->properties.insert_or_assign(key, value);
    }
    Post(wire::SetPlayerProperties{NextRequest(), localActor_, std::move(changes)});
}

void Network::SetRoomState(bool open, bool visible) {
    if (!room_) {
        log_.Error("network: room state set outside a room");
        return;
    }
    room_->options.open = open;
    room_->options.visible = visible;
    Post(wire::SetRoomState{NextRequest(), open, visible});
}

const RoomPlayer* Network::FindPlayer(wire::ActorId actor) const {
    if (!room_)
        return nullptr;
    for (const RoomPlayer& p : room_->players)
        if (p.actor == actor)
            return &p;
    return nullptr;
}

// Casting const away is well defined because the call is made on a non-const `Network`. The
// pointer lasts only until the player list changes, which is why handlers copy a player before
// raising an event.
RoomPlayer* Network::FindPlayerMutable(wire::ActorId actor) {
    return const_cast<RoomPlayer*>(static_cast<const Network*>(this)->FindPlayer(actor));
}

// ---------------------------------------------------------------- the frame

void Network::BeginFrame() {
    // Raised first, so that work stamped in the previous frame becomes due now.
    ++frame_;
    // Work queued in earlier frames; what it queues waits for the next frame.
    while (!deferred_.empty() && deferred_.front().frame < frame_) {
        // Taken out of the queue before it runs: the work may queue more, or reach `Lost`, which
        // clears the queue.
        Deferred next = std::move(deferred_.front());
        deferred_.pop_front();
        next.run();
    }
    if (transport_ && !offline_ && state_ != ConnectionState::Disconnected) {
        for (wire::TransportEvent& event : transport_->Poll()) {
            OnTransportEvent(event);
            // An event can end the connection, through a close, a refused greeting or a handler
            // that disconnects. The remaining events belong to that dead connection and must not
            // touch the cleared state.
            if (state_ == ConnectionState::Disconnected)
                break;
        }
    }
    // Checked after polling, so a welcome that arrives in this frame still counts. With the
    // default of 10 s, a `Connect` made at 30 s fails in the first frame past 40 s; unscaled time
    // keeps this working while the game is paused.
    if (state_ == ConnectionState::Connecting && !offline_ &&
        stage_.GetClock().UnscaledTime() - connectStarted_ > connectTimeout_) {
        log_.Warningf("network: the relay did not answer within {} s", connectTimeout_);
        if (transport_)
            transport_->Close();
        Lost(fmt::format("the relay did not answer within {} s", connectTimeout_));
    }
    // Catches what no relay message flushed: local refusals, failures from `Lost` and offline
    // answers.
    requests_.Flush(frame_);
    SendStreams();
}

void Network::OnTransportEvent(wire::TransportEvent& event) {
    switch (event.kind) {
        case wire::TransportEvent::Kind::Opened:
            transport_->Send(wire::Encode(
                wire::Hello{helloRequest_, wire::kProtocolVersion, settings_.nickname, settings_.userId}));
            break;
        case wire::TransportEvent::Kind::Closed:
            log_.Warningf("network: connection to the relay closed: {}", event.reason);
            Lost(event.reason.empty() ? "connection closed" : event.reason);
            break;
        case wire::TransportEvent::Kind::Message: {
            auto decoded = wire::DecodeRelayMessage(event.bytes);
            if (!decoded) {
                // Only the unreadable message is lost; the connection stays up and the next event
                // is handled as usual.
                log_.Errorf("network: dropped a message from the relay: {}", decoded.error);
                break;
            }
            Deliver(*decoded.message);
            break;
        }
    }
}

void Network::Deliver(const wire::RelayMessage& message) {
    std::visit([this](const auto& m) { Handle(m); }, message);
    // Flushed after each message rather than once per poll, so callbacks that are due can run
    // before the next message changes the state again.
    requests_.Flush(frame_);
}

// ---------------------------------------------------------------- what the relay says

void Network::Handle(const wire::Welcome& m) {
    // Drops a repeated welcome, or one that comes when no greeting is open.
    if (state_ != ConnectionState::Connecting)
        return;
    state_ = ConnectionState::Connected;
    requests_.Complete(m.request, RequestResult::Success());
    log_.Infof("network: connected as \"{}\"", settings_.nickname);
    OnConnected.Raise();
}

void Network::Handle(const wire::Failed& m) {
    // Zero is excluded because `helloRequest_` is itself 0 when no greeting is open.
    if (m.request != 0 && m.request == helloRequest_ && state_ == ConnectionState::Connecting) {
        // A refused greeting ends the connection: the next Connect starts afresh.
        helloRequest_ = 0;
        state_ = ConnectionState::Disconnected;
        if (transport_)
            transport_->Close();
        // The greeting is completed first so that `Connect` gets the relay's own code and text;
        // `FailAll` would give it the general sentence. `Lost` is not used, so no `OnDisconnected`
        // follows a connection that was never made.
        requests_.Complete(m.request, RequestResult::Failure(m.code, m.message));
        requests_.FailAll(ErrorCode::NotConnected, "the relay refused the connection");
        return;
    }
    if (requests_.Complete(m.request, RequestResult::Failure(m.code, m.message)))
        return;
    log_.Warningf("network: the relay refused a message ({}): {}", wire::ErrorCodeName(m.code), m.message);
}

void Network::Handle(const wire::LobbyJoined& m) {
    lobby_ = m.lobby;
    roomList_.clear();
    requests_.Complete(m.request, RequestResult::Success());
    OnJoinedLobby.Raise();
}

void Network::Handle(const wire::LobbyLeft& m) {
    const bool was = lobby_.has_value();
    lobby_.reset();
    roomList_.clear();
    // Number 0 means this client did not ask to leave, so there is no request to complete.
    if (m.request != 0)
        requests_.Complete(m.request, RequestResult::Success());
    if (was)
        OnLeftLobby.Raise();
}

void Network::Handle(const wire::RoomList& m) {
    if (!lobby_)
        return;
    // A complete list replaces the old one; any other holds only changes to it.
    if (m.complete)
        roomList_.clear();
    // With A and B listed, a partial update holding B as closed and C as open and visible erases B
    // and appends C, leaving A and C. A known room is overwritten in place, which keeps the order;
    // an unlisted row for an unknown room does nothing.
    for (const wire::RoomListing& row : m.rooms) {
        auto it = std::find_if(roomList_.begin(), roomList_.end(),
                               [&row](const wire::RoomListing& r) { return r.name == row.name; });
        const bool listed = row.open && row.visible && !row.removed;
        if (listed && it != roomList_.end())
            *it = row;
        else if (listed)
            roomList_.push_back(row);
        else if (it != roomList_.end())
            roomList_.erase(it);
    }
    OnRoomListUpdated.Raise();
}

void Network::Handle(const wire::RoomJoined& m) {
    RoomInfo room;
    room.name = m.name;
    room.lobby = m.lobby;
    room.options = m.options;
    room.properties = m.properties;
    room.master = m.master;
    for (const wire::PlayerRecord& p : m.players)
        room.players.push_back(RoomPlayer{p.actor, p.nickname, p.userId, p.properties});
    room_ = std::move(room);
    localActor_ = m.self;
    // View slots are numbered afresh in each room.
    nextViewSlot_ = 1;
    ResetSceneViews();
    requests_.Complete(m.request, RequestResult::Success());
    log_.Infof("network: joined room \"{}\" as player {}", m.name, m.self);
    // Relies on `Complete` not having run the callback yet, since the wrapper made in `CreateRoom`
    // sets `createRequest_` to 0 and this test would then fail.
    if (m.request != 0 && m.request == createRequest_) {
        createRequest_ = 0;
        OnCreatedRoom.Raise();
    }
    OnJoinedRoom.Raise();
}

void Network::Handle(const wire::RoomLeft& m) {
    ClearRoom();
    requests_.Complete(m.request, RequestResult::Success());
    OnLeftRoom.Raise();
}

void Network::ClearRoom() {
    // The room's objects belong to the room: they go when this client leaves it.
    // Scene views stay with their scenes, back in the room's hands.
    ResetSceneViews();
    // Gathered and erased first, destroyed after: destroying an object may unregister its view,
    // which would change `views_` during the loop.
    std::vector<base::Ref<NetworkView>> views;
    for (auto it = views_.begin(); it != views_.end();) {
        if (wire::IsSceneView(it->first)) {
            ++it;
            continue;
        }
        views.push_back(it->second);
        it = views_.erase(it);
    }
    for (const base::Ref<NetworkView>& view : views)
        if (NetworkView* v = view.Get())
            stage_.Destroy(v->Owner());
    room_.reset();
    localActor_ = wire::kRoomActor;
}

void Network::Handle(const wire::PlayerEntered& m) {
    if (!room_)
        return;
    room_->players.push_back(
        RoomPlayer{m.player.actor, m.player.nickname, m.player.userId, m.player.properties});
    // A copy, because a handler may change the player list and leave a reference into it dangling.
    const RoomPlayer entered = room_->players.back();
    OnPlayerEntered.Raise(entered);
}

void Network::Handle(const wire::PlayerLeft& m) {
    if (!room_)
        return;
    const wire::ActorId oldMaster = room_->master;
    // Set before anything is destroyed or raised, so code run from here on already sees the new
    // master.
    room_->master = m.master;
    for (wire::ViewId id : m.removedViews) {
        NetworkView* view = FindView(id);
        if (view && !wire::IsSceneView(id)) {
            // Erased at once so that `FindView` no longer returns a view whose object is on its
            // way out.
            views_.erase(id);
            stage_.Destroy(view->Owner());
        }
    }
    // The scene objects the player had go back to the room, as the relay does.
    std::vector<base::Ref<NetworkView>> returned;
    // Collected before `SetOwner` is called, so that nothing it sets off can disturb the walk over
    // `views_`.
    for (const auto& [id, ref] : views_)
        if (const NetworkView* view = ref.Get();
            view && wire::IsSceneView(id) && view->OwnerActor() == m.actor)
            returned.push_back(ref);
    for (const base::Ref<NetworkView>& ref : returned)
        if (NetworkView* view = ref.Get())
            view->SetOwner(wire::kRoomActor);
    RoomPlayer departed;
    auto it = std::find_if(room_->players.begin(), room_->players.end(),
                           [&m](const RoomPlayer& p) { return p.actor == m.actor; });
    if (it != room_->players.end()) {
        // Kept for the event before the entry is erased. For a player not in the list only the
        // actor number is known, and the event is raised with that alone.
        departed = std::move(*it);
        room_->players.erase(it);
    } else {
        departed.actor = m.actor;
    }
    // If master 1 leaves and the message names 2, `OnMasterSwitched` carries player 2 and then
    // `OnPlayerLeft` carries player 1. A new master missing from the list is logged but raises no
    // event.
    if (oldMaster != m.master) {
        log_.Infof("network: master client is now player {}", m.master);
        if (const RoomPlayer* master = FindPlayer(m.master)) {
            const RoomPlayer copy = *master;
            OnMasterSwitched.Raise(copy);
        }
    }
    OnPlayerLeft.Raise(departed);
}

void Network::Handle(const wire::RoomPropertiesChanged& m) {
    if (!room_)
        return;
    // This client's own writes come back here too; applying them again gives the same result, and
    // the event is raised for the writer as well.
    for (const auto& [key, value] : m.properties) {
        if (std::holds_alternative<std::monostate>(value))
            room_->properties.erase(key);
        else
            room_->properties.insert_or_assign(key, value);
    }
    OnRoomPropertiesChanged.Raise(m.properties);
}

void Network::Handle(const wire::PlayerPropertiesChanged& m) {
    RoomPlayer* player = FindPlayerMutable(m.actor);
    // Also covers being outside a room, where no player is found.
    if (!player)
        return;
    for (const auto& [key, value] : m.properties) {
        if (std::holds_alternative<std::monostate>(value))
            player->properties.erase(key);
        else
            player->properties.insert_or_assign(key, value);
    }
    const RoomPlayer copy = *player;
    OnPlayerPropertiesChanged.Raise(copy, m.properties);
}

void Network::Handle(const wire::RoomStateChanged& m) {
    if (!room_)
        return;
    // No event goes with this change; code that cares reads the options from `Room()`.
    room_->options.open = m.open;
    room_->options.visible = m.visible;
}

}  // namespace services
