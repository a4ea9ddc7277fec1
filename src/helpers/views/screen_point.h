#pragma once
/// Where the in-game views put widgets that mark a point: a world point as the main
/// camera shows it on the screen, and a widget placed on a screen point of its canvas.
/// Screen points are pixels from the bottom left, y up.

#include <optional>

#include "core/maths/transformation_helper.h"

namespace stage {
class Stage;
}

namespace stage::ui {
class RectTransform;
}

namespace varnholt::kestrane::core::stage_helpers {

/// The main camera's screen point of a world point (z: its depth); none without a main camera.
std::optional<Vector3> MainCameraScreenPoint(::stage::Stage& stage, const Vector3& world);

/// Puts the widget's pivot on the screen point: its anchors go to its parent's bottom
/// left and its position follows the scale of the canvas it is on.
void PlaceAtScreenPoint(::stage::ui::RectTransform& widget, const Vector3& screen);

}  // namespace varnholt::kestrane::core::stage_helpers
