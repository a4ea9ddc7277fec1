/*
 * Implements component-wise vector arithmetic, with directions and distances both reduced to a
 * difference vector and its length.
 */
#include "core/maths/transformation_helper.h"

#include <cmath>

namespace varnholt::kestrane::core {

Vector3 TransformationHelper::GetDirection(const Vector3& endXYZ, const Vector3& startXYZ) const {
    // The difference runs from start to end, so the result points at the end: start (1, 0, 0) and
    // end (1, 0, 4) give (0, 0, 4), then (0, 0, 1).
    return GetNormalized(SubstractVectors(endXYZ, startXYZ));
}

float TransformationHelper::GetDistance(const Vector3& fromXYZ, const Vector3& toXYZ) const {
    return GetDistanceFromDiff(SubstractVectors(toXYZ, fromXYZ));
}

float TransformationHelper::GetDistanceFromDiff(const Vector3& diff) const {
    return std::sqrt(diff[0] * diff[0] + diff[1] * diff[1] + diff[2] * diff[2]);
}

Vector3 TransformationHelper::GetNormalized(const Vector3& vector) const {
    // One division yields a common factor for the three components, which keeps their ratios.
    return ScaleVector3D(vector, 1.0f / GetDistanceFromDiff(vector));
}

Vector3 TransformationHelper::ScaleVector3D(const Vector3& vector, float scale) const {
    return {vector[0] * scale, vector[1] * scale, vector[2] * scale};
}

Vector3 TransformationHelper::AddVectors(const Vector3& a, const Vector3& b) const {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

Vector3 TransformationHelper::SubstractVectors(const Vector3& a, const Vector3& b) const {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

}  // namespace varnholt::kestrane::core
