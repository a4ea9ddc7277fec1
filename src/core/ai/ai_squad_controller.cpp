/*
 * Rebuilds a team's squads: it decides how many there are, gives each a V formation and a leader,
 * points the formation at an enemy or a base, and finally picks a commander among the leaders. A
 * refresh runs as BeginRefresh, then RefreshSquad once per slot, then EndRefresh. The slots depend
 * on each other through the squad id written to each leader, which keeps it out of the next slot's
 * first choice. The squads are owned here and replaced on every refresh.
 */
#include "core/ai/ai_squad_controller.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/i_ai_utils_helper.h"
#include "core/ai/i_team_ai_turn_helper.h"
#include "core/ai/v_formation_controller.h"
#include "core/bases/i_team_base_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"

namespace varnholt::kestrane::core {

namespace {

// Two points this close count as one, as no usable direction runs between them.
constexpr float kZeroLength = 1e-5f;

// A unit up for leader or commander. The key is a distance; leaders are sorted by rank before
// distance, commanders by distance before rank.
struct Candidate {
    base::Ref<IAIUnitHelper> aiUnit;
    int rank;
    float key;
};

/// Highest rank first, then the smallest key.
bool RankThenKey(const Candidate& a, const Candidate& b) {
    if (a.rank != b.rank)
        return a.rank > b.rank;
    return a.key < b.key;
}

}  // namespace

void AISquadController::Refresh(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
                                const std::vector<base::Ref<ITeamBaseHelper>>& teamBasesAll,
                                const std::vector<base::Ref<IUnitHelper>>& enemyUnitsAll,
                                const std::vector<base::Ref<ITeamBaseHelper>>&) {
    BeginRefresh(teamAIUnitsAll, teamBasesAll);
    for (int slot = 0; slot < squadCount_; ++slot)
        RefreshSquad(teamAIUnitsAll, enemyUnitsAll);
    EndRefresh();
}

int AISquadController::SquadCount(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
                                  const std::vector<base::Ref<ITeamBaseHelper>>& teamBasesAll) {
    const ExpertiseConfig expertise = teamAITurnHelper_->GetTeamExpertise(teamHelper_->GetTeamId());
    // The product is cut to a whole number and raised to at least 1, so a team without bases still
    // gets a squad. A multiplier of 1.5 with 3 bases gives 4.5, so 4 squads; a team of 3 units
    // lowers that to 3, and one without units gets none.
    const int byBases = std::max(1, static_cast<int>(expertise.squadMultiplier * teamBasesAll.size()));
    return std::min(static_cast<int>(teamAIUnitsAll.size()), byBases);
}

void AISquadController::BeginRefresh(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
                                     const std::vector<base::Ref<ITeamBaseHelper>>& teamBasesAll) {
    // Checked before anything is changed, because every new squad draws its id from this
    // generator.
    if (!random_)
        throw std::logic_error("The squads were refreshed without a random generator.");
    const ExpertiseConfig expertise = teamAITurnHelper_->GetTeamExpertise(teamHelper_->GetTeamId());
    squadCount_ = SquadCount(teamAIUnitsAll, teamBasesAll);
    // The formation's own starting count (2) scaled by the difficulty.
    formationCount_ = static_cast<int>(expertise.formationCountMultiplier * 2);
    // Destroys the old squads, so Squad pointers handed out earlier end here. The squad ids held
    // by the units are not touched, and a unit that still carries one is passed over in the first
    // choice of leaders.
    allSquads_.clear();
    commander_ = nullptr;
}

void AISquadController::RefreshSquad(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
                                     const std::vector<base::Ref<IUnitHelper>>& enemyUnitsAll) {
    // Calls beyond the planned number of squads do nothing.
    if (static_cast<int>(allSquads_.size()) >= squadCount_)
        return;
    auto formation = std::make_unique<VFormationController>(aiUtilsHelper_->GetFormationHelper());
    formation->SetSpacing(7.5f, 5.0f);
    formation->SetFormationCountMax(formationCount_);
    auto squad = std::make_unique<Squad>(Guid::New(*random_), std::move(formation));
    // The squad lives on the heap, so this reference survives the move into the list and any
    // growth of it.
    Squad& current = *squad;
    allSquads_.push_back(std::move(squad));

    // The squad is already listed at this point, so one that finds no leader remains in the list
    // with a null leader.
    current.SetLeader(GetFormationLeader(teamAIUnitsAll));
    base::Ref<IAIUnitHelper> leader = current.GetLeader();
    if (!Validator::ValidateAIUnit(leader))
        return;  // no awake unit at all: the slot keeps its starting spacing
    // Marks the leader as taken, so that GetFormationLeader prefers other units for the following
    // slots.
    leader->SetCurrentSquad(current.GetId());
    UpdateFormationFocus(current, leader, enemyUnitsAll);
    const float combatRange = leader->GetUnit()->GetCombatRange();
    // Spacing grows with the leader's reach: a combat range of 20 gives 3 and 2.
    current.GetFormationController()->SetSpacing(0.15f * combatRange, 0.1f * combatRange);
}

void AISquadController::EndRefresh() {
    commander_ = GetNextCommander();
}

// Prefers free, awake units that know their distance to an enemy base, by rank and then by
// nearness. If there are none, the first awake unit in the list is taken, even one that already
// leads another squad.
base::Ref<IAIUnitHelper> AISquadController::GetFormationLeader(
    const std::vector<base::Ref<IAIUnitHelper>>& units) {
    std::vector<Candidate> candidates;
    for (const auto& aiUnit : units) {
        if (!Validator::ValidateAIUnit(aiUnit) || !aiUnit->IsAwake() || !aiUnit->GetCurrentSquad().IsEmpty())
            continue;
        std::optional<BaseDistance> baseDistance = aiUnit->GetClosestEnemyBaseDistance();
        if (!baseDistance)
            continue;
        candidates.push_back({aiUnit, aiUnit->GetUnit()->GetUnitRank(), baseDistance->distance});
    }
    if (!candidates.empty()) {
        std::sort(candidates.begin(), candidates.end(), RankThenKey);
        return candidates.front().aiUnit;
    }
    for (const auto& aiUnit : units)
        if (aiUnit && aiUnit->IsAwake())
            return aiUnit;
    return nullptr;
}

void AISquadController::UpdateFormationFocus(Squad& squad, const base::Ref<IAIUnitHelper>& leader,
                                             const std::vector<base::Ref<IUnitHelper>>& enemyUnits) {
    base::Ref<IUnitHelper> closest =
        aiUtilsHelper_->GetClosestEnemyUnit(leader->GetUnit()->GetPosition(), enemyUnits);
    // Stored even when null, so the leader does not keep an enemy from an earlier refresh. The
    // formation's focus is set only when an enemy was found.
    leader->SetClosestEnemyUnit(closest);
    if (closest)
        squad.GetFormationController()->SetFocus(EvaluateFormationFocus(leader, closest));
}

Vector3 AISquadController::EvaluateFormationFocus(const base::Ref<IAIUnitHelper>& leader,
                                                  const base::Ref<IUnitHelper>& closestEnemy) {
    // The nearby base competes with the enemy only when the leader has a base to capture. Either
    // way the chosen point is mapped through the navigation mesh helper before it becomes the
    // focus.
    if (base::Ref<ITeamBaseHelper> baseToCapture = leader->GetBaseToCapture())
        return aiUtilsHelper_->GetPointOnNavMesh(
            GetClosestEnemyOrBasePosition(leader, baseToCapture, closestEnemy));
    return aiUtilsHelper_->GetPointOnNavMesh(GetEnemyUnitFocus(leader, closestEnemy));
}

Vector3 AISquadController::GetClosestEnemyOrBasePosition(const base::Ref<IAIUnitHelper>& leader,
                                                         const base::Ref<ITeamBaseHelper>& baseToCapture,
                                                         const base::Ref<IUnitHelper>& closestEnemy) {
    base::Ref<IUnitHelper> leaderUnit = leader->GetUnit();
    // The recorded nearest enemy, else the one just found.
    std::optional<UnitDistance> recorded = leader->GetClosestEnemyUnitDistance();
    base::Ref<IUnitHelper> enemy =
        recorded && Validator::ValidateUnit(recorded->unit) ? recorded->unit : closestEnemy;
    // Without a recorded enemy the distance counts as endless, which lets the base win.
    const float u = recorded ? recorded->distance : std::numeric_limits<float>::max();
    const Vector3 baseXYZ = baseToCapture->GetPosition();
    const float b = aiUtilsHelper_->GetPathLength(leaderUnit->GetPosition(), baseXYZ);
    // The base wins only if it is nearer than the enemy and the enemy is beyond 1.75 combat
    // ranges. With a range of 20 that limit is 35: an enemy at 50 and a base at 40 give the base,
    // while an enemy at 30 is chosen even with a base at 10.
    return b < u && u > 1.75f * leaderUnit->GetCombatRange() ? baseXYZ : enemy->GetPosition();
}

Vector3 AISquadController::GetEnemyUnitFocus(const base::Ref<IAIUnitHelper>& leader,
                                             const base::Ref<IUnitHelper>& closestEnemy) {
    base::Ref<IUnitHelper> leaderUnit = leader->GetUnit();
    const Vector3 leaderXYZ = leaderUnit->GetPosition();
    const Vector3 enemyXYZ = closestEnemy->GetPosition();
    // Guards the direction below, which needs two distinct points.
    if (transformationHelper_.GetDistance(enemyXYZ, leaderXYZ) <= kZeroLength)
        return enemyXYZ;
    // Shifts the focus off the enemy by 0.8 of the combat range, a factor of 16 for a range of 20,
    // along the line through leader and enemy.
    return transformationHelper_.AddVectors(
        enemyXYZ, transformationHelper_.ScaleVector3D(transformationHelper_.GetDirection(leaderXYZ, enemyXYZ),
                                                      0.8f * leaderUnit->GetCombatRange()));
}

base::Ref<IAIUnitHelper> AISquadController::GetNextCommander() {
    std::vector<Candidate> leaders;
    for (const auto& squad : allSquads_) {
        base::Ref<IAIUnitHelper> leader = squad->GetLeader();
        if (!Validator::ValidateAIUnit(leader) || !leader->IsAwake())
            continue;
        std::optional<BaseDistance> base = leader->GetClosestEnemyBaseDistance();
        std::optional<UnitDistance> unit = leader->GetClosestEnemyUnitDistance();
        // Here -1 stands for no recorded distance; without a base the unit distance becomes the
        // key. A base at 40 and an enemy at 25 give a key of 25.
        const float b = base ? base->distance : -1.0f;
        const float u = unit ? unit->distance : -1.0f;
        leaders.push_back({leader, leader->GetUnit()->GetUnitRank(), b < 0 || u < b ? u : b});
    }
    // Nearest first, then the highest rank.
    std::sort(leaders.begin(), leaders.end(), [](const Candidate& a, const Candidate& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return a.rank > b.rank;
    });
    // Null when no squad has a valid leader that is awake.
    return leaders.empty() ? nullptr : leaders.front().aiUnit;
}

// The pointers are borrowed and hold only until the next BeginRefresh.
std::vector<Squad*> AISquadController::GetSquads() const {
    std::vector<Squad*> squads;
    for (const auto& squad : allSquads_)
        squads.push_back(squad.get());
    return squads;
}

// Follows the order of GetSquads, one entry per squad, so an entry can be null and a unit can
// appear twice.
std::vector<base::Ref<IAIUnitHelper>> AISquadController::GetSquadLeadersAll() const {
    std::vector<base::Ref<IAIUnitHelper>> leaders;
    for (const auto& squad : allSquads_)
        leaders.push_back(squad->GetLeader());
    return leaders;
}

Squad* AISquadController::FindSquad(const Guid& squadId) const {
    // An empty id means no squad, as in GetFormationLeader, so it is never looked up.
    if (squadId.IsEmpty())
        return nullptr;
    for (const auto& squad : allSquads_)
        if (squad->GetId() == squadId)
            return squad.get();
    return nullptr;
}

}  // namespace varnholt::kestrane::core
