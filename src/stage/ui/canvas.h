#pragma once
/// The root of a tree of widgets, and the space they live in.
///
/// - "screen": the canvas covers the screen. Its size in canvas units follows the
///   reference resolution: the scale (pixels per canvas unit) blends the width ratio
///   and the height ratio geometrically by `match` (0 width, 1 height), so a layout
///   authored at 1280x720 keeps its proportions from 1280x720 to 3840x2160.
/// - "world": a flat rectangle of `size` canvas units (its `RectTransform`), centred
///   on its object and facing the object's -z, `unitsPerMetre` canvas units to a metre.
/// - "curved": as "world", bent around a vertical axis `curveRadius` metres in front of
///   it (on the -z side), so that a viewer at the axis sees every column at one distance.
///
/// A canvas inside another canvas with `overrideSorting` draws as its own layer at
/// `sortingOrder`: layers draw (and take the pointer) lowest order first, ties in
/// hierarchy order.

#include <memory>
#include <optional>
#include <string>

#include "stage/ui/rect.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {

class Theme;

enum class CanvasSpace { Screen, World, Curved };

class Canvas : public Component {
public:
    static void Describe(Schema<Canvas>& schema);

    std::string space = "screen";
    Vec2 referenceResolution{1280, 720};
    float match = 0.5f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float unitsPerMetre = 1000;
    float curveRadius = 2;  // metres
    std::shared_ptr<Theme> theme;

    void Awake() override;

    CanvasSpace Space() const { return space_; }
    /// Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFor(Vec2 screen) const;
    /// The canvas's own rectangle in canvas units, for a screen of `screen` pixels.
    Rect AreaFor(Vec2 screen) const;

    /// A world-space point of a world or curved canvas, from canvas units.
    Vec3 CanvasToWorld(Vec2 point) const;
    /// Where a world ray (metres) meets a world or curved canvas, in canvas units; none
    /// when it misses the canvas's rectangle or the canvas is a screen canvas.
    std::optional<Vec2> RaycastCanvas(Vec3 origin, Vec3 direction) const;

private:
    CanvasSpace space_ = CanvasSpace::Screen;
};

}  // namespace stage::ui
