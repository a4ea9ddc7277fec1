#pragma once
/// A unit's rank and its command over sub-units: units of its team nearby that join
/// its attack. Sub-units are fixed when an attack is ordered and released when it
/// ends.

#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/unit/unit_rank.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IUnitCommandHelper {
public:
    virtual ~IUnitCommandHelper() = default;
    virtual base::Ref<IUnitHelper> GetUnit() = 0;
    virtual UnitRank GetUnitRank() = 0;
    virtual void SetUnitRank(UnitRank rank) = 0;
    /// The radius in which sub-units are picked, world units.
    virtual float GetCommandRange() = 0;
    /// The unit whose attack this one joins; empty when it acts on its own.
    virtual base::Ref<IUnitHelper> GetCommandUnit() = 0;
    /// An empty ref clears it.
    virtual void SetCommandUnit(base::Ref<IUnitHelper> commandUnit) = 0;
    /// Fixes the current sub-units from the given team units.
    virtual void InitSubUnits(const std::vector<base::Ref<IUnitHelper>>& teamUnits) = 0;
    /// Fixes the current sub-units from the unit's whole team.
    virtual void InitSubUnits() = 0;
    /// None while no sub-units are fixed.
    virtual std::optional<std::vector<base::Ref<IUnitHelper>>> GetCurrentSubUnits() = 0;
    /// The sub-units the unit would pick now.
    virtual std::vector<base::Ref<IUnitHelper>> GetSubUnits() = 0;
    /// No sub-units are fixed any more.
    virtual void CancelCurrentSubUnits() = 0;
};

}  // namespace varnholt::kestrane::core
