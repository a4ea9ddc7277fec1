#pragma once
/// The AI team's spatial questions, on the AI team's object: units within a range,
/// the closest enemy unit and base along the navigation mesh, enemies at a base, paths
/// and their lengths on the stage's real mesh. The sorted closest-of queries are the
/// controller's; it asks this component back for path lengths.
///
/// When it wakes it takes the formation helper on its object, adding the
/// "VFormationHelper" there when the object has none and that type is known.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/ai/ai_utils_controller.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/maths/transformation_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Collider;
}

namespace varnholt::kestrane::core::stage_helpers {

class AIUtilsHelper : public ::stage::Component, public IAIUtilsHelper {
public:
    static void Describe(::stage::Schema<AIUtilsHelper>& schema);
    void Awake() override;
    void OnEnable() override;

    base::Ref<IFormationHelper> GetFormationHelper() override { return formationHelper_; }
    std::optional<UnitDistance> GetClosestEnemyUnitDistance(base::Ref<IAIUnitHelper> aiUnit) override;
    /// The valid enemies within 2.5 times the base's capture radius of it.
    int GetEnemyUnitCountAtBase(base::Ref<ITeamBaseHelper> enemyBase,
                                const std::vector<base::Ref<IUnitHelper>>& enemyUnitsAll) override;
    std::vector<base::Ref<IUnitHelper>> GetUnitsInRange(const std::vector<base::Ref<IUnitHelper>>& unitsAll,
                                                        const Vector3& fromXYZ, float range) override;
    std::vector<base::Ref<IAIUnitHelper>> GetAIUnitsInRange(
        const std::vector<base::Ref<IAIUnitHelper>>& unitsAll, const Vector3& fromXYZ, float range) override;
    std::vector<base::Ref<IAIUnitHelper>> GetAllyUnitsInRange(base::Ref<IAIUnitHelper> aiUnit,
                                                              float range) override;
    std::vector<base::Ref<IAIUnitHelper>> GetAllyUnits(
        base::Ref<IAIUnitHelper> aiUnit,
        const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll) override;
    std::vector<base::Ref<IAIUnitHelper>> GetAllyUnitsInRange(
        base::Ref<IAIUnitHelper> aiUnit, const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
        float range) override;
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnitsInThreatRange(base::Ref<IAIUnitHelper> aiUnit) override;
    base::Ref<IUnitHelper> GetClosestEnemyUnit(
        const Vector3& fromXYZ, const std::vector<base::Ref<IUnitHelper>>& enemyUnits) override;
    base::Ref<ITeamBaseHelper> GetClosestEnemyBase(const Vector3& fromXYZ,
                                                   const std::vector<base::Ref<ITeamBaseHelper>>& enemyBases,
                                                   int teamId, int N) override;
    Vector3 GetPath(const Vector3& fromXYZ, const Vector3& toXYZ) override;
    float GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) override;
    Vector3 GetPointOnNavMesh(const Vector3& xyz) override;

    /// The units on the colliders of team `teamId` with health left.
    std::vector<base::Ref<IUnitHelper>> GetTeamUnits(const std::vector<::stage::Collider*>& colliders,
                                                     int teamId);
    /// The units on the colliders of any other team, with health left.
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnits(const std::vector<::stage::Collider*>& colliders,
                                                      int teamId);
    /// The bases on the colliders' objects that the AI unit's team owns.
    std::vector<base::Ref<ITeamBaseHelper>> GetTeamBases(base::Ref<IAIUnitHelper> aiUnit,
                                                         const std::vector<::stage::Collider*>& colliders);
    /// The bases on the colliders' objects that team `teamId` does not own.
    std::vector<base::Ref<ITeamBaseHelper>> GetEnemyBases(const std::vector<::stage::Collider*>& colliders,
                                                          int teamId);

    AIUtilsController& GetController() { return aiUtilsController_; }

private:
    base::Ref<IFormationHelper> formationHelper_;
    // The path lengths asked this frame, by their two ends: sorting a team's units asks
    // each unit's length to every threat again for each comparison. The mesh does not
    // change while a game runs, and the ends are kept exactly, so a length kept is the
    // length the mesh gives.
    std::map<std::array<float, 6>, float> pathLengths_;
    std::int64_t pathLengthsFrame_ = -1;
    AIUtilsController aiUtilsController_;
    TransformationHelper transformationHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
