#pragma once
/// The point the game camera looks at and orbits.

#include <array>

namespace varnholt::core {

class ICameraTargetHelper {
public:
    virtual ~ICameraTargetHelper() = default;
    /// World position, x, y, z.
    virtual std::array<float, 3> GetPosition() = 0;
};

}  // namespace varnholt::core
