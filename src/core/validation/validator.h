#pragma once
/// Whether a unit or target may still take part: true only while its object exists,
/// is active and has health left. A destroyed object counts as absent and is not asked.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IUnitHelper;
class ITargetableHelper;
class IAIUnitHelper;

class Validator {
public:
    static bool ValidateUnit(const base::Ref<IUnitHelper>& unit);
    static bool ValidateTargetable(const base::Ref<ITargetableHelper>& targetable);
    static bool ValidateAIUnit(const base::Ref<IAIUnitHelper>& aiUnit);
};

}  // namespace varnholt::kestrane::core
