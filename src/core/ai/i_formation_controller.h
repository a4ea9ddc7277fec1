#pragma once
/// A squad's formation: a few positions laid out from its leader towards a focus
/// point, and which of the team's AI units stand in them. Points are world positions.

#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class AILogger;
class IAIUnitHelper;

class IFormationController {
public:
    virtual ~IFormationController() = default;
    virtual void SetLeader(base::Ref<IAIUnitHelper> leader) = 0;
    /// None until a focus is set.
    virtual std::optional<Vector3> GetFocus() = 0;
    virtual void SetFocus(const Vector3& xyz) = 0;
    /// The smaller of the sideways and forward spacings.
    virtual float GetMinSpacing() = 0;
    virtual void SetSpacing(float xSpacing, float zSpacing) = 0;
    /// The number of positions the formation lays out at most.
    virtual int GetFormationCountMax() = 0;
    virtual void InitFormationPositions() = 0;
    /// None when the index is not below the number of positions.
    virtual std::optional<Vector3> GetFormationPosition(int formationIndex) = 0;
    /// Lays the positions out afresh and returns the units formed up in them.
    virtual std::vector<base::Ref<IAIUnitHelper>> GetUnitsInFormation(
        const std::vector<base::Ref<IAIUnitHelper>>& teamUnitsAll) = 0;
    /// Lays the positions out afresh; true when every position is taken.
    virtual bool FormationIsComplete(const std::vector<base::Ref<IAIUnitHelper>>& teamUnitsAll,
                                     AILogger& logger) = 0;
    /// The first free position, without laying them out again; none when all are taken.
    virtual std::optional<Vector3> GetNextFormationPosition(
        const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll) = 0;
    virtual bool UnitIsFormedUp(base::Ref<IAIUnitHelper> aiUnit,
                                const std::vector<base::Ref<IAIUnitHelper>>& aiUnitsAll) = 0;
};

}  // namespace varnholt::kestrane::core
