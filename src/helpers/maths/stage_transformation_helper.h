#pragma once
/// Conversion between the engine-free float arrays of the controllers and the
/// stage's vectors and rotations.

#include <array>
#include <span>

#include "stage/world/math.h"

namespace varnholt::core::stage {

class StageTransformationHelper {
public:
    /// Raises the engine-free KestraneException "Invalid array" for an array that is
    /// missing (empty) or shorter than three.
    ::stage::Vec3 GetVector3(std::span<const float> xyz) const;
    ::stage::Vec3 GetVector3(std::span<const float> xyz, ::stage::Vec3 ignored) const;
    /// A new array holding x, y, z.
    std::array<float, 3> GetXYZ(::stage::Vec3 position) const;
    /// Writes x, y, z into `result` and returns it.
    std::array<float, 3>& GetXYZ(::stage::Vec3 position, std::array<float, 3>& result) const;
    /// x, y, z, w.
    std::array<float, 4> GetXYZW(::stage::Quat rotation) const;
    ::stage::Quat GetQuaternion(const std::array<float, 4>& xyzw) const;
    /// (end - start) normalised; zero when the length is not above 1e-5.
    ::stage::Vec3 GetDirection(::stage::Vec3 end, ::stage::Vec3 start) const;
    /// `direction` rotated by `angleDegrees` about `rotateAroundAxis`.
    std::array<float, 3> RotateXYX(const std::array<float, 3>& direction, ::stage::Vec3 rotateAroundAxis,
                                   float angleDegrees) const;
};

}  // namespace varnholt::core::stage
