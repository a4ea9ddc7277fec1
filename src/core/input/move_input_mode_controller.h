#pragma once
/// The Move mode's logic: the unit's ghost is placed by a tap on the map or dragged,
/// its validity is shown on the ghost and the confirm button, and a confirm sends the
/// unit towards the ghost, at most its move range, onto walkable ground.
///
/// A press held over the map for kMaxTapSeconds or longer is a camera gesture and
/// leaves the ghost where it is. The release of the hold that selected the unit is
/// swallowed.

#include <optional>

#include "base/ref.h"
#include "core/input/input_mode_controller.h"
#include "core/maths/transformation_helper.h"
#include "core/unit/i_unit_ghost_view_helper.h"

namespace varnholt::core {
class ICameraHelper;
}

namespace varnholt::kestrane::core {

class IMoveInputModeHelper;
class IMoveInputViewHelper;
class IUnitHelper;

class MoveInputModeController : public InputModeController {
public:
    static constexpr float kMaxTapSeconds = 0.25f;

    ~MoveInputModeController() override;
    void Initialise(base::Ref<IUnitHelper> activeUnit);
    void Cancel(base::Ref<IUnitHelper> activeUnit);
    void Update(base::Ref<IUnitHelper> activeUnit, float deltaTimeSeconds);
    void Commit(base::Ref<IUnitHelper> activeUnit);
    void SetMoveInputModeHelper(base::Ref<IMoveInputModeHelper> value) {
        moveInputModeHelper_ = std::move(value);
    }
    void SetMoveInputViewHelper(base::Ref<IMoveInputViewHelper> value) {
        moveInputViewHelper_ = std::move(value);
    }
    void SetCameraHelper(base::Ref<::varnholt::core::ICameraHelper> value) {
        cameraHelper_ = std::move(value);
    }

private:
    /// The unit's ghost and the map point under the pointer; none without either.
    struct GhostTouch {
        base::Ref<IUnitGhostViewHelper> ghost;
        Vector3 point;
    };
    std::optional<GhostTouch> FindGhostTouch(const base::Ref<IUnitHelper>& unit);
    void PlaceGhost(base::Ref<IUnitHelper> unit);
    void ValidateMove(base::Ref<IUnitHelper> unit);
    void HandleRangeChanged();
    void StopFollowingRange();

    base::Ref<IMoveInputModeHelper> moveInputModeHelper_;
    base::Ref<IMoveInputViewHelper> moveInputViewHelper_;
    base::Ref<::varnholt::core::ICameraHelper> cameraHelper_;
    base::Ref<IUnitHelper> activeUnit_;
    bool touchGhost_ = false;
    float mapPressTime_ = 0;
    bool updateGhostView_ = false;
};

}  // namespace varnholt::kestrane::core
