/*
 * Switches the in-game canvas on and off through its canvas group and turns world points, screen
 * pixels and rays into canvas units. A world point goes through the camera to screen pixels, then
 * is divided by the canvas scale, then shifted to the pivot of the chosen rectangle. The last
 * screen and rectangle positions are kept in members for the getters to read.
 */
#include "helpers/views/game_gui_helper.h"

#include "helpers/camera/camera_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/render/camera.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/ui.h"
#include "stage/world/stage.h"

void GameGUIHelper::Describe(::stage::Schema<GameGUIHelper>& schema) {
    schema.Field("gameGUICanvasGroup", &GameGUIHelper::gameGUICanvasGroup_)
        .Method("Enable", &GameGUIHelper::Enable)
        .Method("Disable", &GameGUIHelper::Disable);
}

namespace {
const bool registered = ::stage::RegisterComponent<GameGUIHelper>("GameGUIHelper");
}

void GameGUIHelper::Awake() {
    if (!gameGUICanvasGroup_)
        throw varnholt::kestrane::core::stage_helpers::KestraneException(
            "The Game GUI Canvas Group has not been assigned.");
    canvas_ = GetComponent<::stage::ui::Canvas>();
    canvasRectTransform_ = GetComponent<::stage::ui::RectTransform>();
    // Starts hidden; this writes through the canvas group, so it must follow the check above.
    Disable();
}

void GameGUIHelper::Enable() {
    gameGUICanvasGroup_->alpha = 1;
    gameGUICanvasGroup_->blocksRaycasts = true;
    gameGUICanvasGroup_->interactable = true;
}

void GameGUIHelper::Disable() {
    gameGUICanvasGroup_->alpha = 0;
    gameGUICanvasGroup_->blocksRaycasts = false;
    gameGUICanvasGroup_->interactable = false;
}

::stage::Camera* GameGUIHelper::WorldCamera() const {
    // A camera helper that has no camera yet also falls through to the scene search.
    if (auto* game = GetStage().FindObjectOfType<varnholt::core::stage::CameraHelper>())
        if (::stage::Camera* camera = game->GetCamera())
            return camera;
    return GetStage().FindObjectOfType<::stage::Camera>();
}

::stage::Vec2 GameGUIHelper::ScreenToCanvas(::stage::Vec2 pixels) const {
    // At a scale of 2, pixel (200, 100) becomes canvas point (100, 50); without a canvas, pixels
    // pass unchanged.
    const float scale = canvas_ ? GetStage().Get<::stage::ui::Ui>().ScaleOf(*canvas_) : 1.0f;
    return pixels / scale;
}

::stage::Vec3 GameGUIHelper::GetGetWorldPositionInCanvas(::stage::Vec3 worldPosition,
                                                         const ::stage::ui::RectTransform* parent) {
    // With no camera the previous screen position is used again, which is (0, 0) before the first
    // conversion.
    if (const ::stage::Camera* camera = WorldCamera()) {
        const ::stage::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
        screenPosition_ = {screen.x, screen.y};
    }
    const ::stage::ui::RectTransform* space = parent ? parent : canvasRectTransform_.Get();
    const ::stage::Vec2 point = ScreenToCanvas(screenPosition_);
    if (space) {
        const ::stage::ui::Rect& rect = space->CanvasRect();
        // A rectangle from (0, 0) of size (100, 50) with pivot (0.5, 0.5) has its pivot at (50,
        // 25), so point (100, 50) becomes (50, 25).
        rectPosition_ = point - (rect.min + rect.Size() * space->pivot);
    } else {
        rectPosition_ = point;
    }
    return {rectPosition_.x, rectPosition_.y, 0};
}

bool GameGUIHelper::RaycastCanvas(::stage::Vec3 origin, ::stage::Vec3 direction,
                                  ::stage::Vec2& hitPoint) const {
    if (!canvas_)
        return false;
    const std::optional<::stage::Vec2> hit = canvas_->RaycastCanvas(origin, direction);
    // On a miss the caller's `hitPoint` keeps its old value.
    if (hit)
        hitPoint = *hit;
    return hit.has_value();
}
