#pragma once
/// Whether a map is one of the free maps or a premium one. A campaign is named by
/// its map id together with this type.

namespace varnholt::kestrane::core {

enum class MapTypeId {
    None = -1,
    Free = 0,
    Premium = 1,
};

}  // namespace varnholt::kestrane::core
