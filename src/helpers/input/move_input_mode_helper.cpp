/*
 * Answers the move controller's questions about the pointer, the map and the navigation mesh, and
 * passes the mode's start, update, confirm and cancel on to that controller. Awake looks up the
 * move view, and OnEnable then hands it to the controller together with the other helpers.
 * ValidateMapTouch stores the point that GetMapTouch returns, so a fresh point exists only after
 * it has succeeded; InitInputMode clears the stored one. Pointer rays and the touch-area test see
 * only the layers whose names the scene fields list.
 */
#include "helpers/input/move_input_mode_helper.h"

#include "camera/i_camera_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/move_input_view_helper.h"
#include "helpers/map/map_utils.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/input/input.h"
#include "stage/navigation/navigation.h"
#include "stage/physics/physics.h"
#include "stage/render/camera.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
constexpr float kRayLength = 1000.0f;
// The touch-area test looks down from this far above the map point.
constexpr float kTouchAreaRayHeight = 2.5f;

// Builds a bit mask from layer names: a name at index 8 adds 1u << 8, which is 256. Names the
// stage doesn't know add nothing, so a list without a known name gives 0.
std::uint32_t MaskOf(::stage::Stage& stage, const std::vector<std::string>& names) {
    std::uint32_t mask = 0;
    for (const std::string& name : names) {
        // A negative index means the name is unknown and must not reach the shift, which is
        // undefined for negative counts.
        const int index = stage.LayerIndex(name);
        if (index >= 0)
            mask |= 1u << index;
    }
    return mask;
}
}  // namespace

void MoveInputModeHelper::Describe(::stage::Schema<MoveInputModeHelper>& schema) {
    DescribeMode(schema);
    schema.Field("ghostLayerMask", &MoveInputModeHelper::ghostLayerMask_)
        .Field("unitMoveAreaLayerMask", &MoveInputModeHelper::unitMoveAreaLayerMask_)
        .Field("mapLayerMask", &MoveInputModeHelper::mapLayerMask_);
}
const bool registered = ::stage::RegisterComponent<MoveInputModeHelper>("MoveInputModeHelper");

void MoveInputModeHelper::Awake() {
    InputModeHelper::Awake();
    moveInputViewHelper_ = GetStage().FindObjectOfType<MoveInputViewHelper>(true);
}

void MoveInputModeHelper::KeepGhostsApart() {
    // A ghost's collider is there for this mode's ray alone: dragged over a mine or
    // into another unit it must touch nothing. The layers come with the map's scene.
    auto& physics = GetStage().Get<::stage::Physics>();
    // The inner loop runs over all 32 layer bits, the ghost's own layer included, so ghosts don't
    // collide with each other either. Doing this again at each start of the mode changes nothing
    // further.
    for (const std::string& name : ghostLayerMask_)
        if (const int ghost = GetStage().LayerIndex(name); ghost >= 0)
            for (int layer = 0; layer < 32; ++layer)
                physics.SetLayersCollide(ghost, layer, false);
}

void MoveInputModeHelper::OnEnable() {
    auto& controller = moveInputModeController_;
    controller.SetMoveInputModeHelper(this);
    controller.SetMoveInputViewHelper(moveInputViewHelper_);
    controller.SetTeamsHelper(turnControllerHelper_);
    controller.SetTurnControllerHelper(turnControllerHelper_);
    controller.SetPlayerInputViewHelper(playerInputViewHelper_);
    // Without a game manager the controller keeps whatever camera helper it had.
    if (GameManagerHelper* manager = GameManagerHelper::Instance(GetStage()))
        controller.SetCameraHelper(manager->GetCameraHelper());
}

void MoveInputModeHelper::InitInputMode(base::Ref<IUnitHelper> activeUnit) {
    // The point of an earlier move goes first, so the controller can't pick it up while it
    // initialises.
    mapTouch_.reset();
    KeepGhostsApart();
    moveInputModeController_.Initialise(activeUnit);
}

void MoveInputModeHelper::CancelInputMode(base::Ref<IUnitHelper> activeUnit) {
    moveInputModeController_.Cancel(activeUnit);
}

void MoveInputModeHelper::UpdateInputMode(base::Ref<IUnitHelper> activeUnit) {
    moveInputModeController_.Update(activeUnit, GetStage().GetClock().DeltaTime());
}

void MoveInputModeHelper::ConfirmInputMode(base::Ref<IUnitHelper> activeUnit) {
    moveInputModeController_.Commit(activeUnit);
}

bool MoveInputModeHelper::TouchDown() {
    return GetStage().Get<::stage::Input>().GetPointer().Held();
}

bool MoveInputModeHelper::TouchReleased() {
    return GetStage().Get<::stage::Input>().GetPointer().Released();
}

::stage::Camera* MoveInputModeHelper::GameCamera() {
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    if (!manager)
        return nullptr;
    // Only the stage's own CameraHelper gives access to a camera, hence the cast from the
    // interface; a helper of another type counts as no camera.
    auto* camera = dynamic_cast<::varnholt::core::stage::CameraHelper*>(manager->GetCameraHelper().Get());
    return camera ? camera->GetCamera() : nullptr;
}

std::optional<::stage::Vec3> MoveInputModeHelper::PointerHit(const std::vector<std::string>& layers) {
    ::stage::Camera* camera = GameCamera();
    if (!camera)
        return std::nullopt;
    const auto screen = GetStage().Get<::stage::Input>().GetPointer().Position();
    const ::stage::Ray ray = camera->ScreenPointToRay(::stage::Vec3(screen[0], screen[1], 0));
    auto hit = GetStage().Get<::stage::Physics>().Raycast(ray.origin, ray.direction, kRayLength,
                                                          MaskOf(GetStage(), layers));
    if (!hit)
        return std::nullopt;
    return hit->point;
}

// Follows a held pointer, so it can succeed frame after frame during a drag. When it returns
// false, mapTouch_ keeps its earlier value, so callers must check the result before they read
// GetMapTouch.
bool MoveInputModeHelper::ValidateMapTouch() {
    if (!TouchDown())
        return false;
    auto hit = PointerHit(mapLayerMask_);
    if (!hit)
        return false;
    // What is kept is the point found for the hit on the navigation mesh, not the raw hit on the
    // map's collider.
    mapTouch_ = MapUtils::GetPointOnNavMesh(GetStage(), ::stage::ToArray(*hit), kRayLength);
    return true;
}

// Asks for the press itself, not a held pointer: a drag has to begin on a ghost, and sliding onto
// one with the button already down doesn't count.
bool MoveInputModeHelper::ValidateGhostTouch() {
    if (!GetStage().Get<::stage::Input>().GetPointer().Pressed())
        return false;
    return PointerHit(ghostLayerMask_).has_value();
}

// The unit plays no part in the test; a collider on the move-area layers below the point is
// enough. For a map point at height 1 the ray starts at 3.5 and goes straight down.
bool MoveInputModeHelper::ValidateUnitTouchArea(base::Ref<IUnitHelper>, const Vector3& mapTouch) {
    const ::stage::Vec3 from = ::stage::ToVec3(mapTouch) + ::stage::Vec3(0, kTouchAreaRayHeight, 0);
    return GetStage()
        .Get<::stage::Physics>()
        .Raycast(from, ::stage::Vec3(0, -1, 0), kRayLength, MaskOf(GetStage(), unitMoveAreaLayerMask_))
        .has_value();
}

Vector3 MoveInputModeHelper::GetMoveTo(base::Ref<IUnitHelper> unit, const Vector3& direction,
                                       float distance) {
    const ::stage::Vec3 start = ::stage::ToVec3(unit->GetPosition());
    if (distance <= 0)
        return ::stage::ToArray(start);
    // The direction isn't normalised here, so its length scales the move. From the origin with
    // direction (1, 0, 0) and distance 4 the end is (4, 0, 0), and a walkable point is then looked
    // for within 4 of it. If there is none, the end is returned unchanged.
    const ::stage::Vec3 end = start + ::stage::ToVec3(direction) * distance;
    auto& navigation = GetStage().Get<::stage::Navigation>();
    if (auto hit = navigation.SamplePosition(end, distance, navigation.AreaMask({"Walkable"})))
        return ::stage::ToArray(hit->position);
    return ::stage::ToArray(end);
}

bool MoveInputModeHelper::MoveIsWalkable(const Vector3& fromXYZ, const Vector3& toXYZ) {
    const ::stage::Vec3 from = ::stage::ToVec3(fromXYZ);
    auto& navigation = GetStage().Get<::stage::Navigation>();
    const float distance = glm::distance(from, ::stage::ToVec3(toXYZ));
    return navigation.SamplePosition(from, distance, navigation.AreaMask({"Walkable"})).has_value();
}

}  // namespace varnholt::kestrane::core::stage_helpers
