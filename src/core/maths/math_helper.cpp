/*
 * Implements stateless scalar and vector arithmetic; GetAngle builds on Magnitude, which in turn
 * builds on DotProduct, and random draws advance the generator the caller passes in.
 */
#include "core/maths/math_helper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnholt::kestrane::core {

float MathHelper::Clamp(float value, float min, float max) const {
    // A NaN value fails both comparisons and is returned unchanged.
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int MathHelper::Clamp(int value, int min, int max) const {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

double MathHelper::GetRandomNumber(base::Random& random, double minimum, double maximum) const {
    return minimum + (maximum - minimum) * random.NextDouble();
}

float MathHelper::DegreesToRadians(float degrees) const {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

double MathHelper::DegreesToRadians(double degrees) const {
    return degrees * std::numbers::pi / 180.0;
}

float MathHelper::DotProduct(const Vector3& a, const Vector3& b) const {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float MathHelper::Magnitude(const Vector3& v) const {
    return std::sqrt(DotProduct(v, v));
}

float MathHelper::GetAngle(const Vector3& a, const Vector3& b) const {
    // For (1, 0, 0) and (0, 2, 0) the dot product is 0 and the lengths are 1 and 2, so the cosine
    // is 0 and the angle 90.
    const float cosine = DotProduct(a, b) / (Magnitude(a) * Magnitude(b));
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
}

std::vector<float> MathHelper::Reverse(std::span<const float> v) const {
    std::vector<float> result(v.size(), 0.0f);
    // The bound keeps short inputs in range: two elements are both negated, while 1, 2, 3, 4
    // becomes -1, -2, -3, 0.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, v.size()); ++i)
        result[i] = -v[i];
    return result;
}

Vector3 MathHelper::CrossProduct(const Vector3& a, const Vector3& b) const {
    // Order matters: x cross y gives z, and swapping the operands flips the sign.
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace varnholt::kestrane::core
