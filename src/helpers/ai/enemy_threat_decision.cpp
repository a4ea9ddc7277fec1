/*
 * Gathers enemies by two tests, range around the unit and view towards its base to capture, and
 * passes them to the unit as one list. The answer is read back from the unit, so threats it
 * already held count as well. The stage is recorded before the range is asked, because the range
 * depends on that stage's game mode.
 */
#include "helpers/ai/enemy_threat_decision.h"

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/tree_owner_cast.h"
#include "core/bases/i_team_base_helper.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/game_controller/game_mode_id.h"
#include "core/maths/math_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/game_config/game_config_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = RegisterDecision<EnemyThreatDecision>("EnemyThreatDecision");
constexpr float kFieldOfViewHalfAngle = 30;
}  // namespace

bool EnemyThreatDecision::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = AIUnitOwner(owner);
    base::Ref<IUnitHelper> unit = aiUnit ? aiUnit->GetUnit() : nullptr;
    if (!unit)
        return false;
    stage_ = &OwnerStage(owner);
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    const std::vector<base::Ref<IUnitHelper>> enemies = aiTeam->GetEnemyUnitsAll();
    const Vector3 position = unit->GetPosition();

    std::vector<base::Ref<IUnitHelper>> threats;
    for (const base::Ref<IUnitHelper>& enemy :
         aiTeam->GetAIUtilsHelper()->GetUnitsInRange(enemies, position, GetDetectRange(unit)))
        if (Validator::ValidateUnit(enemy))
            threats.push_back(enemy);

    // Range plays no part in this test, so an enemy listed above may be added a second time when
    // it also stands in view.
    if (base::Ref<ITeamBaseHelper> target = aiUnit->GetBaseToCapture()) {
        const MathHelper math;
        const Vector3 toBase = transformationHelper.SubstractVectors(target->GetPosition(), position);
        const float baseDistance = transformationHelper.GetDistanceFromDiff(toBase);
        for (const base::Ref<IUnitHelper>& enemy : enemies) {
            if (!Validator::ValidateUnit(enemy))
                continue;
            const Vector3 toEnemy = transformationHelper.SubstractVectors(enemy->GetPosition(), position);
            const float enemyDistance = transformationHelper.GetDistanceFromDiff(toEnemy);
            // An enemy on the unit's own spot, or a base there, gives no direction to compare.
            if (enemyDistance <= 0 || baseDistance <= 0 || enemyDistance >= baseDistance)
                continue;
            // With the base 50 away, an enemy 40 away and 20 degrees off the line is added; one at
            // 30 degrees, or 60 away, is not.
            if (math.GetAngle(toBase, toEnemy) < kFieldOfViewHalfAngle)
                threats.push_back(enemy);
        }
    }
    aiUnit->AddThreats(threats);
    return !aiUnit->GetThreats().empty();
}

float EnemyThreatDecision::GetDetectRange(base::Ref<IUnitHelper> unit) {
    // Without a stage or a configuration the ordinary range at the end applies.
    IGameConfigHelper* config = stage_ ? GameConfigHelper::Instance(*stage_) : nullptr;
    if (config && config->GetGameMode() == GameModeId::LastManStanding) {
        // The combat helper's own threat range takes precedence, and ten times the combat range
        // serves without one: 200 for a combat range of 20, against 25 in other modes.
        base::Ref<IUnitCombatHelper> combat = unit->GetCombatHelper();
        return combat ? combat->GetThreatRange() : 10 * unit->GetCombatRange();
    }
    return 1.25f * unit->GetCombatRange();
}

}  // namespace varnholt::kestrane::core::stage_helpers
