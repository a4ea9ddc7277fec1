#pragma once
/// Engine-free scalar and vector maths: clamping, angles, products.
/// Random numbers come from the stage's one generator, so that the same seed gives
/// the same game.

#include <span>
#include <vector>

#include "base/random.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class MathHelper {
public:
    /// min when value < min, else max when value > max, else value.
    float Clamp(float value, float min, float max) const;
    int Clamp(int value, int min, int max) const;
    /// minimum + (maximum - minimum) * u, u uniform in [0, 1) from `random`.
    double GetRandomNumber(base::Random& random, double minimum, double maximum) const;
    float DegreesToRadians(float degrees) const;
    double DegreesToRadians(double degrees) const;
    float DotProduct(const Vector3& a, const Vector3& b) const;
    float Magnitude(const Vector3& v) const;
    /// The angle between two non-zero vectors in degrees, 0 to 180. The cosine is
    /// clamped to [-1, 1], so (anti)parallel vectors give 0 or 180, never NaN.
    float GetAngle(const Vector3& a, const Vector3& b) const;
    /// A new array of v's length whose first three elements are -x, -y, -z and the rest 0.
    std::vector<float> Reverse(std::span<const float> v) const;
    Vector3 CrossProduct(const Vector3& a, const Vector3& b) const;
};

}  // namespace varnholt::kestrane::core
