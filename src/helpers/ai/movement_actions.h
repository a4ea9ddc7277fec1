#pragma once
/// The unit actions that only move: towards the base the unit is to capture, into
/// attack range of its closest threat (behind cover where there is some), to its
/// squad's focus point, towards the nearest enemy, and to the next free place of its
/// squad's formation. Each moves through `MoveToAction::HandleMoveTo`; one that has
/// nowhere to go gives up the turn. Their owner is an AI unit. Tree data names them by
/// their class names.

#include "helpers/ai/move_to_action.h"

namespace varnholt::kestrane::core {
class IAITeamHelper;
class IFormationController;
class ITeamBaseHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

/// Towards the base to capture; a squad member to its squad's next formation place.
class ApproachEnemyBase : public MoveToAction {
public:
    static void Describe(::stage::Schema<ApproachEnemyBase>& schema) { DescribeMoveTo(schema); }
    void Act(base::Ref<ITreeOwner> owner) override;
    std::optional<Vector3> Evaluate(base::Ref<ITreeOwner> owner) override;
    /// The unit with the shorter path to its base first; equal when either has none.
    int CompareTo(base::Ref<IAIUnitHelper> a, base::Ref<IAIUnitHelper> b) override;

    /// The base's point on the navigation mesh, or the formation place of a squad member.
    std::optional<Vector3> GetMoveTo(base::Ref<IAIUnitHelper> aiUnit, base::Ref<ITeamBaseHelper> enemyBase);
    std::optional<Vector3> GetFormationMoveTo(IFormationController& formationController,
                                              IAITeamHelper& aiTeam);
};

/// Into attack range of the closest threat: behind cover near the attack position, else
/// out along the path to a point with a clear shot, else straight at the threat.
class MoveToAttackRange : public MoveToAction {
public:
    static void Describe(::stage::Schema<MoveToAttackRange>& schema) { DescribeMoveTo(schema); }
    void Act(base::Ref<ITreeOwner> owner) override;
    std::optional<Vector3> Evaluate(base::Ref<ITreeOwner> owner) override;
    /// Health times rank, the commander, squad leaders, the shorter path to the closest
    /// threat, the smaller move range: the first that differs decides.
    int CompareTo(base::Ref<IAIUnitHelper> a, base::Ref<IAIUnitHelper> b) override;

    /// 0.8 of the unit's combat range from the enemy point, towards the unit.
    Vector3 GetMoveToPosition(base::Ref<IAIUnitHelper> aiUnit, const Vector3& enemyXYZ);

private:
    /// What `Evaluate` gives; `intoCover` tells whether it is a cover point.
    std::optional<Vector3> Destination(base::Ref<ITreeOwner> owner, bool& intoCover);
    float PathLengthToClosestThreat(base::Ref<IAIUnitHelper> aiUnit);
};

/// To the navigation point of the squad formation's focus. No point of its own to show.
class MoveToLeaderFocus : public MoveToAction {
public:
    static void Describe(::stage::Schema<MoveToLeaderFocus>& schema) { DescribeMoveTo(schema); }
    void Act(base::Ref<ITreeOwner> owner) override;
    void DoMoveToFocus(base::Ref<IAIUnitHelper> leader, const Vector3& focus);
};

/// Towards the nearest enemy, stopping at 0.75 of the enemy's combat range. No point of
/// its own to show.
class PatrolBaseAction : public MoveToAction {
public:
    static void Describe(::stage::Schema<PatrolBaseAction>& schema) { DescribeMoveTo(schema); }
    void Act(base::Ref<ITreeOwner> owner) override;
    void Patrol(base::Ref<IAIUnitHelper> aiUnit);
    /// The AI team's enemy unit nearest in a straight line; empty when there is none.
    base::Ref<IUnitHelper> GetNearestEnemyUnit(base::Ref<IAIUnitHelper> aiUnit);
    Vector3 GetEnemyMoveToXYZ(base::Ref<IUnitHelper> unit, const Vector3& enemyXYZ, float optimalDistance);
};

/// To the next free place of the formation of the squad a support decision just joined.
class SupportAllyAction : public MoveToAction {
public:
    static void Describe(::stage::Schema<SupportAllyAction>& schema) { DescribeMoveTo(schema); }
    void Act(base::Ref<ITreeOwner> owner) override;
    std::optional<Vector3> Evaluate(base::Ref<ITreeOwner> owner) override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
