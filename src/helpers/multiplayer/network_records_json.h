#pragma once
/// The JSON form of the multiplayer records that room and player properties carry:
/// one object whose members are the record's fields, named and ordered as declared,
/// enums as their numbers. A reader takes every member it finds and keeps the default
/// of each it does not.

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/multiplayer/network_player_info.h"
#include "core/multiplayer/network_room_info.h"

namespace varnholt::kestrane::core::stage_helpers {

/// A text that is not such a record: not JSON, not an object, or a member of the
/// wrong type (named in the message).
class NetworkRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ToJson(const NetworkPlayerInfo& info);
std::string ToJson(const NetworkRoomInfo& info);
/// Throw `NetworkRecordError`.
NetworkPlayerInfo ParseNetworkPlayerInfo(std::string_view json);
NetworkRoomInfo ParseNetworkRoomInfo(std::string_view json);

}  // namespace varnholt::kestrane::core::stage_helpers
