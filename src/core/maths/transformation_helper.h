#pragma once
/// Engine-free arithmetic on three-float vectors (x, y, z). Every vector-valued
/// operation returns a new array. Direction and normalising do not guard a zero
/// length: callers pass vectors of non-zero length.

#include <array>

namespace varnholt::kestrane::core {

using Vector3 = std::array<float, 3>;

class TransformationHelper {
public:
    /// (end - start) divided by its length.
    Vector3 GetDirection(const Vector3& endXYZ, const Vector3& startXYZ) const;
    float GetDistance(const Vector3& fromXYZ, const Vector3& toXYZ) const;
    float GetDistanceFromDiff(const Vector3& diff) const;
    Vector3 GetNormalized(const Vector3& vector) const;
    Vector3 ScaleVector3D(const Vector3& vector, float scale) const;
    Vector3 AddVectors(const Vector3& a, const Vector3& b) const;
    /// a - b.
    Vector3 SubstractVectors(const Vector3& a, const Vector3& b) const;
    Vector3 GetRight() const { return {1, 0, 0}; }
    Vector3 GetUp() const { return {0, 1, 0}; }
    Vector3 GetForward() const { return {0, 0, 1}; }
};

}  // namespace varnholt::kestrane::core
