#pragma once
/// What the Move mode shows while the player places a unit's ghost: the unit's move
/// range on the ground around it and the touch area in which a move may end.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IMoveInputViewHelper {
public:
    virtual ~IMoveInputViewHelper() = default;
    /// Around the unit, sized to its move range.
    virtual void Show(base::Ref<IUnitHelper> unit) = 0;
    virtual void Hide() = 0;
};

}  // namespace varnholt::kestrane::core
