#pragma once
/// A health holder that is a networked object. It adds nothing to its two parts.

#include "core/destruction/i_destructible_helper.h"
#include "core/network/i_network_entity_helper.h"

namespace varnholt::kestrane::core {

class INetworkDestructibleHelper : public virtual IDestructibleHelper, public virtual INetworkEntityHelper {};

}  // namespace varnholt::kestrane::core
