#pragma once
/// A player of the networking service's room, as the engine-free side names one: its
/// actor number in the room and its nickname.

#include <string>

namespace varnholt::kestrane::core {

struct NetworkPlayer {
    int ActorNumber = -1;
    std::string NickName;

    friend bool operator==(const NetworkPlayer&, const NetworkPlayer&) = default;
};

}  // namespace varnholt::kestrane::core
