// The networked objects of `Network`: instantiation, destruction, remote calls,
// ownership and streamed values.

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "services/rooms/network.h"
#include "stage/world/object.h"
#include "stage/world/schema.h"

namespace services {

namespace {

wire::Rotation ToRotation(stage::Quat q) {
    return {q.x, q.y, q.z, q.w};
}
// The wire order is x, y, z, w, as ToRotation writes it, but this constructor takes w first, hence
// index 3 before 0, 1 and 2.
stage::Quat FromRotation(const wire::Rotation& r) {
    return stage::Quat(r[3], r[0], r[1], r[2]);
}

std::string TypeList(std::span<const base::Value> arguments) {
    std::string list;
    for (const base::Value& a : arguments)
        list += (list.empty() ? "" : ", ") + std::string(base::ValueTypeName(a));
    return "(" + list + ")";
}

// The component's own answer wins; otherwise the lookup goes by its dynamic type, since typeid on
// a polymorphic reference names the most derived class. The result may be null, and Dispatch then
// passes the component over.
const stage::ComponentType* TypeOf(const stage::Component& component) {
    if (const stage::ComponentType* type = component.Type())
        return type;
    return stage::FindComponentType(std::type_index(typeid(component)));
}

}  // namespace

// Without a view id or a room there is nobody to share the object with, so the answer is true. For
// a room-owned view the master is read afresh at each call, so a change of master moves the right
// to act without touching any record.
bool Network::ActsFor(const wire::ViewRecord& record) const {
    if (record.view == wire::kNoView || !room_)
        return true;
    return record.owner == localActor_ || (record.owner == wire::kRoomActor && room_->master == localActor_);
}

// Null means either that the id is unknown or that its entry outlived the view, so callers need
// not tell the two apart.
NetworkView* Network::FindView(wire::ViewId view) const {
    auto it = views_.find(view);
    return it == views_.end() ? nullptr : it->second.Get();
}

std::vector<NetworkView*> Network::Views() const {
    std::vector<NetworkView*> result;
    for (const auto& [id, view] : views_)
        if (NetworkView* v = view.Get())
            result.push_back(v);
    return result;
}

// Assigns instead of inserting: a later view with the same id replaces the earlier entry.
void Network::Register(NetworkView& view) {
    views_[view.ViewId()] = base::Ref<NetworkView>(view);
}

// Erases the entry only if it still points at this view or at nothing. Otherwise the late
// destruction of a replaced view would take its successor off the network.
void Network::Unregister(const NetworkView& view) {
    auto it = views_.find(view.ViewId());
    if (it != views_.end() && (it->second.Get() == &view || !it->second))
        views_.erase(it);
}

// Each player draws ids from a block of its own, so clients need not ask one another. With a block
// size of 1000, for example, player 3 and slot 7 would give 3007. Slot 0 is never handed out, and
// the loop tries each of the other slots once before it throws.
wire::ViewId Network::AllocateView() {
    for (wire::ViewId tries = 1; tries < wire::kViewsPerActor; ++tries) {
        const wire::ViewId slot = nextViewSlot_;
        // Moves on before the id is tested, so a taken slot is not tried again next time and a
        // freed id is reused only after the counter has gone round.
        nextViewSlot_ = nextViewSlot_ + 1 < wire::kViewsPerActor ? nextViewSlot_ + 1 : 1;
        const wire::ViewId id = localActor_ * wire::kViewsPerActor + slot;
        if (!FindView(id))
            return id;
    }
    throw std::runtime_error("every view id of this player is in use");
}

stage::Object& Network::Instantiate(std::string_view templateName, stage::Vec3 position,
                                    stage::Quat rotation) {
    return Create(templateName, position, rotation, localActor_);
}

// Only the owner differs from Instantiate: the id still comes from this player's block and the
// creator is still this player, which CallFromOwner later relies on.
stage::Object& Network::InstantiateRoomObject(std::string_view templateName, stage::Vec3 position,
                                              stage::Quat rotation) {
    if (room_ && !IsMasterClient())
        throw std::logic_error(
            fmt::format("only the master client creates room objects (\"{}\")", templateName));
    return Create(templateName, position, rotation, wire::kRoomActor);
}

stage::Object& Network::Create(std::string_view templateName, stage::Vec3 position, stage::Quat rotation,
                               wire::ActorId owner) {
    // Both checks come before AllocateView, so a refused call uses up no slot and leaves nothing
    // on the stage.
    if (!room_)
        throw std::logic_error(fmt::format("\"{}\" instantiated outside a room", templateName));
    const float numbers[] = {position.x, position.y, position.z, rotation.x,
                             rotation.y, rotation.z, rotation.w};
    if (!std::all_of(std::begin(numbers), std::end(numbers), [](float f) { return std::isfinite(f); }))
        throw std::invalid_argument(fmt::format("\"{}\" instantiated at a non-finite pose", templateName));
    wire::ViewRecord record;
    record.view = AllocateView();
    record.templateName = std::string(templateName);
    record.owner = owner;
    record.creator = localActor_;
    record.position = {position.x, position.y, position.z};
    record.rotation = ToRotation(rotation);
    // The local object is made before anything is posted: if the template cannot be instantiated,
    // the exception leaves here and the other clients never hear of the view.
    stage::Object* object = Materialize(record);
    if (!object)
        throw std::runtime_error(fmt::format("\"{}\" could not be instantiated", templateName));
    Post(wire::Instantiate{NextRequest(), record});
    return *object;
}

// Shared by Create and the Instantiated handler, so local and remote objects get their id the same
// way. The record is parked in pendingView_ while the stage builds the object, and
// NetworkView::Awake picks it up from there.
stage::Object* Network::Materialize(const wire::ViewRecord& record) {
    // An object may instantiate another while it wakes: the outer record comes back after.
    struct Restore {
        std::optional<wire::ViewRecord>& pending;
        std::optional<wire::ViewRecord> previous;
        ~Restore() { pending = std::move(previous); }
    } restore{pendingView_, std::exchange(pendingView_, record)};
    stage::Object& object = stage_.Instantiate(record.templateName, stage::ToVec3(record.position),
                                               FromRotation(record.rotation));
    // Templates need not carry a view; one is added while the record is still pending, so it can
    // adopt the record as it wakes.
    NetworkView* view = object.GetComponent<NetworkView>();
    if (!view)
        view = &object.AddComponent<NetworkView>();
    // An inactive object has not woken: its view takes the record here.
    if (view->ViewId() != record.view)
        view->Adopt(record);
    // Must follow the adoption, because Register files the view under the id it holds at that
    // moment.
    Register(*view);
    return &object;
}

void Network::Destroy(stage::Object& object) {
    NetworkView* view = object.GetComponent<NetworkView>();
    // An object with no view, no id, or an id the table does not map to this very view is purely
    // local: it goes without a message and without an ownership check.
    if (!view || view->ViewId() == wire::kNoView || FindView(view->ViewId()) != view) {
        stage_.Destroy(object);
        return;
    }
    // A scene's object is the scene's: every client destroys its own copy, or not.
    if (wire::IsSceneView(view->ViewId())) {
        // Taken out of the table before the stage destroys the object, so lookups by this id fail
        // from here on and the Unregister call from OnDestroy finds nothing left to remove.
        views_.erase(view->ViewId());
        stage_.Destroy(object);
        return;
    }
    // A refusal leaves both the object and its table entry as they were; the caller learns of it
    // only through the log.
    if (!ActsFor(view->record_)) {
        log_.Errorf("network: player {} may not destroy view {} ({})", localActor_, view->ViewId(),
                    object.Path());
        return;
    }
    views_.erase(view->ViewId());
    if (Networked())
        Post(wire::Destroy{NextRequest(), view->ViewId()});
    stage_.Destroy(object);
}

// ---------------------------------------------------------------- calls

void Network::SendCall(NetworkView& view, std::string method, RpcTarget target,
                       std::vector<base::Value> arguments) {
    const std::string where = view.Owner().Path();
    // One bad argument stops the whole call, the local run included, so this client does not act
    // on a call the others never get.
    for (const base::Value& a : arguments) {
        if (std::holds_alternative<std::monostate>(a) || !base::IsFinite(a)) {
            log_.Errorf(
                "network: remote call \"{}\" on {}: arguments {} hold a non-finite number or no value; not "
                "sent",
                method, where, TypeList(arguments));
            return;
        }
    }
    // The target splits into two independent flags: AllBuffered gives all and buffered,
    // OthersBuffered only buffered. The local run depends on the first alone; the second matters
    // just for the message.
    const bool all = target == RpcTarget::All || target == RpcTarget::AllBuffered;
    const bool buffered = target == RpcTarget::AllBuffered || target == RpcTarget::OthersBuffered;
    // Method and arguments are copied into the message, not moved, because Dispatch below still
    // needs them. In an offline room nothing is posted and nothing logged, and a call for all
    // still runs here.
    if (Networked() && view.ViewId() != wire::kNoView) {
        Post(wire::Call{NextRequest(), view.ViewId(), method, arguments,
                        all ? wire::Target::All : wire::Target::Others, buffered});
    } else if (room_ && !offline_) {
        log_.Errorf("network: remote call \"{}\" on {}: the object has no network id", method, where);
    }
    // Runs after the post, so calls that a receiver makes in turn are posted behind the one that
    // caused them.
    if (all)
        Dispatch(view, localActor_, method, arguments);
}

// Common end of local and relayed calls. It offers the call to each component whose type lists the
// method, so several components of one object may receive the same call.
void Network::Dispatch(NetworkView& view, wire::ActorId sender, const std::string& method,
                       std::span<const base::Value> arguments) {
    stage::Object& object = view.Owner();
    // Checked again here because calls from the relay arrive through Handle and have not passed
    // SendCall on this client.
    for (const base::Value& a : arguments) {
        if (std::holds_alternative<std::monostate>(a) || !base::IsFinite(a)) {
            log_.Errorf(
                "network: remote call \"{}\" from player {} on {}: a non-finite number or no value; dropped",
                method, sender, object.Path());
            return;
        }
    }
    // Calls may nest (a receiver may call for all); each sees its own sender.
    struct SenderScope {
        wire::ActorId& slot;
        wire::ActorId saved;
        ~SenderScope() { slot = saved; }
    } scope{callSender_, callSender_};
    // The scope above saved the old value first. If a receiver of player 2's call itself calls for
    // all as player 1, the inner receivers see 1, and the outer ones see 2 again afterwards, also
    // when an exception passes through.
    callSender_ = sender;
    bool listed = false;
    // Copied: a call may add or remove components.
    std::vector<base::Ref<stage::Component>> components;
    for (const auto& c : object.Components())
        components.emplace_back(c.get());
    for (const base::Ref<stage::Component>& ref : components) {
        stage::Component* component = ref.Get();
        // An earlier receiver in this same loop may have destroyed the component; its reference
        // then yields null, or the component is already marked.
        if (!component || component->IsBeingDestroyed())
            continue;
        const stage::ComponentType* type = TypeOf(*component);
        // The list of remote names decides what can be called from outside; a method missing from
        // it is never passed to invokeRemote.
        if (!type ||
            std::find(type->remoteNames.begin(), type->remoteNames.end(), method) == type->remoteNames.end())
            continue;
        // Set before the call, so wrong arguments or an exception are not reported a second time
        // as an unlisted method.
        listed = true;
        // A standard exception from one receiver is logged and the loop goes on, so the remaining
        // components still get the call.
        try {
            if (type->invokeRemote(*component, method, arguments) == stage::CallResult::BadArguments)
                log_.Errorf("network: remote call \"{}\" on {}: arguments {} do not fit {}; dropped", method,
                            object.Path(), TypeList(arguments), type->name);
        } catch (const std::exception& e) {
            log_.Errorf("network: remote call \"{}\" on {} ({}) raised: {}", method, object.Path(),
                        type->name, e.what());
        }
    }
    if (!listed)
        log_.Errorf("network: remote call \"{}\" on {}: no component of the object lists it; dropped", method,
                    object.Path());
}

void Network::Handle(const wire::Called& m) {
    NetworkView* view = FindView(m.view);
    // True means the message has been dealt with, either kept until its scene loads or dropped
    // with a warning of its own, so nothing more is logged here.
    if (!view && HoldForScene(m.view, m))
        return;
    if (!view) {
        // A call may cross the destroy of its object on the way.
        log_.Warningf("network: remote call \"{}\" from player {} for unknown view {}; dropped", m.method,
                      m.sender, m.view);
        return;
    }
    Dispatch(*view, m.sender, m.method, m.arguments);
}

// ---------------------------------------------------------------- objects from the relay

void Network::Handle(const wire::Instantiated& m) {
    if (!room_)
        return;
    // A second object under the same id would replace the first in the table and leave it on the
    // stage, out of reach of later messages.
    if (FindView(m.view.view)) {
        log_.Warningf("network: view {} exists already; \"{}\" not instantiated again", m.view.view,
                      m.view.templateName);
        return;
    }
    // A template that fails here must not break the handling of messages. The view stays unknown
    // on this client, and later calls for it end in the warning for unknown views.
    try {
        Materialize(m.view);
    } catch (const std::exception& e) {
        log_.Errorf("network: \"{}\" (view {}) could not be instantiated: {}", m.view.templateName,
                    m.view.view, e.what());
    }
}

void Network::Handle(const wire::Destroyed& m) {
    // An unknown id is ignored without a log line, since the object may already be gone here.
    if (NetworkView* view = FindView(m.view)) {
        views_.erase(m.view);
        stage_.Destroy(view->Owner());
    }
}

void Network::Handle(const wire::OwnerChanged& m) {
    if (NetworkView* view = FindView(m.view))
        view->SetOwner(m.owner);
    else
        HoldForScene(m.view, m);
}

void Network::Handle(const wire::Streamed& m) {
    if (NetworkView* view = FindView(m.view)) {
        // The received value replaces the local one, and clearing the flag keeps an unsent local
        // write from going out after it.
        view->record_.stream = m.value;
        view->streamDirty_ = false;
    } else {
        HoldForScene(m.view, m);
    }
}

// ---------------------------------------------------------------- ownership and streams

void Network::SendTransfer(NetworkView& view, wire::ActorId owner) {
    // Every client may hand a shared object to the player it already went to.
    if (owner == view.OwnerActor())
        return;
    if (!ActsFor(view.record_)) {
        log_.Errorf("network: player {} may not give away view {} ({})", localActor_, view.ViewId(),
                    view.Owner().Path());
        return;
    }
    // The room itself is a valid receiver but has no player entry, so it is let through before the
    // lookup.
    if (room_ && owner != wire::kRoomActor && !FindPlayer(owner)) {
        log_.Errorf("network: view {} given to player {}, who is not in the room", view.ViewId(), owner);
        return;
    }
    // Has to come before SetOwner: afterwards ActsFor would fail for this view and SendStreams
    // would skip the pending value. The rate limit is deliberately not consulted here.
    if (Networked() && view.ViewId() != wire::kNoView && view.streamDirty_) {
        // The last value written goes out while this client still acts for the view.
        view.streamDirty_ = false;
        view.lastStreamSend_ = stage_.GetClock().UnscaledTime();
        Post(wire::Stream{NextRequest(), view.ViewId(), view.StreamValue()});
    }
    view.SetOwner(owner);
    if (Networked() && view.ViewId() != wire::kNoView)
        Post(wire::TransferOwnership{NextRequest(), view.ViewId(), owner});
}

// Sends at most one value per view in a pass, and only the latest: values written between two
// sends overwrite each other and are not queued.
void Network::SendStreams() {
    if (!Networked())
        return;
    const double now = stage_.GetClock().UnscaledTime();
    for (const auto& [id, ref] : views_) {
        NetworkView* view = ref.Get();
        if (!view || !view->streamDirty_ || !ActsFor(view->record_))
            continue;
        // At a rate of 10 the interval is 0.1 s: after a send at 5.00, a value written at 5.05
        // stays dirty until a pass at 5.10 or later. A rate of zero or less sends a changed value
        // on every pass.
        const double interval = view->streamRate_ > 0 ? 1.0 / view->streamRate_ : 0.0;
        if (now - view->lastStreamSend_ < interval)
            continue;
        view->streamDirty_ = false;
        view->lastStreamSend_ = now;
        Post(wire::Stream{NextRequest(), id, view->StreamValue()});
    }
}

}  // namespace services
