#pragma once
/// The camera reset button of the in-game HUD and, beside it, the colour of the human
/// team whose turn it is. The rules are `CameraResetViewController`'s; the combat
/// manager also greys the button during a fight it runs. The controller hears nothing
/// until the game camera has registered with the game manager.

#include <vector>

#include "base/ref.h"
#include "core/turn_controller/turn_event_args.h"
#include "core/views/camera_reset_view_controller.h"
#include "core/views/i_camera_reset_view_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
class Image;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class TurnControllerHelper;

class CameraResetViewHelper : public ::stage::Component, public ICameraResetViewHelper {
public:
    static void Describe(::stage::Schema<CameraResetViewHelper>& schema);

    /// Raises "The Turn Controller Helper was not found in the scene." without one.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Enable() override;
    void Disable() override;
    bool IsWired() const { return wired_; }

    /// The click: the tap sound, then the reset.
    void HandleResetButtonClick();

private:
    ::stage::Routine WaitForGameCamera();
    void HandleTurnBegin(const TurnEventArgs& args);

    CameraResetViewController cameraResetViewController_;
    base::Ref<::stage::ui::Button> resetCameraButton_;
    base::Ref<::stage::ui::Image> teamIndicatorImage_;
    std::vector<::stage::Vec4> teamColorSet_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    bool wired_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
