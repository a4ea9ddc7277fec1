#pragma once
/// The panel that tells the player about a touched unit: its kind, health, rank,
/// accuracy and rounds.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IUnitInfoViewHelper {
public:
    virtual ~IUnitInfoViewHelper() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Fills the panel from the unit, which is given.
    virtual void SetUnitInfo(base::Ref<IUnitHelper> unit) = 0;
};

}  // namespace varnholt::kestrane::core
