/*
 * Registers the two base decisions and works out whether a unit can take its chosen base now.
 * `Decide` filters out invalid units and units without a base, then `CanCaptureBase` checks the
 * way there before it looks for enemies.
 */
#include "helpers/ai/base_decisions.h"

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/tree_owner_cast.h"
#include "core/bases/i_team_base_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/validation/validator.h"
#include "helpers/map/map_utils.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool approachRegistered = RegisterDecision<ApproachBaseDecision>("ApproachBaseDecision");
const bool captureRegistered = RegisterDecision<CaptureBaseDecision>("CaptureBaseDecision");
}  // namespace

bool CaptureBaseDecision::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = AIUnitOwner(owner);
    if (!Validator::ValidateAIUnit(aiUnit))
        return false;
    base::Ref<ITeamBaseHelper> baseToCapture = aiUnit->GetBaseToCapture();
    if (!baseToCapture)
        return false;
    return CanCaptureBase(OwnerStage(owner), aiUnit, baseToCapture);
}

bool CaptureBaseDecision::CanCaptureBase(::stage::Stage& stage, base::Ref<IAIUnitHelper> aiUnit,
                                         base::Ref<ITeamBaseHelper> baseToCapture) {
    base::Ref<IUnitHelper> unit = aiUnit->GetUnit();
    base::Ref<IUnitMoveHelper> move = unit->GetMoveHelper();
    // A unit that cannot move has no range to measure the path against.
    if (!move)
        return false;
    // Both ends are put on the navigation mesh first, so that the path is measured between points
    // it can connect.
    const Vector3 from = MapUtils::GetPointOnNavMesh(stage, unit->GetPosition(), 0);
    const Vector3 to = MapUtils::GetPointOnNavMesh(stage, baseToCapture->GetPosition(), 0);
    // A move range of 40 allows a path of up to 60, with 60 itself still accepted.
    if (MapUtils::GetPathLength(stage, from, to) > 1.5f * move->GetRange())
        return false;
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    // A capture radius of 10 is searched out to 12, and a single enemy found there makes the
    // answer no.
    return aiTeam->GetAIUtilsHelper()
        ->GetUnitsInRange(aiTeam->GetEnemyUnitsAll(), baseToCapture->GetPosition(),
                          1.2f * baseToCapture->GetCaptureRadius())
        .empty();
}

}  // namespace varnholt::kestrane::core::stage_helpers
