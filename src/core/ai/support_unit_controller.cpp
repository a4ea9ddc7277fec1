/*
 * Decides whether an AI unit joins another squad and, if so, gives it that squad's id, which is
 * the only change made to the unit. Both Decide methods choose whom to support and leave the
 * judgement to CanSupportUnit. That first asks ValidateSupport whether the squad may take anyone,
 * then finds the formation's next place and checks that this very unit is the closest candidate
 * for it. The order matters, because the check for a full formation also lays out the positions
 * from which the next place is read.
 */
#include "core/ai/support_unit_controller.h"

#include <algorithm>
#include <limits>

#include "core/ai/i_ai_team_helper.h"
#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/squad.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

namespace {

// Compares by instance id, not by helper. An empty helper or unit matches nothing, not even
// another empty one.
bool SameUnit(const base::Ref<IAIUnitHelper>& a, const base::Ref<IAIUnitHelper>& b) {
    if (!a || !b)
        return false;
    base::Ref<IUnitHelper> unitA = a->GetUnit();
    base::Ref<IUnitHelper> unitB = b->GetUnit();
    return unitA && unitB && unitA->GetInstanceId() == unitB->GetInstanceId();
}

// Null when the unit has no team or its squad is not found. The unit itself must not be null.
Squad* SquadOf(const base::Ref<IAIUnitHelper>& aiUnit) {
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    return aiTeam ? aiTeam->FindSquad(aiUnit->GetCurrentSquad()) : nullptr;
}

}  // namespace

// Goes from the team's members to the leaders of their squads, so a squad is recorded once for
// each member that counts; the repeats do no harm, as only the front record is used. The asking
// unit is left out as a member but can still be returned as the leader of a squad mate;
// CanSupportUnit turns that case down.
base::Ref<IAIUnitHelper> SupportUnitController::EvaluateAllyToSupport(base::Ref<IAIUnitHelper> aiUnit) {
    struct Record {
        base::Ref<IAIUnitHelper> leader;
        float distance;
        int rank;
    };
    std::vector<Record> records;
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    for (const base::Ref<IAIUnitHelper>& member : aiTeam->GetAITeamUnitsAll()) {
        if (!Validator::ValidateAIUnit(member) || SameUnit(member, aiUnit) ||
            member->GetCurrentSquad().IsEmpty())
            continue;
        Squad* squad = aiTeam->FindSquad(member->GetCurrentSquad());
        if (!squad)
            continue;
        base::Ref<IAIUnitHelper> leader = squad->GetLeader();
        if (!Validator::ValidateAIUnit(leader))
            continue;
        const std::optional<BaseDistance> baseDistance = leader->GetClosestEnemyBaseDistance();
        const std::optional<UnitDistance> unitDistance = leader->GetClosestEnemyUnitDistance();
        // Without any distance the leader cannot be ranked, and the maximum below would otherwise
        // stand as its distance.
        if (!baseDistance && !unitDistance)
            continue;
        float distance = std::numeric_limits<float>::max();
        if (baseDistance)
            distance = baseDistance->distance;
        // A base at 30 and a unit at 12 give 12; when only one of them is known, that one counts.
        if (unitDistance)
            distance = std::min(distance, unitDistance->distance);
        records.push_back({leader, distance, leader->GetUnit()->GetUnitRank()});
    }
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        // Of the records (20, rank 5), (12, rank 1) and (12, rank 3), the last comes first: rank
        // matters only between equal distances. The order of records equal in both is not defined.
        return a.distance != b.distance ? a.distance < b.distance : a.rank > b.rank;
    });
    return records.empty() ? base::Ref<IAIUnitHelper>{} : records.front().leader;
}

// Each unit asks this for itself, and it is true just for the one that
// GetClosestAllyToNextFormation picks, so one free place does not draw several units at once.
bool SupportUnitController::CanSupportUnit(base::Ref<IAIUnitHelper> aiUnit,
                                           base::Ref<IAIUnitHelper> aiUnitToSupport, AILogger& log) {
    if (!Validator::ValidateAIUnit(aiUnitToSupport) || SameUnit(aiUnit, aiUnitToSupport))
        return false;
    base::Ref<IAITeamHelper> aiTeam = aiUnit->GetAITeam();
    const std::vector<base::Ref<IAIUnitHelper>> teamAIUnits = aiTeam->GetAITeamUnitsAll();
    Squad* squad = SquadOf(aiUnitToSupport);
    if (!squad)
        return false;
    base::Ref<IAIUtilsHelper> aiUtils = aiTeam->GetAIUtilsHelper();
    IFormationController* formation = squad->GetFormationController();
    const std::vector<base::Ref<IUnitHelper>> threats = aiUtils->GetEnemyUnitsInThreatRange(aiUnitToSupport);
    // Spacings of 3 and 5 give a near range of 6. A squad without a formation searches with a
    // range of 0.
    const float nearRange = formation ? 2 * formation->GetMinSpacing() : 0.0f;
    const std::vector<base::Ref<IAIUnitHelper>> alliesNear =
        aiUtils->GetAllyUnitsInRange(aiUnitToSupport, nearRange);
    // Must stay ahead of GetNextFormationPosition: it calls FormationIsComplete, which lays the
    // positions out afresh, while the next place is read from the existing layout.
    if (!ValidateSupport(log, threats, teamAIUnits, alliesNear, aiUnitToSupport))
        return false;

    // The radius depends on the asking unit's combat range but is centred on the unit to support:
    // a range of 40 takes in allies up to 80 from that unit.
    const std::vector<base::Ref<IAIUnitHelper>> candidates =
        aiUtils->GetAllyUnitsInRange(aiUnitToSupport, teamAIUnits, 2 * aiUnit->GetUnit()->GetCombatRange());
    const std::optional<Vector3> next = GetNextFormationPosition(*squad, teamAIUnits, aiUtils);
    if (!next)
        return false;
    return SameUnit(GetClosestAllyToNextFormation(*next, aiUtils, candidates, teamAIUnits, *squad), aiUnit);
}

bool SupportUnitController::ValidateSupport(AILogger& log,
                                            const std::vector<base::Ref<IUnitHelper>>& threatUnits,
                                            const std::vector<base::Ref<IAIUnitHelper>>& aiTeamUnits,
                                            const std::vector<base::Ref<IAIUnitHelper>>& allyUnits,
                                            base::Ref<IAIUnitHelper> aiUnit) {
    if (LastManStanding(aiTeamUnits, log) || InFullFormation(aiUnit, aiTeamUnits, log))
        return false;
    // Without threats the squad may take a unit. With threats it must be outnumbered and still
    // have team units left to draw on. Three threats against two allies in a team of five pass;
    // three threats against four allies do not.
    if (!NoThreats(threatUnits, log) &&
        !(Outnumbered(threatUnits, allyUnits, log) && !MaxUnits(aiTeamUnits, allyUnits, log)))
        return false;
    Squad* squad = SquadOf(aiUnit);
    IFormationController* formation = squad ? squad->GetFormationController() : nullptr;
    // A squad without a formation has no upper limit here. With a maximum of 4, three allies near
    // still leave room and four do not.
    return !formation || static_cast<int>(allyUnits.size()) < formation->GetFormationCountMax();
}

bool SupportUnitController::LastManStanding(const std::vector<base::Ref<IAIUnitHelper>>& teamUnits,
                                            AILogger&) {
    return teamUnits.size() == 1;
}

bool SupportUnitController::InFullFormation(base::Ref<IAIUnitHelper> aiUnit,
                                            const std::vector<base::Ref<IAIUnitHelper>>& aiTeamUnits,
                                            AILogger& log) {
    Squad* squad = SquadOf(aiUnit);
    IFormationController* formation = squad ? squad->GetFormationController() : nullptr;
    return formation && formation->FormationIsComplete(aiTeamUnits, log);
}

bool SupportUnitController::NoThreats(const std::vector<base::Ref<IUnitHelper>>& threats, AILogger&) {
    return threats.empty();
}

bool SupportUnitController::Outnumbered(const std::vector<base::Ref<IUnitHelper>>& threatUnits,
                                        const std::vector<base::Ref<IAIUnitHelper>>& allyUnits, AILogger&) {
    // Equal numbers count as outnumbered. Zero against zero would too, but ValidateSupport asks
    // NoThreats first.
    return threatUnits.size() >= allyUnits.size();
}

bool SupportUnitController::MaxUnits(const std::vector<base::Ref<IAIUnitHelper>>& teamUnits,
                                     const std::vector<base::Ref<IAIUnitHelper>>& allyUnits, AILogger&) {
    // True for three allies near in a team of four: beyond the supported unit and those allies
    // nobody is left to come.
    return allyUnits.size() + 1 == teamUnits.size();
}

bool SupportUnitController::HaveMinimumAlliesInRange(const std::vector<base::Ref<IAIUnitHelper>>& allyUnits,
                                                     int minimum, AILogger&) {
    return static_cast<int>(allyUnits.size()) >= minimum;
}

std::optional<Vector3> SupportUnitController::GetNextFormationPosition(
    Squad& squad, const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits,
    base::Ref<IAIUtilsHelper> aiUtils) {
    IFormationController* formation = squad.GetFormationController();
    if (!formation)
        return std::nullopt;
    const std::optional<Vector3> next = formation->GetNextFormationPosition(teamAIUnits);
    if (!next)
        return std::nullopt;
    // Moved onto the mesh so that the path lengths compared afterwards end at a point on it.
    return aiUtils->GetPointOnNavMesh(*next);
}

base::Ref<IAIUnitHelper> SupportUnitController::GetClosestAllyToNextFormation(
    const Vector3& formationXYZ, base::Ref<IAIUtilsHelper> aiUtils,
    const std::vector<base::Ref<IAIUnitHelper>>& allyUnits,
    const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits, Squad& squad) {
    IFormationController* formation = squad.GetFormationController();
    base::Ref<IAIUnitHelper> closest;
    float shortest = 0;
    for (const base::Ref<IAIUnitHelper>& ally : allyUnits) {
        if (!Validator::ValidateAIUnit(ally) || !ally->IsAwake())
            continue;
        if (formation && formation->UnitIsFormedUp(ally, teamAIUnits))
            continue;
        const float length =
            aiUtils->GetPathLength(aiUtils->GetPointOnNavMesh(ally->GetUnit()->GetPosition()), formationXYZ);
        // The first candidate is taken whatever its length, so the starting 0 is never compared.
        // Of lengths 12, 9 and 9 the second candidate wins, since a later equal one does not
        // replace it.
        if (!closest || length < shortest) {
            closest = ally;
            shortest = length;
        }
    }
    return closest;
}

bool SupportUnitController::DecideSupportAlly(base::Ref<IAIUnitHelper> aiUnit, AILogger& log) {
    if (!Validator::ValidateAIUnit(aiUnit))
        return false;
    base::Ref<IAIUnitHelper> commander = aiUnit->GetAITeam()->GetCurrentCommander();
    if (!commander)
        return false;
    base::Ref<IAIUnitHelper> toSupport = EvaluateAllyToSupport(aiUnit);
    // The commander is kept out here because the squad found may be another one, which it must not
    // leave its own to join.
    if (!toSupport || SameUnit(aiUnit, commander) || !CanSupportUnit(aiUnit, toSupport, log))
        return false;
    aiUnit->SetCurrentSquad(toSupport->GetCurrentSquad());
    return true;
}

bool SupportUnitController::DecideSupportCommander(base::Ref<IAIUnitHelper> aiUnit, AILogger& log) {
    if (!Validator::ValidateAIUnit(aiUnit))
        return false;
    base::Ref<IAIUnitHelper> commander = aiUnit->GetAITeam()->GetCurrentCommander();
    // No separate check for the commander is needed: CanSupportUnit refuses a unit that would
    // support itself.
    if (!commander || !CanSupportUnit(aiUnit, commander, log))
        return false;
    aiUnit->SetCurrentSquad(commander->GetCurrentSquad());
    return true;
}

}  // namespace varnholt::kestrane::core
