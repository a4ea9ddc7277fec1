/*
 * Turns a world point into a screen point, and a screen point into a widget position in canvas
 * units. The two functions share no state, so a caller following a world point chains them and
 * decides what to do when the first gives nothing.
 */
#include "helpers/views/screen_point.h"

#include "stage/render/camera.h"
#include "stage/ui/canvas.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/ui.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

std::optional<Vector3> MainCameraScreenPoint(::stage::Stage& stage, const Vector3& world) {
    ::stage::Object* main = stage.FindWithTag("MainCamera");
    auto* camera = main ? main->GetComponent<::stage::Camera>() : nullptr;
    if (!camera)
        return std::nullopt;
    return ::stage::ToArray(camera->WorldToScreenPoint(::stage::ToVec3(world)));
}

void PlaceAtScreenPoint(::stage::ui::RectTransform& widget, const Vector3& screen) {
    ::stage::ui::Ui& ui = widget.GetStage().Get<::stage::ui::Ui>();
    float scale = 1;
    if (auto* canvas = widget.GetComponentInParent<::stage::ui::Canvas>())
        scale = ui.ScaleOf(*canvas);
    // The parent's corner from its parents: a number that follows a unit every frame
    // need not lay out every canvas each frame it moves.
    ::stage::Vec2 origin{0, 0};
    // The origin stays at zero when the parent has no rectangle of its own.
    if (::stage::Object* parent = widget.Owner().Parent())
        if (auto* rect = parent->GetComponent<::stage::ui::RectTransform>())
            origin = ui.RectOf(*rect).min;
    widget.anchorMin = {0, 0};
    widget.anchorMax = {0, 0};
    // With screen x 600, scale 2 and a parent corner at x 100, the position is 600 / 2 - 100 =
    // 200. A scale of zero or less counts as 1.
    widget.position = ::stage::Vec2(screen[0], screen[1]) / (scale > 0 ? scale : 1) - origin;
}

}  // namespace varnholt::kestrane::core::stage_helpers
