#pragma once
/// Groups an AI team's units into squads at the start of each of its turns. The
/// difficulty decides how many squads (its squad multiplier times the team's bases,
/// at least one, at most one per unit) and how many formation positions each has.
/// Leaders are the highest-ranked units nearest an enemy base; each squad faces the
/// enemy nearest its leader, or the base the leader is to capture; the leader nearest
/// the enemy becomes the team's commander. Squads are rebuilt from nothing every turn.

#include <memory>
#include <vector>

#include "base/random.h"
#include "base/ref.h"
#include "core/ai/squad.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IAIUnitHelper;
class IAIUtilsHelper;
class ITeamAITurnHelper;
class ITeamBaseHelper;
class ITeamHelper;
class IUnitHelper;

class AISquadController {
public:
    /// Rebuilds squads, leaders, focus points and the commander from the valid AI units
    /// of the team. Needs the utilities, the team, the turn helper and the generator.
    void Refresh(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
                 const std::vector<base::Ref<ITeamBaseHelper>>& teamBasesAll,
                 const std::vector<base::Ref<IUnitHelper>>& enemyUnitsAll,
                 const std::vector<base::Ref<ITeamBaseHelper>>& enemyBasesAll);
    /// The same in parts, to spread over frames (each squad measures the way from its
    /// leader to every enemy): `BeginRefresh` empties the squads, `RefreshSquad` forms
    /// the next of the turn's `SquadCount` squads, `EndRefresh` names the commander.
    int SquadCount(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
                   const std::vector<base::Ref<ITeamBaseHelper>>& teamBasesAll);
    void BeginRefresh(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
                      const std::vector<base::Ref<ITeamBaseHelper>>& teamBasesAll);
    void RefreshSquad(const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnitsAll,
                      const std::vector<base::Ref<IUnitHelper>>& enemyUnitsAll);
    void EndRefresh();

    /// The squads of this turn, in the order they were formed. They stay owned here.
    std::vector<Squad*> GetSquads() const;
    int GetSquadCount() const { return static_cast<int>(allSquads_.size()); }
    std::vector<base::Ref<IAIUnitHelper>> GetSquadLeadersAll() const;
    /// Null for the empty id or one that names no squad of this turn.
    Squad* FindSquad(const Guid& squadId) const;
    base::Ref<IAIUnitHelper> GetCurrentCommander() const { return commander_; }

    void SetAIUtilsHelper(base::Ref<IAIUtilsHelper> helper) { aiUtilsHelper_ = std::move(helper); }
    void SetTeamHelper(base::Ref<ITeamHelper> helper) { teamHelper_ = std::move(helper); }
    void SetTeamAITurnHelper(base::Ref<ITeamAITurnHelper> helper) { teamAITurnHelper_ = std::move(helper); }
    /// The stage's generator, from which squad ids are drawn.
    void SetRandom(base::Random& random) { random_ = &random; }

    /// The leader for the next squad: among the awake units without a squad that
    /// know an enemy base, the highest rank, then the nearest; else the first awake unit.
    base::Ref<IAIUnitHelper> GetFormationLeader(const std::vector<base::Ref<IAIUnitHelper>>& units);
    /// The point a squad faces: the leader's base to capture when it is nearer than the
    /// nearest enemy and that enemy is well out of reach, else a point short of the enemy.
    Vector3 EvaluateFormationFocus(const base::Ref<IAIUnitHelper>& leader,
                                   const base::Ref<IUnitHelper>& closestEnemy);
    /// The base's position when its path from the leader is shorter than the leader's
    /// recorded nearest-enemy distance and that enemy lies beyond 1.75 combat ranges;
    /// else that enemy's position (the one given when none is recorded).
    Vector3 GetClosestEnemyOrBasePosition(const base::Ref<IAIUnitHelper>& leader,
                                          const base::Ref<ITeamBaseHelper>& baseToCapture,
                                          const base::Ref<IUnitHelper>& closestEnemy);
    /// The enemy's position moved towards the leader by 0.8 of the leader's combat range.
    Vector3 GetEnemyUnitFocus(const base::Ref<IAIUnitHelper>& leader,
                              const base::Ref<IUnitHelper>& closestEnemy);

private:
    void UpdateFormationFocus(Squad& squad, const base::Ref<IAIUnitHelper>& leader,
                              const std::vector<base::Ref<IUnitHelper>>& enemyUnits);
    base::Ref<IAIUnitHelper> GetNextCommander();

    base::Ref<IAIUtilsHelper> aiUtilsHelper_;
    base::Ref<ITeamAITurnHelper> teamAITurnHelper_;
    base::Ref<ITeamHelper> teamHelper_;
    std::vector<std::unique_ptr<Squad>> allSquads_;
    base::Ref<IAIUnitHelper> commander_;
    int squadCount_ = 0;
    int formationCount_ = 0;
    TransformationHelper transformationHelper_;
    base::Random* random_ = nullptr;
};

}  // namespace varnholt::kestrane::core
