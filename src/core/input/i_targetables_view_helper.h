#pragma once
/// The Combat mode's target markers: one on each valid target of the unit under
/// input, and a highlight on the chosen one.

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
    // "Hightlight" keeps the spelling the rest of the game uses.
    virtual void HightlightTargetable(base::Ref<ITargetableHelper> targetable) = 0;
    virtual void CancelTargetableViews() = 0;
};

}  // namespace varnholt::kestrane::core
