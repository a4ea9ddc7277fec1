#pragma once
/// The unit actions that fight or take ground: attack the first target the attack
/// decision found, fire at the nearest destructible obstacle it marked, walk onto the
/// base chosen for capture (behind cover where there is some), and the empty action.
/// Attacks run through the team's combat turn action, the capture walk through its
/// move turn action; an action left without a target gives up the turn. Their owner is
/// an AI unit. Tree data names them by their class names.

#include <vector>

#include "core/ai/i_ai_action.h"
#include "helpers/ai/action.h"
#include "helpers/ai/move_to_action.h"

namespace varnholt::kestrane::core {
class IAITeamHelper;
class IDestructibleHelper;
class ITargetableHelper;
class ITeamBaseHelper;
class IFormationController;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class AttackEnemyAction : public Action {
public:
    void Act(base::Ref<ITreeOwner> owner) override;
    /// The target's aim point; none without a target.
    std::optional<Vector3> Evaluate(base::Ref<ITreeOwner> owner) override;
    /// Health times rank, the larger first; then the shorter combat range.
    int CompareTo(base::Ref<IAIUnitHelper> a, base::Ref<IAIUnitHelper> b) override;

    /// The first of the unit's targets that may still be attacked; empty when none may.
    base::Ref<ITargetableHelper> GetTarget(base::Ref<IAIUnitHelper> aiUnit);
};

class CaptureEnemyBase : public MoveToAction {
public:
    static void Describe(::stage::Schema<CaptureEnemyBase>& schema) { DescribeMoveTo(schema); }
    void Act(base::Ref<ITreeOwner> owner) override;
    /// Inside the base's circle on the unit's side (a squad member: its formation
    /// place), or behind cover on the way there.
    std::optional<Vector3> Evaluate(base::Ref<ITreeOwner> owner) override;
    /// Health times rank, the larger first; then the smaller move range.
    int CompareTo(base::Ref<IAIUnitHelper> a, base::Ref<IAIUnitHelper> b) override;

    /// The navigation point 0.65 of the capture radius from the base's centre, towards
    /// the unit.
    Vector3 GetBaseCapturePosition(base::Ref<IAIUnitHelper> aiUnit, base::Ref<ITeamBaseHelper> enemyBase);
    std::optional<Vector3> GetFormationMoveTo(IFormationController& formationController,
                                              IAITeamHelper& aiTeam);

private:
    /// What `Evaluate` gives; `intoCover` tells whether it is a cover point.
    std::optional<Vector3> Destination(base::Ref<ITreeOwner> owner, bool& intoCover);
};

/// Fires at the destructible obstacle nearest the unit. No point of its own to show.
class HitDestructibleAction : public Action {
public:
    void Act(base::Ref<ITreeOwner> owner) override;
    /// The one nearest the unit (by the obstacle's position) of those not yet destroyed;
    /// empty when none is left.
    base::Ref<IDestructibleHelper> GetClosest(
        base::Ref<IUnitHelper> unit, const std::vector<base::Ref<IDestructibleHelper>>& destructibles);
};

/// Nothing to do. The AI turn ends the turn when a unit's tree ends here; acting on it
/// is a fault, and is logged.
class Nil : public Action, public INilActionHelper {
public:
    void Act(base::Ref<ITreeOwner> owner) override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
