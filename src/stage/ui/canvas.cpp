/*
 * Converts between canvas units and pixels or world metres. `Awake` turns the `space` text into
 * the enum that the other methods branch on, and checks the divisors they use. `CanvasToWorld` and
 * `RaycastCanvas` share one local geometry, flat or bent, so a change to one must be matched in
 * the other.
 */
#include "stage/ui/canvas.h"

#include <cmath>
#include <stdexcept>

#include "stage/ui/rect_transform.h"
#include "stage/ui/theme.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace stage::ui {

void Canvas::Describe(Schema<Canvas>& schema) {
    schema.Field("space", &Canvas::space)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("match", &Canvas::match)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("unitsPerMetre", &Canvas::unitsPerMetre)
        .Field("curveRadius", &Canvas::curveRadius)
        .Field("theme", &Canvas::theme);
}
const bool registeredCanvas = RegisterComponent<Canvas>("Canvas");

void Canvas::Awake() {
    if (space == "screen")
        space_ = CanvasSpace::Screen;
    else if (space == "world")
        space_ = CanvasSpace::World;
    else if (space == "curved")
        space_ = CanvasSpace::Curved;
    else
        throw std::invalid_argument("canvas space \"" + space + "\" is none of screen, world, curved");
    // Written as a negated comparison so that NaN is refused too.
    if (space_ != CanvasSpace::Screen && !(unitsPerMetre > 0))
        throw std::invalid_argument("a world canvas needs unitsPerMetre above 0");
    if (space_ == CanvasSpace::Curved && !(curveRadius > 0))
        throw std::invalid_argument("a curved canvas needs curveRadius above 0");
}

float Canvas::ScaleFor(Vec2 screen) const {
    if (space_ != CanvasSpace::Screen || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    // Blending logarithms makes opposite ratios cancel. At 2560x720 against 1280x720, w is 1 and h
    // is 0; match 0.5 gives 2^0.5, about 1.41, between the ratios 2 and 1.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

Rect Canvas::AreaFor(Vec2 screen) const {
    if (space_ == CanvasSpace::Screen)
        return {{0, 0}, screen / ScaleFor(screen)};
    // The screen size plays no part here, so `RaycastCanvas` can pass zeros. The rectangle is
    // centred on the object, unlike a screen canvas, which starts at 0,0.
    const auto* rect = GetComponent<RectTransform>();
    const Vec2 size = rect ? rect->size : Vec2(1000, 1000);
    return {-size * 0.5f, size * 0.5f};
}

Vec3 Canvas::CanvasToWorld(Vec2 point) const {
    const Vec2 metres = point / unitsPerMetre;
    Vec3 local{metres.x, metres.y, 0};
    if (space_ == CanvasSpace::Curved) {
        // The flat x becomes arc length, so widths survive the bend. With radius 2, x = 1 metre
        // gives 0.5 radians, so local x is about 0.96 and z about -0.24.
        const float angle = metres.x / curveRadius;
        local = {curveRadius * std::sin(angle), metres.y, -curveRadius + curveRadius * std::cos(angle)};
    }
    return GetTransform().TransformPoint(local);
}

std::optional<Vec2> Canvas::RaycastCanvas(Vec3 origin, Vec3 direction) const {
    if (space_ == CanvasSpace::Screen)
        return std::nullopt;
    const Transform& t = GetTransform();
    const Vec3 o = t.InverseTransformPoint(origin);
    const Vec3 d = t.InverseTransformDirection(direction);
    const Rect area = AreaFor({0, 0});
    auto inside = [&](Vec2 metres) -> std::optional<Vec2> {
        const Vec2 point = metres * unitsPerMetre;
        if (point.x < area.min.x || point.x > area.max.x || point.y < area.min.y || point.y > area.max.y)
            return std::nullopt;
        return point;
    };
    if (space_ == CanvasSpace::World) {
        // A ray parallel to the plane never meets it, and would divide by almost zero below.
        if (std::abs(d.z) < 1e-9f)
            return std::nullopt;
        const float along = -o.z / d.z;
        // The canvas lies behind the ray's start.
        if (along < 0)
            return std::nullopt;
        const Vec3 hit = o + d * along;
        return inside({hit.x, hit.y});
    }
    // The cylinder x^2 + (z + r)^2 = r^2, axis along y through (0, 0, -r).
    const float r = curveRadius;
    const Vec3 oc{o.x, 0, o.z + r};
    const float a = d.x * d.x + d.z * d.z;
    // The ray runs along the axis, so there is no quadratic to solve.
    if (a < 1e-12f)
        return std::nullopt;
    const float b = 2 * (oc.x * d.x + oc.z * d.z);
    const float c = oc.x * oc.x + oc.z * oc.z - r * r;
    const float disc = b * b - 4 * a * c;
    if (disc < 0)
        return std::nullopt;
    const float root = std::sqrt(disc);
    // Nearer root first, since a is positive. From the axis with radius 2, looking along +z, the
    // roots are -2 and 2: the first is behind the viewer, the second hits the middle of the
    // canvas.
    for (float along : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
        if (along < 0)
            continue;
        const Vec3 hit = o + d * along;
        // Only the front half of the cylinder carries the canvas.
        if (hit.z + r < 0)
            continue;
        // Undoes the bend of `CanvasToWorld`: angle times radius is the flat x again.
        const float angle = std::atan2(hit.x, hit.z + r);
        if (auto point = inside({angle * r, hit.y}))
            return point;
    }
    return std::nullopt;
}

}  // namespace stage::ui
