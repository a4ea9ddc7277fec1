#include "core/placement/unit_circle.h"

#include <cmath>
#include <numbers>

namespace varnholt::kestrane::core {

Vector3 UnitCirclePosition(const Vector3& centre, float radius, int index, int count) {
    if (count < 2)
        return centre;
    const float step = 360.0f / static_cast<float>(count);
    const double angle = static_cast<double>(step) * index * std::numbers::pi / 180.0;
    // (0, 0, radius) turned about y: in a left-handed frame a positive turn takes +z
    // towards +x.
    return {centre[0] + static_cast<float>(radius * std::sin(angle)), centre[1],
            centre[2] + static_cast<float>(radius * std::cos(angle))};
}

}  // namespace varnholt::kestrane::core
