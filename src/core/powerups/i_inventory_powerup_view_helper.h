#pragma once
/// One powerup of the kit screen's inventory: a transfer button that puts it into the
/// kit, or, while the player's tier has not reached it, a lock button that tells which
/// tier unlocks it.

#include "core/powerups/i_powerup_view_helper.h"

namespace varnholt::kestrane::core {

class IInventoryPowerupViewHelper : public virtual IPowerupViewHelper {
public:
    virtual void ActivateTransferButton() = 0;
    virtual void DeactivateTransferButton() = 0;
    virtual void ActivateLockButton() = 0;
    virtual void DeactivateLockButton() = 0;
};

}  // namespace varnholt::kestrane::core
