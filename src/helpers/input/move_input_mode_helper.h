#pragma once
/// The Move mode on the stage: the pointer's button state, rays from the game camera
/// through the pointer against the map and the ghosts, the touch-area test below a
/// map point and the walkable end of a move. Its logic is MoveInputModeController.
///
/// Scene fields: "ghostLayerMask", "unitMoveAreaLayerMask" and "mapLayerMask" (lists
/// of layer names), "playerInputViewHelper" (the action panel). The move view is the
/// MoveInputViewHelper of the scenes.

#include <optional>
#include <string>
#include <vector>

#include "core/input/i_move_input_mode_helper.h"
#include "core/input/i_move_input_view_helper.h"
#include "core/input/move_input_mode_controller.h"
#include "helpers/input/input_mode_helper.h"
#include "stage/world/math.h"

namespace stage {
class Camera;
}

namespace varnholt::kestrane::core::stage_helpers {

class MoveInputModeHelper : public InputModeHelper, public IMoveInputModeHelper {
public:
    static void Describe(::stage::Schema<MoveInputModeHelper>& schema);
    MoveInputModeHelper() : InputModeHelper(PlayerInputModeId::Move) {}

    void Awake() override;
    void OnEnable() override;

    void InitInputMode(base::Ref<IUnitHelper> activeUnit) override;
    void CancelInputMode(base::Ref<IUnitHelper> activeUnit) override;
    void UpdateInputMode(base::Ref<IUnitHelper> activeUnit) override;
    void ConfirmInputMode(base::Ref<IUnitHelper> activeUnit) override;

    bool TouchDown() override;
    bool TouchReleased() override;
    bool ValidateMapTouch() override;
    std::optional<Vector3> GetMapTouch() override { return mapTouch_; }
    bool ValidateUnitTouchArea(base::Ref<IUnitHelper> unit, const Vector3& mapTouch) override;
    bool ValidateGhostTouch() override;
    bool MoveIsWalkable(const Vector3& fromXYZ, const Vector3& toXYZ) override;
    Vector3 GetMoveTo(base::Ref<IUnitHelper> unit, const Vector3& direction, float distance) override;

    MoveInputModeController& Controller() { return moveInputModeController_; }

private:
    /// The hit of the ray from the game camera through the pointer; none without a camera.
    std::optional<::stage::Vec3> PointerHit(const std::vector<std::string>& layers);
    ::stage::Camera* GameCamera();
    /// The ghost layers collide with no layer.
    void KeepGhostsApart();

    MoveInputModeController moveInputModeController_;
    std::vector<std::string> ghostLayerMask_{"ghost"};
    std::vector<std::string> unitMoveAreaLayerMask_{"move area"};
    std::vector<std::string> mapLayerMask_{"Map"};
    base::Ref<IMoveInputViewHelper> moveInputViewHelper_;
    std::optional<Vector3> mapTouch_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
