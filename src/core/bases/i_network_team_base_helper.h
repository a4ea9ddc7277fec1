#pragma once
/// A base as a networked object. It adds nothing to its two parts.

#include "core/bases/i_team_base_helper.h"
#include "core/network/i_network_entity_helper.h"

namespace varnholt::kestrane::core {

class INetworkTeamBaseHelper : public virtual ITeamBaseHelper, public virtual INetworkEntityHelper {};

}  // namespace varnholt::kestrane::core
