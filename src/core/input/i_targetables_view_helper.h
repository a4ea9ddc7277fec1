#pragma once
/// The target markers of the Combat mode: one over each target the unit may attack,
/// the chosen one highlighted.

#include <vector>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITargetableHelper;
class IUnitHelper;

class ITargetablesViewHelper {
public:
    virtual ~ITargetablesViewHelper() = default;
    virtual void ShowTargetableViews(base::Ref<IUnitHelper> unit,
                                     const std::vector<base::Ref<ITargetableHelper>>& targetablesAll) = 0;
    virtual void UnHighlightTargetablesAll() = 0;
    virtual void HightlightTargetable(base::Ref<ITargetableHelper> targetable) = 0;
    virtual void CancelTargetableViews() = 0;
};

}  // namespace varnholt::kestrane::core
