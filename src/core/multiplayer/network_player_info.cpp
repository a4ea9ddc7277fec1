#include "core/multiplayer/network_player_info.h"

#include <algorithm>

namespace varnholt::kestrane::core {

void NetworkPlayerInfo::AddPowerup(const std::string& id, int index) {
    // A record from a peer may hold fewer ids than the kit has slots.
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(AllPowerupIds.size()));
    AllPowerupIds.insert(AllPowerupIds.begin() + at, id);
}

void NetworkPlayerInfo::RemovePowerup(const std::string& id) {
    if (auto it = std::find(AllPowerupIds.begin(), AllPowerupIds.end(), id); it != AllPowerupIds.end())
        AllPowerupIds.erase(it);
}

}  // namespace varnholt::kestrane::core
