#pragma once
/// A vehicle or a ship that passes through the arena now and then: each time the
/// action's countdown ends it makes a unit from `unitTemplate` at the first point of a
/// path, sends it along the path's points in order (its move part is a
/// `PathUnitMoveHelper`) and removes it at the end. It attacks nothing and fights for
/// nobody, so its countdown simply runs `timeInterval` seconds; the arena sets
/// `requiresTarget` false, since the action's own object holds no unit.
///
/// The path is one of `pathPointsCollection` drawn at random for each run, or
/// `pathPoints` when the collection is empty. A countdown that ends during a run sends
/// another unit; each unit is removed when its own run ends.
///
/// In a multiplayer game the master client makes the units (as room objects) and tells
/// the others with "RpcHandleTimerEnd", "RpcStartActionTarget"(unit network id) and
/// "RpcEndAction".

#include <vector>

#include "base/ref.h"
#include "helpers/non_player_actions/timed_combat_action.h"

namespace stage {
class Object;
}

namespace varnholt::kestrane::core::stage_helpers {

/// One path: its points in order.
struct PathPoints {
    static void Describe(::stage::Schema<PathPoints>& schema);
    const std::vector<base::Ref<::stage::Object>>& PathPointsTransform() const { return pathPoints; }
    std::vector<base::Ref<::stage::Object>> pathPoints;
};

class PathMotionAction : public TimedCombatAction {
public:
    static void Describe(::stage::Schema<PathMotionAction>& schema);

    std::vector<base::Ref<ITargetableHelper>> GetTargets() override { return {}; }
    int GetOwner() override { return -1; }
    /// Raises `OnTimerEnd`, starts a run and, from the master, tells the others.
    void HandleTimerEnd() override;

    using TimedCombatAction::StartAction;
    /// Starts a run (on a client that is not the master only marks one as under way).
    void StartAction();
    /// The path of the next run.
    std::vector<base::Ref<::stage::Object>> GetPathPoints();
    /// Ends the latest run: its unit is removed and the countdown starts over.
    void EndAction();
    static bool ValidateUnit(const base::Ref<IUnitHelper>& unit);
    bool IsActionRunning() const { return actionRunning_; }
    base::Ref<UnitHelper> GetLeadUnit() const { return leadUnit_; }

    void RpcStartActionTarget(int unitNetworkId);
    void RpcEndAction();

    base::Ref<UnitHelper> unitTemplate;
    std::vector<PathPoints> pathPointsCollection;
    std::vector<base::Ref<::stage::Object>> pathPoints;

private:
    /// The end of one run, with that run's own unit.
    void EndRun(base::Ref<UnitHelper> unit);

    base::Ref<UnitHelper> leadUnit_;
    bool actionRunning_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
