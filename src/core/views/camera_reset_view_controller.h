#pragma once
/// The rules of the camera reset button: a click drops the order the player was giving
/// and glides the camera back to the active team's start view. The button is live from
/// each turn begin and greyed whenever the camera moves on its own: during the opening
/// circle, a flight to a fight and back, and a reset, until that move completes, and
/// from a turn's completion to the next turn begin.

#include "base/ref.h"
#include "camera/i_camera_circle_helper.h"
#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_camera_helper.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/views/i_camera_reset_view_helper.h"

namespace varnholt::kestrane::core {

class CameraResetViewController {
public:
    CameraResetViewController() = default;
    CameraResetViewController(const CameraResetViewController&) = delete;
    CameraResetViewController& operator=(const CameraResetViewController&) = delete;
    ~CameraResetViewController();

    /// Cancels the last human team's open order, greys the button and resets the camera.
    void ResetCamera();

    void SetCameraResetViewHelper(base::Ref<ICameraResetViewHelper> view) { cameraResetViewHelper = view; }
    void SetTeamsHelper(base::Ref<ITeamsHelper> teams) { teamsHelper = teams; }
    /// Each of these stores its peer and follows the events that change the button.
    void SetCameraHelper(base::Ref<::varnholt::core::ICameraHelper> camera);
    void SetCameraFlyToHelper(base::Ref<::varnholt::core::ICameraFlyToHelper> flyTo);
    void SetCameraCircleHelper(base::Ref<::varnholt::core::ICameraCircleHelper> circle);
    void SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns);
    /// Stops following the turns, the circle, the reset and the flights.
    void Destroy();

    base::Ref<ICameraResetViewHelper> cameraResetViewHelper;
    base::Ref<::varnholt::core::ICameraHelper> cameraHelper;
    base::Ref<::varnholt::core::ICameraFlyToHelper> cameraFlyToHelper;
    base::Ref<::varnholt::core::ICameraCircleHelper> cameraCircleHelper;
    base::Ref<ITurnControllerHelper> turnControllerHelper;
    base::Ref<ITeamsHelper> teamsHelper;
    /// The human part of the last team played by a person whose turn began.
    base::Ref<IHumanTeamTypeHelper> activeHumanTeamTypeHelper;

private:
    void HandleTurnBegin(const TurnEventArgs& args);
    void HandleTurnComplete(const TurnEventArgs& args);
    void Enable();
    void Disable();
};

}  // namespace varnholt::kestrane::core
