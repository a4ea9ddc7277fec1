#pragma once
/// The room and player property keys of the room layer, and reading a text property.

#include <string>
#include <variant>

#include "services/wire/records.h"

namespace varnholt::kestrane::core::stage_helpers::room_keys {

inline constexpr const char* kInfo = "inf";
inline constexpr const char* kWait = "wc";
inline constexpr const char* kTeamsState = "tmsState";
inline constexpr const char* kMasterClientState = "mclState";
inline constexpr const char* kClientState = "clState";

/// The text under `key`, or null when it is absent or not a text.
inline const std::string* TextOf(const wire::Properties& properties, const char* key) {
    auto it = properties.find(key);
    return it == properties.end() ? nullptr : std::get_if<std::string>(&it->second);
}

}  // namespace varnholt::kestrane::core::stage_helpers::room_keys
