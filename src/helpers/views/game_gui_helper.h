#pragma once
/// The root of the in-game canvas ("game_gui"): it keeps every in-game view invisible
/// and inert (its canvas group at alpha 0, letting every touch through to the arena)
/// until the game manager enables it while it creates a game, and converts between
/// the world and the canvas for the views that sit over units.
///
/// Needs its canvas group (scene field "gameGUICanvasGroup") and a canvas with its
/// rectangle on its own object; without the group it throws when it wakes. The
/// canvas's world camera is the game camera of the loaded scenes, else the first
/// enabled camera.

#include <optional>

#include "base/ref.h"
#include "stage/ui/rect.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {
class Camera;
namespace ui {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace stage

class GameGUIHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<GameGUIHelper>& schema);

    void Awake() override;

    /// Visible, taking the pointer and interactable.
    void Enable();
    /// Invisible, letting the pointer through and not interactable.
    void Disable();

    /// A world point (metres) in the local space of `parent`'s rectangle, or of the
    /// canvas's own when `parent` is none: canvas units from the rectangle's pivot, z 0.
    ::stage::Vec3 GetGetWorldPositionInCanvas(::stage::Vec3 worldPosition,
                                              const ::stage::ui::RectTransform* parent = nullptr);
    /// Where a world ray meets a world or curved canvas, in canvas units; none for a
    /// screen canvas or a miss.
    bool RaycastCanvas(::stage::Vec3 origin, ::stage::Vec3 direction, ::stage::Vec2& hitPoint) const;

    /// Screen pixels (y up) as canvas units of this canvas at the current screen size.
    ::stage::Vec2 ScreenToCanvas(::stage::Vec2 pixels) const;

    ::stage::ui::Canvas* GetCanvas() const { return canvas_.Get(); }
    ::stage::ui::CanvasGroup* GetCanvasGroup() const { return gameGUICanvasGroup_.Get(); }
    ::stage::Vec2 GetScreenPosition() const { return screenPosition_; }
    ::stage::Vec2 GetRectPosition() const { return rectPosition_; }

private:
    ::stage::Camera* WorldCamera() const;

    base::Ref<::stage::ui::CanvasGroup> gameGUICanvasGroup_;
    base::Ref<::stage::ui::Canvas> canvas_;
    base::Ref<::stage::ui::RectTransform> canvasRectTransform_;
    ::stage::Vec2 screenPosition_{0, 0};
    ::stage::Vec2 rectPosition_{0, 0};
};
