#pragma once
/// The extents of an obstacle, for the AI's cover search. center is in the
/// obstacle's own space; top and bottom are offsets along its y axis, left and right
/// along its x axis. A default box is not valid and holds zeros.

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

struct BoundingBox {
    BoundingBox() = default;
    BoundingBox(const Vector3& center, const Vector3& top, const Vector3& bottom, const Vector3& left,
                const Vector3& right)
        : center(center), top(top), bottom(bottom), left(left), right(right), Valid(true) {}

    Vector3 center{};
    Vector3 top{};
    Vector3 bottom{};
    Vector3 left{};
    Vector3 right{};
    bool Valid = false;

    friend bool operator==(const BoundingBox&, const BoundingBox&) = default;
};

}  // namespace varnholt::kestrane::core
