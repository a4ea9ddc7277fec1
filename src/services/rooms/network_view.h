#pragma once
/// Makes an object networked: the same object exists on every client of the room,
/// named by a view id that is unique in the room.
///
/// A view belongs to a player, or to the room (then the master client acts for it, and
/// a new master takes over when the old one leaves). `IsMine` says whether this client
/// acts for it: only then may it destroy the object, give it away or write its streamed
/// value. Remote calls go from any client to the components of the same object on the
/// others, by name: every component whose schema lists the call receives it, also when
/// the object is inactive or the component disabled. A view carries one streamed float,
/// written by the client that acts for it at `streamRate` sends a second and read by
/// the others.
///
/// Views are made by `Network::Instantiate`; the view wakes before the other components
/// of its object, so their `Awake` already sees the id and the owner. A view that comes
/// with a scene is a room object with an id of the scene range, given once the scene
/// has been read, before its objects wake.

#include <string>
#include <vector>

#include "base/event.h"
#include "base/value.h"
#include "services/wire/records.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace services {

class Network;

enum class RpcTarget { All, Others, AllBuffered, OthersBuffered };

class NetworkView : public stage::Component {
public:
    static void Describe(stage::Schema<NetworkView>& schema);

    /// `wire::kNoView` until the view is networked.
    wire::ViewId ViewId() const { return record_.view; }
    /// The owning player, or `wire::kRoomActor` for a room object.
    wire::ActorId OwnerActor() const { return record_.owner; }
    wire::ActorId CreatorActor() const { return record_.creator; }
    bool IsRoomObject() const { return record_.owner == wire::kRoomActor; }
    /// Whether this client acts for the view; true for a view that is not networked.
    bool IsMine() const;
    const std::string& TemplateName() const { return record_.templateName; }

    /// Gives the view to a player of the room, or to the room (`wire::kRoomActor`).
    /// Only the client that acts for it may; this client sees the new owner at once.
    void TransferOwnership(wire::ActorId owner);

    /// A remote call on this object, arguments of the types the receiving method takes:
    ///     view.Rpc("RpcStartAutoNavigate", RpcTarget::OthersBuffered, unitId, std::array{x, y, z});
    /// A call for all runs here now; the others get it in their later frames.
    template <class... A>
    void Rpc(std::string method, RpcTarget target, const A&... arguments) {
        RpcValues(std::move(method), target, {stage::ToValue(arguments)...});
    }
    void RpcValues(std::string method, RpcTarget target, std::vector<base::Value> arguments);

    /// Written by the client that acts for the view; sent when changed, at most `streamRate` times a second.
    void SetStreamValue(float value);
    /// The value last written here or received; 0 before any.
    float StreamValue() const { return record_.stream.value_or(0.0f); }
    bool HasStreamValue() const { return record_.stream.has_value(); }
    float StreamRate() const { return streamRate_; }

    /// The sender of the remote call being received (`Network::CallSender`) acts for
    /// this view: its owner, or for a room object the master client or the player who
    /// made it. False outside a call.
    bool CallFromOwner() const;

    /// Raised with the new owner whenever it changes, here or on another client.
    base::Event<wire::ActorId> OnOwnerChanged;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Network;

    Network* FindNetwork() const;
    void Adopt(const wire::ViewRecord& record);
    void SetOwner(wire::ActorId owner);

    wire::ViewRecord record_;
    /// Sends a second for the streamed value.
    float streamRate_ = 10.0f;
    bool streamDirty_ = false;
    double lastStreamSend_ = -1e9;
};

}  // namespace services
