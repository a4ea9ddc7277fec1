#pragma once
/// A unit type of the set-up screen and whether the room's creator permits it.

#include <string>

namespace varnholt::kestrane::core {

struct UnitMap {
    std::string unitName;
    bool IsPermitted = false;
};

}  // namespace varnholt::kestrane::core
