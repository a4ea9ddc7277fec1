/*
 * Turns the pointer and the headset's trigger into calls on the player input controller, frame by
 * frame while that controller waits for input. The controller calls back into this component to
 * switch, update, confirm or cancel the current input mode and to find what lies under the
 * pointer. Awake must find the turn order before OnEnable hands it to the controller, and Start
 * then selects the idle mode. Update decides whether widgets block the pointer, while the trigger
 * is read regardless. The ray queries share one pointer ray and differ in the layers they test and
 * in the camera they prefer.
 */
#include "helpers/input/player_input_helper.h"

#include <fmt/format.h>

#include "camera/i_camera_helper.h"
#include "core/bases/i_team_base_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/game_config/game_type_id.h"
#include "core/input/i_input_mode_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/input/i_terrain_mask_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/validation/validator.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/default_ui_utils.h"
#include "helpers/input/map_input_mask.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/input/input.h"
#include "stage/input/xr_ray_interactor.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/render/camera.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<PlayerInputHelper>("PlayerInputHelper");
}  // namespace

void PlayerInputHelper::Describe(::stage::Schema<PlayerInputHelper>& schema) {
    schema.Field("unitLayerMask", &PlayerInputHelper::unitLayerMask_)
        .Field("mapLayerMask", &PlayerInputHelper::mapLayerMask_)
        .Field("deployAreaLayerMask", &PlayerInputHelper::deployAreaLayerMask_)
        .Method("HandleCancelInput", &PlayerInputHelper::HandleCancelInput)
        .Method("HandleConfirmInput", &PlayerInputHelper::HandleConfirmInput)
        .Method("EnablePlayerCameraInput", &PlayerInputHelper::EnablePlayerCameraInput)
        .Method("DisablePlayerCameraInput", &PlayerInputHelper::DisablePlayerCameraInput);
}

void PlayerInputHelper::Awake() {
    turnControllerHelper_ = GetStage().FindObjectOfType<TurnControllerHelper>(true);
    // Later code, such as ToggleBaseOwner, uses this reference without a check, so a scene without
    // a turn order has to stop here.
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    for (IInputModeHelper* mode : Owner().GetComponents<IInputModeHelper>())
        inputModeHelpers_.emplace_back(mode);
    FindInteractors();
}

// Starts from an empty list, so it can be called again without storing an interactor twice. If
// several carry the right hand's tag, the first one found is used.
void PlayerInputHelper::FindInteractors() {
    interactors_.clear();
    rightRayInteractor_ = nullptr;
    for (::stage::XRRayInteractor* interactor :
         GetStage().FindObjectsOfType<::stage::XRRayInteractor>(true)) {
        interactors_.emplace_back(interactor);
        if (!rightRayInteractor_ &&
            interactor->Owner().Tag() == ::stage::XRNodeName(::stage::XRNode::RightHand))
            rightRayInteractor_ = interactor;
    }
}

void PlayerInputHelper::OnEnable() {
    playerInputController_.SetPlayerInputHelper(this);
    playerInputController_.SetPlayerInputViewHelper(GetComponent<IPlayerInputViewHelper>());
    playerInputController_.SetCameraHelper(GameCamera());
    playerInputController_.SetTurnControllerHelper(turnControllerHelper_);
    playerInputController_.SetTeamsHelper(turnControllerHelper_);
    playerInputController_.SetTerrainMaskHelper(GetStage().FindObjectOfType<ITerrainMaskHelper>(true));
}

void PlayerInputHelper::Start() {
    // If the object has no idle mode, the reference stays empty, and GetActiveInputModeId still
    // reports None.
    currentInputModeHelper_ = GetPlayerInputMode(PlayerInputModeId::None);
}

void PlayerInputHelper::OnDestroy() {
    playerInputController_.HandleDestroy();
}

void PlayerInputHelper::Update() {
    if (!playerInputController_.WaitForInput())
        return;
    // The game camera registers with the game manager when the game is built, and the
    // terrain mask comes with the game room, both after this component woke.
    playerInputController_.SetCameraHelper(GameCamera());
    if (!playerInputController_.GetTerrainMaskHelper())
        playerInputController_.SetTerrainMaskHelper(GetStage().FindObjectOfType<ITerrainMaskHelper>(true));
    // A press that began off the widgets is followed to its release even when that
    // ends over one: the release unfreezes the camera and ends a ghost drag.
    const ::stage::Pointer& pointer = GetStage().Get<::stage::Input>().GetPointer();
    // Taken once, before the controller runs, so that the press and the gate below it are judged
    // by the same answer.
    const bool overWidget = MouseIsOverGUIObject();
    const float deltaTime = GetStage().GetClock().DeltaTime();
    if (pointer.Pressed())
        pressBeganOffWidget_ = !overWidget;
    // A press on the map released over a button still gets through, because the press set the
    // flag. A press on a button released over that button doesn't.
    if (!overWidget || (pointer.Released() && pressBeganOffWidget_)) {
        playerInputController_.Update(deltaTime);
        // The headset's presses reach the world through its trigger, below.
        if (pointer.Source() != ::stage::PointerSource::Ray)
            PointerInput(deltaTime);
    }
    // The flag may be cleared only after the test above has used it, or a release over a widget
    // would be lost and the press would never end.
    if (pointer.Released())
        pressBeganOffWidget_ = false;
    VRInput(deltaTime);
}

void PlayerInputHelper::VRInput(float deltaTime) {
    const ::stage::XRController& controller =
        GetStage().Get<::stage::Input>().GetXRController(controllerNode_);
    if (!controller.valid)
        return;
    const float value = controller.trigger;
    const float last = lastTrigger_;
    // Stored before the early returns below, so the next frame compares with this frame's pull
    // whichever branch is taken.
    lastTrigger_ = value;
    // A pull read as 0, 0.1, 0.5 and 0 over four frames gives nothing, a press, a grip and a
    // release. The third frame sends no second press, since the last value was already above 0. A
    // jump straight from 0 to 1 presses and grips in the same frame.
    if (value >= kGripThreshold) {
        if (last <= 0)
            playerInputController_.HandleLeftMouseButtonDown();
        gripHold_ = true;
        // While another mode is active, a grip only counts as held; trying to activate a mode is
        // left to the idle state.
        if (GetActiveInputModeId() != PlayerInputModeId::None)
            return;
        Log().Debug(fmt::format("{0} Controller is being gripped.", ::stage::XRNodeName(controllerNode_)));
        if (!rightRayInteractor_)
            FindInteractors();  // a headset rig loaded after this component woke
        if (!rightRayInteractor_)
            return;
        if (std::optional<::stage::RaycastHit> hit = rightRayInteractor_->TryGetCurrent3DRaycastHit()) {
            Log().Debug(fmt::format("Ray is touching {} at: ({:.2f}, {:.2f}, {:.2f})",
                                    hit->collider ? hit->collider->Owner().Name() : std::string("nothing"),
                                    hit->point.x, hit->point.y, hit->point.z));
            playerInputController_.TryActivateInputMode(::stage::ToArray(hit->point), deltaTime);
        }
    } else if (value > 0) {
        // This also runs while the trigger is on its way back: easing from 0.5 to 0.1 presses
        // again and leaves gripHold_ set. The release comes only once the value is down to 0.
        playerInputController_.HandleLeftMouseButtonDown();
    } else if (gripHold_) {
        // Reached once per grip, because the flag is cleared here. A light pull that never got to
        // the threshold sends no release.
        gripHold_ = false;
        playerInputController_.HandleLeftMouseButtonUp();
    }
}

std::optional<Vector3> PlayerInputHelper::GetMapVRPointerPosition() {
    if (!rightRayInteractor_)
        FindInteractors();
    if (!rightRayInteractor_)
        return std::nullopt;
    std::optional<::stage::RaycastHit> hit = rightRayInteractor_->TryGetCurrent3DRaycastHit();
    // The ray may meet other things, such as units; only an object that itself carries a
    // MapInputMask counts as map.
    if (!hit || !hit->collider || !hit->collider->Owner().GetComponent<MapInputMask>())
        return std::nullopt;
    return ::stage::ToArray(hit->point);
}

// Press, hold and release are handled in this order, so a click that falls within a single frame
// still reaches the controller as down and then up.
void PlayerInputHelper::PointerInput(float deltaTime) {
    const ::stage::Input& input = GetStage().Get<::stage::Input>();
    const ::stage::Pointer& pointer = input.GetPointer();
    if (pointer.Pressed()) {
        playerInputController_.HandleLeftMouseButtonDown();
        if (IsScenarioEditor())
            ToggleBaseOwner();
    }
    if (pointer.Held()) {
        // In the scenario editor a held pointer drags a unit across the map; in a game the same
        // hold tries to activate an input mode.
        if (IsScenarioEditor()) {
            if (std::optional<Vector3> map = GetMapPoint())
                playerInputController_.SetUnitPosition(*map);
        } else {
            // These are screen coordinates with z at 0, whereas VRInput passes a world point to
            // the same method. Code behind that call can't assume either space.
            const std::array<float, 2> screen = pointer.Position();
            playerInputController_.TryActivateInputMode({screen[0], screen[1], 0}, deltaTime);
        }
    }
    if (pointer.Released())
        playerInputController_.HandleLeftMouseButtonUp();
    // Turning a unit by hand is for the player's own turn, not while another team acts.
    if (input.GetMouseButton(1) && playerInputController_.TakesOrders())
        TurnTouchedUnit();
}

// The controller and the action panel are frozen together, and Unfreeze must undo both. The panel
// is optional.
void PlayerInputHelper::Freeze() {
    playerInputController_.Freeze();
    if (auto* view = GetComponent<IPlayerInputViewHelper>())
        view->FreezeInput();
}

void PlayerInputHelper::Unfreeze() {
    playerInputController_.Unfreeze();
    if (auto* view = GetComponent<IPlayerInputViewHelper>())
        view->UnfreezeInput();
}

// More than a query: once the ray hits a collider, both selection events are raised on each call.
// A miss raises neither, while a hit on something without a unit raises both with an empty
// reference, which listeners must accept.
base::Ref<IUnitHelper> PlayerInputHelper::GetTouchedUnit() {
    std::optional<::stage::Ray> ray = PointerRay(true);
    if (!ray)
        return nullptr;
    std::optional<::stage::RaycastHit> hit = GetStage().Get<::stage::Physics>().Raycast(
        ray->origin, ray->direction, kRayLength, Mask(unitLayerMask_));
    if (!hit || !hit->collider)
        return nullptr;
    base::Ref<IUnitHelper> unit = hit->collider->Owner().GetComponentInParent<UnitHelper>();
    base::Ref<ITeamHelper> team = playerInputController_.GetActiveTeam();
    base::Ref<IUnitDestructHelper> health = unit ? unit->GetDestructHelper() : nullptr;
    // A unit with depleted health or of another team is still returned and sent with the first
    // event; only the team event gets an empty reference instead.
    const bool teamUnit =
        unit && !(health && health->HealthDepleted()) && team && unit->GetTeamId() == team->GetTeamId();
    onPlayerSelectedUnit_.Raise(unit);
    onPlayerSelectedTeamUnit_.Raise(teamUnit ? unit : nullptr);
    return unit;
}

PlayerInputModeId PlayerInputHelper::GetActiveInputModeId() {
    return currentInputModeHelper_ ? currentInputModeHelper_->GetInputModeId() : PlayerInputModeId::None;
}

// Looks through the modes already known and then through the object's components. Returns empty
// when no mode has the id, so callers have to check.
base::Ref<IInputModeHelper> PlayerInputHelper::GetPlayerInputMode(PlayerInputModeId stateId) {
    for (const base::Ref<IInputModeHelper>& mode : inputModeHelpers_)
        if (mode && mode->GetInputModeId() == stateId)
            return mode;
    // Modes may be added after this component woke.
    for (IInputModeHelper* mode : Owner().GetComponents<IInputModeHelper>())
        if (mode->GetInputModeId() == stateId) {
            // Remembered, so the next lookup finds it in the list and doesn't search the
            // components again.
            inputModeHelpers_.emplace_back(mode);
            return mode;
        }
    return nullptr;
}

// An invalid active unit or an unknown mode leaves the current mode in place and raises no event.
// The mode being left isn't cancelled here; that is the work of CancelInputMode.
void PlayerInputHelper::HandlePlayerInputChanged(PlayerInputModeId inputModeId) {
    base::Ref<IUnitHelper> activeUnit = playerInputController_.GetActiveUnit();
    if (!Validator::ValidateUnit(activeUnit))
        return;
    base::Ref<IInputModeHelper> mode = GetPlayerInputMode(inputModeId);
    if (!mode)
        return;
    // Set before InitInputMode, so code that asks for the active mode during initialisation gets
    // the new one. The event comes last, when the mode is ready.
    currentInputModeHelper_ = mode;
    mode->InitInputMode(activeUnit);
    onPlayerInputChanged_.Raise(inputModeId);
}

// The old mode is cancelled while it is still current, and the idle mode then takes over with the
// same unit. This raises no change event; HandleCancelInput is what tells the cancel listeners.
void PlayerInputHelper::CancelInputMode(base::Ref<IUnitHelper> activeUnit) {
    if (!currentInputModeHelper_)
        return;
    currentInputModeHelper_->CancelInputMode(activeUnit);
    currentInputModeHelper_ = GetPlayerInputMode(PlayerInputModeId::None);
    if (currentInputModeHelper_)
        currentInputModeHelper_->InitInputMode(activeUnit);
}

void PlayerInputHelper::UpdateInputMode(base::Ref<IUnitHelper> activeUnit) {
    if (currentInputModeHelper_)
        currentInputModeHelper_->UpdateInputMode(std::move(activeUnit));
}

// The confirmed mode stays current; nothing here returns to idle.
void PlayerInputHelper::ConfirmInputMode(base::Ref<IUnitHelper> activeUnit) {
    if (currentInputModeHelper_)
        currentInputModeHelper_->ConfirmInputMode(std::move(activeUnit));
}

// The listeners hear of it after the controller has handled the cancel, and they are given None,
// not the mode that was cancelled.
void PlayerInputHelper::HandleCancelInput() {
    playerInputController_.HandleCancelInput();
    onPlayerInputCancel_.Raise(PlayerInputModeId::None);
}

std::optional<Vector3> PlayerInputHelper::GetMapTouchPosition() {
    if (!GetStage().Get<::stage::Input>().GetPointer().Held())
        return std::nullopt;
    return GetMapPoint();
}

std::optional<Vector3> PlayerInputHelper::GetMapPoint() {
    // Passing false skips the game camera and goes straight to the main camera, unlike
    // GetTouchedUnit, which prefers the game camera.
    std::optional<::stage::Ray> ray = PointerRay(false);
    if (!ray)
        return std::nullopt;
    std::optional<::stage::RaycastHit> hit = GetStage().Get<::stage::Physics>().Raycast(
        ray->origin, ray->direction, kRayLength, Mask(mapLayerMask_));
    if (!hit)
        return std::nullopt;
    return ::stage::ToArray(hit->point);
}

base::Ref<ITeamBaseHelper> PlayerInputHelper::GetTouchedBase(const Vector3& mapXYZ) {
    // Starting above the point lets the ray enter the deploy area's collider from outside. For the
    // map point (3, 0, 4) it starts at (3, 2.5, 4) and goes straight down.
    const ::stage::Vec3 start = ::stage::ToVec3(mapXYZ) + ::stage::Vec3(0, kBaseRayHeight, 0);
    std::optional<::stage::RaycastHit> hit = GetStage().Get<::stage::Physics>().Raycast(
        start, ::stage::Vec3(0, -1, 0), kRayLength, Mask(deployAreaLayerMask_));
    if (!hit || !hit->collider)
        return nullptr;
    return hit->collider->Owner().GetComponentInParent<ITeamBaseHelper>();
}

// Does nothing when there is no game camera or the camera has no gesture input, so it can be
// called before either exists.
void PlayerInputHelper::EnablePlayerCameraInput() {
    if (base::Ref<::varnholt::core::ICameraHelper> camera = GameCamera())
        if (base::Ref<IPlayerCameraInputHelper> gestures = camera->GetCameraInputHelper())
            gestures->EnablePlayerInput();
}

void PlayerInputHelper::DisablePlayerCameraInput() {
    if (base::Ref<::varnholt::core::ICameraHelper> camera = GameCamera())
        if (base::Ref<IPlayerCameraInputHelper> gestures = camera->GetCameraInputHelper())
            gestures->DisablePlayerInput();
}

bool PlayerInputHelper::MouseIsOverGUIObject() {
    return DefaultUIUtils::PointerIsOverGUIObject(GetStage());
}

std::optional<::stage::Ray> PlayerInputHelper::PointerRay(bool gameCamera) const {
    const ::stage::Pointer& pointer = GetStage().Get<::stage::Input>().GetPointer();
    // A headset's pointer brings its own origin and direction, so this path needs no camera.
    if (pointer.Source() == ::stage::PointerSource::Ray)
        return ::stage::Ray{::stage::ToVec3(pointer.RayOrigin()), ::stage::ToVec3(pointer.RayDirection())};
    ::stage::Camera* camera = nullptr;
    if (gameCamera)
        if (auto* helper = dynamic_cast<::varnholt::core::stage::CameraHelper*>(GameCamera().Get()))
            camera = helper->GetCamera();
    // Also the fallback when the game camera was asked for but isn't there yet.
    if (!camera)
        if (::stage::Object* main = GetStage().FindWithTag("MainCamera"))
            camera = main->GetComponent<::stage::Camera>();
    if (!camera)
        return std::nullopt;
    const std::array<float, 2> screen = pointer.Position();
    return camera->ScreenPointToRay(::stage::Vec3(screen[0], screen[1], 0));
}

// The game manager's camera takes precedence. The stage is searched only when there is no manager
// or no camera has been registered with it.
base::Ref<::varnholt::core::ICameraHelper> PlayerInputHelper::GameCamera() const {
    if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage()))
        if (base::Ref<::varnholt::core::ICameraHelper> camera = manager->GetCameraHelper())
            return camera;
    return GetStage().FindObjectOfType<::varnholt::core::stage::CameraHelper>();
}

bool PlayerInputHelper::IsScenarioEditor() const {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    // Without a game config the answer is no, and input is treated as in a normal game.
    return config && config->GetGameType() == GameTypeId::ScenarioEditor;
}

void PlayerInputHelper::ToggleBaseOwner() {
    std::optional<Vector3> map = GetMapPoint();
    if (!map)
        return;
    // An owner of -1 means nobody holds the base. With team 1 active, a click on a free base gives
    // it to team 1 and the next click frees it; a base held by another team is also freed first.
    if (base::Ref<ITeamBaseHelper> base = GetTouchedBase(*map))
        base->SetOwner(base->GetOwner() == -1 ? turnControllerHelper_->GetActiveTeamId() : -1);
}

void PlayerInputHelper::TurnTouchedUnit() {
    // This lookup raises the selection events as well, so holding the right button over a unit
    // raises them every frame.
    base::Ref<IUnitHelper> unit = GetTouchedUnit();
    if (auto* component = dynamic_cast<UnitHelper*>(unit.Get())) {
        ::stage::Transform& transform = component->GetTransform();
        // Multiplying on the right turns the unit about its own up axis. The step is per frame and
        // not scaled by time: at 60 frames a second, 5 degrees a frame make 300 degrees a second.
        transform.SetRotation(transform.Rotation() *
                              ::stage::FromEuler(::stage::Vec3(0, kTurnDegreesPerFrame, 0)));
    }
}

// Each known layer sets the bit of its index: layers 3 and 5 give 8 + 32 = 40. Unknown names are
// skipped.
std::uint32_t PlayerInputHelper::Mask(const std::vector<std::string>& layers) const {
    std::uint32_t mask = 0;
    for (const std::string& name : layers)
        if (const int index = GetStage().LayerIndex(name); index >= 0)
            mask |= 1u << index;
    return mask;
}

}  // namespace varnholt::kestrane::core::stage_helpers
