#pragma once
/// A V of formation positions around a squad leader: position i stands in row i / 2,
/// on the left (column 0) or right (column 1), each row one sideways and one forward
/// step further out, the forward axis pointing from the leader to the focus. A ground
/// leader's positions are pulled back to where a walk from the leader reaches and put
/// on the navigation mesh, and a position too close to the leader along the mesh is
/// left out. Positions are recomputed from the leader's position of the moment
/// whenever they are laid out; nothing is kept across AI turns.

#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/ai/i_formation_controller.h"
#include "core/maths/math_helper.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IFormationHelper;

class VFormationController : public IFormationController {
public:
    explicit VFormationController(base::Ref<IFormationHelper> formationHelper);

    void SetLeader(base::Ref<IAIUnitHelper> leader) override { leader_ = std::move(leader); }
    std::optional<Vector3> GetFocus() override { return focusXYZ_; }
    void SetFocus(const Vector3& xyz) override { focusXYZ_ = xyz; }
    float GetMinSpacing() override;
    void SetSpacing(float xSpacing, float zSpacing) override;
    int GetFormationCountMax() override { return formationCountMax_; }
    void InitFormationPositions() override;
    std::optional<Vector3> GetFormationPosition(int formationIndex) override;
    std::vector<base::Ref<IAIUnitHelper>> GetUnitsInFormation(
        const std::vector<base::Ref<IAIUnitHelper>>& teamUnitsAll) override;
    bool FormationIsComplete(const std::vector<base::Ref<IAIUnitHelper>>& teamUnitsAll,
                             AILogger& logger) override;
    std::optional<Vector3> GetNextFormationPosition(
        const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll) override;
    bool UnitIsFormedUp(base::Ref<IAIUnitHelper> aiUnit,
                        const std::vector<base::Ref<IAIUnitHelper>>& aiUnitsAll) override;

    void SetFormationCountMax(int value);
    /// The valid units that are formed up, in the order given, at most one per position.
    /// Uses the positions as they stand.
    std::vector<base::Ref<IAIUnitHelper>> GetFormationUnits(
        const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll);
    /// How close a unit must stand to a position: a third of its combat range.
    float GetFormationDistanceTolerance(const base::Ref<IAIUnitHelper>& aiUnit);
    Vector3 GetNextPositionInV(const Vector3& leadPosition, const Vector3& forward, const Vector3& right,
                               int rowIndex, int columnIndex);

private:
    bool LeaderIsGroundUnit();

    base::Ref<IFormationHelper> formationHelper_;
    int formationCountMax_ = 2;
    float xSpacing_ = 10.0f;
    float zSpacing_ = -10.0f;
    base::Ref<IAIUnitHelper> leader_;
    std::optional<Vector3> focusXYZ_;
    std::vector<Vector3> formationPositions_;
    float formationToleranceFactor_ = 0.33f;
    TransformationHelper transformationHelper_;
    MathHelper mathHelper_;
};

}  // namespace varnholt::kestrane::core
