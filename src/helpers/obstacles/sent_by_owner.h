#pragma once
/// Whether the remote call being received on a view was sent by the player who acts
/// for it: its owner, or for a room object the master client or the player who made
/// it. False outside a call, so a receiver called directly is refused too.

#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

inline bool SentByOwner(const services::NetworkView& view) {
    const services::Network* network = view.GetStage().TryGet<services::Network>();
    if (!network)
        return false;
    const wire::ActorId sender = network->CallSender();
    if (sender == wire::kRoomActor)
        return false;
    if (!view.IsRoomObject())
        return sender == view.OwnerActor();
    return sender == network->MasterActor() || sender == view.CreatorActor();
}

}  // namespace varnholt::kestrane::core::stage_helpers
