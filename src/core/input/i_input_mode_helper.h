#pragma once
/// One input mode of the player input (move, combat): what it does with the active
/// unit as an order is begun, updated, cancelled and confirmed. A frozen mode is
/// disabled in the player-input view.

#include "base/ref.h"
#include "core/input/player_input_mode_id.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IInputModeHelper {
public:
    virtual ~IInputModeHelper() = default;
    virtual void Freeze() = 0;
    virtual void Unfreeze() = 0;
    virtual bool IsFrozen() = 0;
    virtual PlayerInputModeId GetInputModeId() = 0;
    virtual void InitInputMode(base::Ref<IUnitHelper> activeUnit) = 0;
    virtual void CancelInputMode(base::Ref<IUnitHelper> activeUnit) = 0;
    virtual void UpdateInputMode(base::Ref<IUnitHelper> activeUnit) = 0;
    virtual void ConfirmInputMode(base::Ref<IUnitHelper> activeUnit) = 0;
};

}  // namespace varnholt::kestrane::core
