#pragma once
/// What the Combat mode shows while the player picks a target: the unit's attack range
/// as a disc on the ground below it.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class ICombatInputViewHelper {
public:
    virtual ~ICombatInputViewHelper() = default;
    /// Below the unit, sized to its attack range; nothing for a unit no longer valid.
    virtual void Show(base::Ref<IUnitHelper> unit) = 0;
    virtual void Hide() = 0;
};

}  // namespace varnholt::kestrane::core
