#pragma once
/// The unit action panel of a human turn: the mode buttons, confirm and cancel, and the
/// hold-progress timer shown while the player presses a unit.

#include "base/ref.h"
#include "core/input/player_input_mode_id.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IPlayerInputViewHelper {
public:
    virtual ~IPlayerInputViewHelper() = default;
    /// The mode's button on or off.
    virtual void EnableInputMode(PlayerInputModeId playerInputModeId) = 0;
    virtual void DisableInputMode(PlayerInputModeId playerInputModeId) = 0;
    /// Confirm and cancel not interactable, and interactable again.
    virtual void FreezeInput() = 0;
    virtual void UnfreezeInput() = 0;
    virtual void Show(base::Ref<IUnitHelper> activeUnit) = 0;
    virtual void Hide() = 0;
    /// The hold-progress indicator at a point: screen pixels for mouse and touch, the
    /// ray's world hit point for a headset.
    virtual void ShowTimer(const Vector3& xyz) = 0;
    virtual void HideTimer() = 0;
    /// Confirm interactable / not interactable.
    virtual void Validate() = 0;
    virtual void Invalidate() = 0;
    virtual void UpdatePosition(const Vector3& activeUnitXYZ) = 0;
    virtual void SetPosition(const Vector3& activeUnitXYZ) = 0;
};

}  // namespace varnholt::kestrane::core
