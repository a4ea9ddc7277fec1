#pragma once
/// The client side of multiplayer on one stage: connection, lobby and room list, the
/// room with its players, master client and properties, and the networked objects.
///
///     auto& net = stage.Get<services::Network>();
///     net.SetTransport(relay.Connect());          // or net.SetOfflineMode(true)
///     net.Connect({"Ann", "user-17"}, [](const RequestResult& r) { ... });
///
/// Requests (connect, lobby, create, join and leave room) each end in exactly one call
/// of their callback, success or error, on this thread, in a later frame, in the order
/// they were made, also at time scale 0. Writes are seen by their writer at once:
/// properties, ownership, instantiations and destroys. Property writes, instantiations,
/// destroys and calls keep their order on the way to the other clients; property and
/// ownership changes also come back through the relay, so all clients end with the
/// relay's order (the later write wins whole).
///
/// When the master client leaves, every remaining client knows the new master before
/// it is told that the player left (`OnMasterSwitched` is raised first). A departed
/// player's objects are destroyed on every client.
///
/// The network views that come with a scene are networked too, without a word to the
/// relay: each takes an id that every client works out alike from the scene's name and
/// the object's place in it (`SceneViewId`), when the scene has been read, before it
/// wakes (or when this module is made, for the scenes loaded before, whose objects are
/// then taken where they are). They are room objects until given away,
/// and take remote calls, owners and streamed values as made ones do; they are neither
/// created nor destroyed over the network, and they are not destroyed with the room:
/// joining or leaving one hands them back to the room. Unloading a scene forgets its
/// views. What arrives for a scene view this client has not loaded yet waits (within
/// a limit) until the scene arrives.
///
/// Offline mode answers every request here: rooms hold the local player alone as
/// master, calls for all run, sends to others go nowhere.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "services/rooms/network_view.h"
#include "services/rooms/request_queue.h"
#include "services/wire/messages.h"
#include "services/wire/transport.h"
#include "stage/world/math.h"
#include "stage/world/stage.h"

namespace services {

struct ConnectSettings {
    std::string nickname;
    /// The platform's id of the user, or empty.
    std::string userId;
};

struct RoomPlayer {
    wire::ActorId actor = wire::kRoomActor;
    std::string nickname;
    std::string userId;
    wire::Properties properties;
};

struct RoomInfo {
    std::string name;
    std::string lobby;
    wire::RoomOptions options;
    wire::Properties properties;
    wire::ActorId master = wire::kRoomActor;
    /// In join order.
    std::vector<RoomPlayer> players;
};

enum class ConnectionState { Disconnected, Connecting, Connected };

class Network final : public stage::Module {
public:
    explicit Network(stage::Stage& stage);
    ~Network() override;
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // ---- set-up, while disconnected
    /// The way to the relay for the next `Connect`.
    void SetTransport(std::unique_ptr<wire::Transport> transport);
    void SetOfflineMode(bool offline);
    bool OfflineMode() const { return offline_; }
    /// Real seconds a connection may take to be greeted before `Connect` fails (10 by default).
    void SetConnectTimeout(float seconds) { connectTimeout_ = seconds; }

    // ---- requests
    void Connect(ConnectSettings settings, RequestCallback done = {});
    /// Leaves everything at once; `OnDisconnected` follows in a later frame, and
    /// requests still waiting fail.
    void Disconnect();
    void JoinLobby(std::string lobby, RequestCallback done = {});
    void LeaveLobby(RequestCallback done = {});
    /// Creates the room and joins it as its master; leaves the lobby.
    void CreateRoom(std::string name, std::string lobby, wire::RoomOptions options,
                    wire::Properties properties, RequestCallback done = {});
    void JoinRoom(std::string name, RequestCallback done = {});
    void LeaveRoom(RequestCallback done = {});

    // ---- state
    ConnectionState State() const { return state_; }
    bool IsConnected() const { return state_ == ConnectionState::Connected; }
    const std::string& Nickname() const { return settings_.nickname; }
    bool InLobby() const { return lobby_.has_value(); }
    /// The lobby's open and visible rooms, in the order they were first listed.
    const std::vector<wire::RoomListing>& RoomList() const { return roomList_; }
    bool InRoom() const { return room_.has_value(); }
    /// Null outside a room.
    const RoomInfo* Room() const { return room_ ? &*room_ : nullptr; }
    wire::ActorId LocalActor() const { return localActor_; }
    const RoomPlayer* LocalPlayer() const { return FindPlayer(localActor_); }
    const RoomPlayer* FindPlayer(wire::ActorId actor) const;
    wire::ActorId MasterActor() const { return room_ ? room_->master : wire::kRoomActor; }
    /// True offline as well; false outside a room.
    bool IsMasterClient() const { return room_ && room_->master == localActor_; }
    /// The player whose remote call is being handled now (this client's own for a call
    /// to all); `wire::kRoomActor` outside a call. Receivers that act only for a
    /// certain player check it.
    wire::ActorId CallSender() const { return callSender_; }

    // ---- properties
    /// Replaces the listed keys; a `std::monostate` value removes its key.
    void SetRoomProperties(wire::Properties changes);
    void SetLocalPlayerProperties(wire::Properties changes);
    /// A closed room takes no new players; an invisible one is not listed.
    void SetRoomState(bool open, bool visible);

    // ---- networked objects
    /// Creates the object from the template here and on every client of the room,
    /// owned by the local player. Throws outside a room (unless offline).
    stage::Object& Instantiate(std::string_view templateName, stage::Vec3 position = {},
                               stage::Quat rotation = stage::Quat(1, 0, 0, 0));
    /// The same for an object that belongs to the room; only the master client may.
    stage::Object& InstantiateRoomObject(std::string_view templateName, stage::Vec3 position = {},
                                         stage::Quat rotation = stage::Quat(1, 0, 0, 0));
    /// Destroys a networked object everywhere; only a client that acts for it may.
    /// An object without a network view, or a scene's, is destroyed here only.
    void Destroy(stage::Object& object);
    /// The id of the `ordinal`-th network view on the object at `place` (its sibling
    /// index and those of its parents, from the scene's roots down) of scene `sceneName`:
    /// the same on every client, in the range of scene views.
    static wire::ViewId SceneViewId(std::string_view sceneName, std::span<const std::size_t> place,
                                    std::size_t ordinal);
    /// Null for an unknown id (also -1).
    NetworkView* FindView(wire::ViewId view) const;
    std::vector<NetworkView*> Views() const;

    // ---- events, raised on this thread while the frame begins
    base::Event<> OnConnected;
    /// With the reason; empty when this client disconnected.
    base::Event<const std::string&> OnDisconnected;
    base::Event<> OnJoinedLobby;
    base::Event<> OnLeftLobby;
    base::Event<> OnRoomListUpdated;
    /// The room this client asked to create exists; `OnJoinedRoom` follows at once.
    base::Event<> OnCreatedRoom;
    /// The room could not be created, with the reason (also told to the request's callback).
    base::Event<const std::string&> OnCreateRoomFailed;
    /// The room's state is known; its objects and buffered calls follow as they arrive.
    base::Event<> OnJoinedRoom;
    /// The room's objects here are already being destroyed (gone at the end of the frame).
    base::Event<> OnLeftRoom;
    base::Event<const RoomPlayer&> OnPlayerEntered;
    /// The player is no longer in the room's list when this is raised.
    base::Event<const RoomPlayer&> OnPlayerLeft;
    base::Event<const RoomPlayer&> OnMasterSwitched;
    /// The keys that changed; a removed key holds `std::monostate`.
    base::Event<const wire::Properties&> OnRoomPropertiesChanged;
    base::Event<const RoomPlayer&, const wire::Properties&> OnPlayerPropertiesChanged;

    void BeginFrame() override;

private:
    friend class NetworkView;

    struct Deferred {
        std::int64_t frame = 0;
        std::function<void()> run;
    };

    // requests and messages
    std::uint32_t NextRequest() { return ++lastRequest_; }
    void Post(wire::ClientMessage message);
    void Refuse(std::uint32_t request, std::string what, RequestCallback done, wire::ErrorCode code,
                std::string error);
    void Later(std::function<void()> run);
    void OnTransportEvent(wire::TransportEvent& event);
    void Deliver(const wire::RelayMessage& message);
    void Handle(const wire::Welcome& m);
    void Handle(const wire::Failed& m);
    void Handle(const wire::LobbyJoined& m);
    void Handle(const wire::LobbyLeft& m);
    void Handle(const wire::RoomList& m);
    void Handle(const wire::RoomJoined& m);
    void Handle(const wire::RoomLeft& m);
    void Handle(const wire::PlayerEntered& m);
    void Handle(const wire::PlayerLeft& m);
    void Handle(const wire::RoomPropertiesChanged& m);
    void Handle(const wire::PlayerPropertiesChanged& m);
    void Handle(const wire::RoomStateChanged& m);
    void Handle(const wire::Instantiated& m);
    void Handle(const wire::Destroyed& m);
    void Handle(const wire::Called& m);
    void Handle(const wire::OwnerChanged& m);
    void Handle(const wire::Streamed& m);
    /// What the relay would answer this client alone, in offline mode.
    void AnswerOffline(const wire::ClientMessage& message);
    void Lost(const std::string& reason);
    void ClearRoom();
    RoomPlayer* FindPlayerMutable(wire::ActorId actor);

    // objects and calls
    stage::Object& Create(std::string_view templateName, stage::Vec3 position, stage::Quat rotation,
                          wire::ActorId owner);
    stage::Object* Materialize(const wire::ViewRecord& record);
    wire::ViewId AllocateView();
    void Register(NetworkView& view);
    void Unregister(const NetworkView& view);
    bool ActsFor(const wire::ViewRecord& record) const;
    void SendCall(NetworkView& view, std::string method, RpcTarget target,
                  std::vector<base::Value> arguments);
    void Dispatch(NetworkView& view, wire::ActorId sender, const std::string& method,
                  std::span<const base::Value> arguments);
    void SendTransfer(NetworkView& view, wire::ActorId owner);
    void SendStreams();
    bool Networked() const { return room_.has_value() && !offline_; }

    // views that come with scenes
    void TakeSceneViews(stage::Scene& scene);
    void ForgetSceneViews(const stage::Scene& scene);
    /// Every scene view back to the room, its streamed value gone: on joining and leaving.
    void ResetSceneViews();
    /// Keeps a message for a scene view not loaded here yet; false when it is not one.
    bool HoldForScene(wire::ViewId view, const wire::RelayMessage& message);
    void ReleaseHeld();

    stage::Stage& stage_;
    base::Log& log_;
    std::unique_ptr<wire::Transport> transport_;
    bool offline_ = false;
    ConnectionState state_ = ConnectionState::Disconnected;
    ConnectSettings settings_;
    std::uint32_t helloRequest_ = 0;
    float connectTimeout_ = 10.0f;
    double connectStarted_ = 0;
    std::uint32_t lastRequest_ = 0;
    /// The request of the room creation under way, 0 when none is.
    std::uint32_t createRequest_ = 0;
    std::int64_t frame_ = 0;
    RequestQueue requests_;
    std::deque<Deferred> deferred_;

    std::optional<std::string> lobby_;
    std::vector<wire::RoomListing> roomList_;
    std::optional<RoomInfo> room_;
    wire::ActorId localActor_ = wire::kRoomActor;

    wire::ActorId callSender_ = wire::kRoomActor;
    std::map<wire::ViewId, base::Ref<NetworkView>> views_;
    wire::ViewId nextViewSlot_ = 1;
    /// The view an instantiation in progress hands to the object's `NetworkView`.
    std::optional<wire::ViewRecord> pendingView_;
    /// Calls, owners and streamed values for scene views that are not loaded here yet.
    std::vector<wire::RelayMessage> held_;
    base::HandlerId sceneRead_;
    base::HandlerId sceneUnloaded_;
};

}  // namespace services
