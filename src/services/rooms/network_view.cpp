/*
 * Keeps the state of one networked object in a view record and asks the stage's Network who may
 * act on it. The record arrives through Adopt, either in Awake or directly from Network. Calls and
 * transfers are passed on to Network, while stream writes only mark the value dirty for its next
 * sending pass. Without a Network on the stage the view counts as local, but remote calls still
 * require one.
 */
#include "services/rooms/network_view.h"

#include <cmath>

#include "services/rooms/network.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace services {

void NetworkView::Describe(stage::Schema<NetworkView>& schema) {
    // First among its siblings, so that every other component wakes with its id known.
    schema.Field("streamRate", &NetworkView::streamRate_).WakePriority(-1000);
}

const bool registered = stage::RegisterComponent<NetworkView>("NetworkView");

Network* NetworkView::FindNetwork() const {
    return GetStage().TryGet<Network>();
}

bool NetworkView::IsMine() const {
    const Network* network = FindNetwork();
    return !network || network->ActsFor(record_);
}

bool NetworkView::CallFromOwner() const {
    const Network* network = FindNetwork();
    const wire::ActorId sender = network ? network->CallSender() : wire::kRoomActor;
    if (sender == wire::kRoomActor)
        return false;
    if (!IsRoomObject())
        return sender == record_.owner;
    // The network cannot be null here: without one the sender is the room actor, and the method
    // has already returned.
    return sender == record_.creator || sender == network->MasterActor();
}

void NetworkView::Awake() {
    Network* network = FindNetwork();
    // The pending record describes the root of the object being made, so views on its children
    // must not take it, nor one that already has an id.
    if (network && network->pendingView_ && !Owner().Parent() && record_.view == wire::kNoView)
        Adopt(*network->pendingView_);
}

void NetworkView::OnDestroy() {
    if (record_.view == wire::kNoView)
        return;
    if (Network* network = FindNetwork())
        network->Unregister(*this);
}

void NetworkView::Adopt(const wire::ViewRecord& record) {
    record_ = record;
    streamDirty_ = false;
}

void NetworkView::SetOwner(wire::ActorId owner) {
    if (record_.owner == owner)
        return;
    record_.owner = owner;
    OnOwnerChanged.Raise(owner);
}

void NetworkView::TransferOwnership(wire::ActorId owner) {
    if (Network* network = FindNetwork())
        network->SendTransfer(*this, owner);
    else
        SetOwner(owner);
}

void NetworkView::RpcValues(std::string method, RpcTarget target, std::vector<base::Value> arguments) {
    Network* network = &GetStage().Get<Network>();
    network->SendCall(*this, std::move(method), target, std::move(arguments));
}

void NetworkView::SetStreamValue(float value) {
    if (!std::isfinite(value)) {
        Log().Errorf("network: streamed value of {} is not finite; not written", Owner().Path());
        return;
    }
    if (!IsMine()) {
        Log().Errorf("network: {} is not this client's to stream", Owner().Path());
        return;
    }
    // An unset stream differs from every float, so a first write of 0 is sent too, while repeating
    // the current value sends nothing.
    if (record_.stream != value)
        streamDirty_ = true;
    record_.stream = value;
}

}  // namespace services
