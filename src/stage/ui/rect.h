#pragma once
/// An axis-aligned rectangle in canvas units or pixels, y up.

#include <algorithm>

#include "stage/world/math.h"

namespace stage::ui {

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Centre() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    Rect Intersect(const Rect& o) const {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
    Rect Scaled(float s) const { return {min * s, max * s}; }
    Rect Moved(Vec2 d) const { return {min + d, max + d}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// A rectangle that holds everything, for "no clipping".
inline Rect Unbounded() {
    return {{-1e9f, -1e9f}, {1e9f, 1e9f}};
}

}  // namespace stage::ui
