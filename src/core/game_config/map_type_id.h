#pragma once
/// Whether a map is one of the free maps or a premium one. A campaign is named by
/// its map id together with this type.

#include <string>

namespace varnholt::kestrane::core {

enum class MapTypeId {
    None = -1,
    Free = 0,
    Premium = 1,
};

/// The value's name ("Free", "Premium", "None"); a number without a name gives its digits.
inline std::string MapTypeIdName(MapTypeId id) {
    switch (id) {
        case MapTypeId::None:
            return "None";
        case MapTypeId::Free:
            return "Free";
        case MapTypeId::Premium:
            return "Premium";
    }
    return std::to_string(static_cast<int>(id));
}

}  // namespace varnholt::kestrane::core
