#pragma once
/// The scene's player input: reads the stage's one pointer (mouse button 0, the first
/// finger, the headset's ray and trigger) every frame of a human turn and drives the
/// player input controller with it, owns the input modes on its object, casts the rays
/// that find units, map points and bases, and raises the player input events that the
/// HUD, the tutorial, the deploy buttons and the powerups hear.
///
/// A press over a widget reaches neither the controller nor the rays; the release of a
/// press that began off the widgets reaches them wherever it ends. Needs the turn
/// order in the loaded scenes; the game camera, the unit action panel (on this object)
/// and the terrain mask are used when there.
///
/// The headset: the right hand's trigger drives the controller by how far it is pulled,
/// also over widgets. Pulled less than `kGripThreshold` it presses (every frame, so the
/// unit under the headset's ray is taken); from there on it grips, and a grip in the
/// idle mode holds at the point where the right hand's ray interactor (the
/// `XRRayInteractor` tagged "RightHand") meets the world; let go after a grip, it
/// releases. A trigger that jumps from let go to a grip within one frame (a controller
/// that only tells pulled or not) presses first, as a real pull would on its way.

#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/input/i_player_input_helper.h"
#include "core/input/player_input_controller.h"
#include "core/maths/transformation_helper.h"
#include "stage/input/xr.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
struct Ray;
class XRRayInteractor;
}  // namespace stage

namespace varnholt::core {
class ICameraHelper;
}

namespace varnholt::kestrane::core {
class ITeamBaseHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class TurnControllerHelper;

class PlayerInputHelper : public ::stage::Component, public IPlayerInputHelper {
public:
    /// Length of every pointer ray.
    static constexpr float kRayLength = 1000;
    /// How far above a map point the ray that looks for a base starts.
    static constexpr float kBaseRayHeight = 2.5f;
    /// Degrees a held right button turns the touched unit each frame.
    static constexpr float kTurnDegreesPerFrame = 5;
    /// How far the trigger must be pulled to grip rather than press.
    static constexpr float kGripThreshold = 0.2f;

    static void Describe(::stage::Schema<PlayerInputHelper>& schema);

    /// Finds the turn order ("The Turn Controller Helper was not found in the scene."
    /// when none). The modes are the input mode components on this object.
    void Awake() override;
    /// Wires the controller and subscribes the turn events.
    void OnEnable() override;
    /// The idle mode becomes current.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Freeze() override;
    void Unfreeze() override;
    base::Ref<IUnitHelper> GetTouchedUnit() override;
    base::Ref<IUnitHelper> GetActiveUnit() override { return playerInputController_.GetActiveUnit(); }
    base::Ref<ITeamHelper> GetActiveTeam() override { return playerInputController_.GetActiveTeam(); }
    void SetInputMode(PlayerInputModeId inputMode) override {
        playerInputController_.GoToInputMode(inputMode);
    }
    PlayerInputModeId GetActiveInputModeId() override;
    base::Ref<IInputModeHelper> GetPlayerInputMode(PlayerInputModeId stateId) override;
    void HandleInputBegin() override { onPlayerInputBegin_.Raise(); }
    void HandleInputEnd() override { onPlayerInputEnd_.Raise(); }
    void HandlePlayerInputChanged(PlayerInputModeId inputModeId) override;
    void CancelInputMode(base::Ref<IUnitHelper> activeUnit) override;
    void UpdateInputMode(base::Ref<IUnitHelper> activeUnit) override;
    void ConfirmInputMode(base::Ref<IUnitHelper> activeUnit) override;
    void HandleCancelInput() override;
    void HandleConfirmInput() override { playerInputController_.HandleConfirmInput(); }
    void ShowPlayerInputView(base::Ref<IUnitHelper> unitHelper) override {
        playerInputController_.ShowPlayerInputView(std::move(unitHelper));
    }
    void HidePlayerInputView() override { playerInputController_.HidePlayerInputView(); }
    PlayerSelectedUnitEventHandler& OnPlayerSelectedUnit() override { return onPlayerSelectedUnit_; }
    PlayerSelectedTeamUnitEventHandler& OnPlayerSelectedTeamUnit() override {
        return onPlayerSelectedTeamUnit_;
    }
    PlayerInputChangedEventHandler& OnPlayerInputChanged() override { return onPlayerInputChanged_; }
    PlayerInputChangedEventHandler& OnPlayerInputCancel() override { return onPlayerInputCancel_; }
    PlayerInputBeginEventHandler& OnPlayerInputBegin() override { return onPlayerInputBegin_; }
    PlayerInputEndEventHandler& OnPlayerInputEnd() override { return onPlayerInputEnd_; }

    /// The map point under the pointer while it is held, else none.
    std::optional<Vector3> GetMapTouchPosition();
    /// The map point under the pointer (the main camera's ray), else none.
    std::optional<Vector3> GetMapPoint();
    /// The base whose deploy area lies under a map point, else empty.
    base::Ref<ITeamBaseHelper> GetTouchedBase(const Vector3& mapXYZ);
    void EnablePlayerCameraInput();
    void DisablePlayerCameraInput();
    bool MouseIsOverGUIObject();
    /// Where the right hand's ray meets a map tile (an object with a `MapInputMask`), else none.
    std::optional<Vector3> GetMapVRPointerPosition();
    bool GetGripHold() const { return gripHold_; }
    base::Ref<IInputModeHelper> GetActiveInputMode() const { return currentInputModeHelper_; }
    PlayerInputController& GetController() { return playerInputController_; }

private:
    void PointerInput(float deltaTime);
    void VRInput(float deltaTime);
    /// The interactors of the loaded scenes, and the right hand's among them.
    void FindInteractors();
    /// The ray of the pointer: the headset's own ray, else through its screen position
    /// from `camera` (the game camera, or the main camera when none is given).
    std::optional<::stage::Ray> PointerRay(bool gameCamera) const;
    base::Ref<::varnholt::core::ICameraHelper> GameCamera() const;
    bool IsScenarioEditor() const;
    void ToggleBaseOwner();
    void TurnTouchedUnit();
    std::uint32_t Mask(const std::vector<std::string>& layers) const;

    PlayerInputController playerInputController_;
    std::vector<std::string> unitLayerMask_{"Unit"};
    std::vector<std::string> mapLayerMask_{"Map"};
    std::vector<std::string> deployAreaLayerMask_{"deploy area"};
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    std::vector<base::Ref<IInputModeHelper>> inputModeHelpers_;
    base::Ref<IInputModeHelper> currentInputModeHelper_;
    PlayerSelectedUnitEventHandler onPlayerSelectedUnit_;
    PlayerSelectedTeamUnitEventHandler onPlayerSelectedTeamUnit_;
    PlayerInputChangedEventHandler onPlayerInputChanged_;
    PlayerInputChangedEventHandler onPlayerInputCancel_;
    PlayerInputBeginEventHandler onPlayerInputBegin_;
    PlayerInputEndEventHandler onPlayerInputEnd_;
    bool pressBeganOffWidget_ = false;
    std::vector<base::Ref<::stage::XRRayInteractor>> interactors_;
    ::stage::XRNode controllerNode_ = ::stage::XRNode::RightHand;
    base::Ref<::stage::XRRayInteractor> rightRayInteractor_;
    float lastTrigger_ = 0;
    bool gripHold_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
