/*
 * Turns each timer end into a run of one unit along a path. `HandleTimerEnd` calls `StartAction`,
 * which draws the path, makes the unit and hands its move part a callback that leads to `EndRun`.
 * `leadUnit_` follows the latest run only, while each callback holds the unit of its own run, so
 * overlapping runs do not remove each other's units. Clients that are not the master make no unit;
 * they learn of it by its network id.
 */
#include "helpers/non_player_actions/path_motion_action.h"

#include "base/log.h"
#include "core/validation/validator.h"
#include "helpers/non_player_actions/timed_combat_action_inl.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/unit/unit_move_helper.h"
#include "services/rooms/network.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void PathPoints::Describe(::stage::Schema<PathPoints>& schema) {
    schema.Field("pathPoints", &PathPoints::pathPoints);
}

void PathMotionAction::Describe(::stage::Schema<PathMotionAction>& schema) {
    DescribeTimed(schema);
    schema.Field("unitTemplate", &PathMotionAction::unitTemplate)
        .Field("pathPointsCollection", &PathMotionAction::pathPointsCollection)
        .Field("pathPoints", &PathMotionAction::pathPoints)
        .Remote("RpcStartActionTarget", &PathMotionAction::RpcStartActionTarget)
        .Remote("RpcEndAction", &PathMotionAction::RpcEndAction);
}
const bool pathMotionActionRegistered = ::stage::RegisterComponent<PathMotionAction>("PathMotionAction");

bool PathMotionAction::ValidateUnit(const base::Ref<IUnitHelper>& unit) {
    return unit && unit->Validate();
}

void PathMotionAction::HandleTimerEnd() {
    OnTimerEnd.Raise();
    // The run starts before the timer end is sent, so "RpcStartActionTarget" is sent ahead of
    // "RpcHandleTimerEnd". The second call is the one that marks the run as under way on the other
    // clients.
    StartAction();
    SendToOthers("RpcHandleTimerEnd");
}

std::vector<base::Ref<::stage::Object>> PathMotionAction::GetPathPoints() {
    // The fallback depends on the collection alone: a drawn entry with no points does not fall
    // back to `pathPoints`, and `StartAction` then logs an error and sends no unit.
    if (pathPointsCollection.empty())
        return pathPoints;
    const int drawn = Random().Range(0, static_cast<int>(pathPointsCollection.size()));
    return pathPointsCollection[static_cast<std::size_t>(drawn)].PathPointsTransform();
}

void PathMotionAction::StartAction() {
    if (InMultiplayerGame() && !IsMine()) {
        actionRunning_ = true;
        return;
    }
    std::vector<base::Ref<::stage::Object>> path = GetPathPoints();
    // Empty references go first, because the code below takes the front point's transform without
    // a check; a path of nothing but empty references counts as no path.
    std::erase_if(path, [](const base::Ref<::stage::Object>& point) { return !point; });
    if (path.empty()) {
        Log().Error("No path points have been set.");
        return;
    }
    if (!unitTemplate) {
        Log().Errorf("{}: no unit template to send along the path", Owner().Path());
        return;
    }
    const ::stage::Transform& first = path.front()->GetTransform();
    UnitHelper& unit = InMultiplayerGame() && Networked()
                           ? UnitHelper::CreateNetworkSceneUnit(*unitTemplate, first.Position())
                           : UnitHelper::CreateUnit(*unitTemplate, unitTemplate->GetName());
    unit.GetTransform().SetPositionAndRotation(first.Position(), first.Rotation());
    unit.Activate();
    leadUnit_ = &unit;
    auto* move = unit.GetComponent<PathUnitMoveHelper>();
    // The template decides whether this part exists, so it can only be checked on the finished
    // unit, which is removed again rather than left standing at the first point.
    if (!move) {
        Log().Errorf("{}: the unit sent along the path has no path move part; removed", Owner().Path());
        unit.DestroyUnit();
        leadUnit_ = nullptr;
        return;
    }
    // The points go in before the move is set up and started. `first` refers to the point's own
    // transform, not to the vector, but `path` is empty of use from here on.
    move->SetPathPoints(std::move(path));
    move->InitMove({});
    // A later run may have replaced `leadUnit_` by the time this unit arrives, so the callback
    // keeps its own reference.
    base::Ref<UnitHelper> runUnit(&unit);
    move->HandleStartAutoNavigate([self = base::Ref<PathMotionAction>(this), runUnit] {
        if (PathMotionAction* action = self.Get())
            action->EndRun(runUnit);
    });
    SendToOthers("RpcStartActionTarget", unit.GetNetworkId());
    actionRunning_ = true;
}

void PathMotionAction::EndRun(base::Ref<UnitHelper> unit) {
    actionRunning_ = false;
    // The unit may have been destroyed on the way; only one that is still valid is removed here.
    if (Validator::ValidateUnit(base::Ref<IUnitHelper>(unit.Get())))
        unit->DestroyUnit();
    if (leadUnit_ == unit)
        leadUnit_ = nullptr;
    // The countdown has been running during the run and starts over here. With an interval of 20
    // and a run of 8 seconds it stands near 12 and goes back to 20, so the next unit leaves about
    // 28 seconds after this one.
    currentTime_ = timeInterval;
    SendToOthers("RpcEndAction");
}

void PathMotionAction::EndAction() {
    EndRun(leadUnit_);
}

void PathMotionAction::RpcStartActionTarget(int unitNetworkId) {
    if (!AcceptsMasterCall("RpcStartActionTarget"))
        return;
    const services::Network* network = GetStage().TryGet<services::Network>();
    services::NetworkView* view = network && unitNetworkId >= 0 ? network->FindView(unitNetworkId) : nullptr;
    auto* unit = view ? view->GetComponent<UnitHelper>() : nullptr;
    if (!unit) {
        Log().Errorf("{}: RpcStartActionTarget names {}, which is no networked unit here; dropped",
                     Owner().Path(), unitNetworkId);
        return;
    }
    leadUnit_ = unit;
}

void PathMotionAction::RpcEndAction() {
    if (!AcceptsMasterCall("RpcEndAction"))
        return;
    EndAction();
}

}  // namespace varnholt::kestrane::core::stage_helpers
