#pragma once
/// The drop aircraft of a single-player game: asked for a drop point, it appears at
/// `spawnPoint`, flies at that point's height to above the drop point
/// (`OnFlyOverActionComplete` with where it is, so that a unit can jump there), flies on
/// to `exitPoint` and is removed. One fly-over at a time; in a multiplayer game it
/// does not fly. An aircraft lost on the way ends the fly-over without the event.
///
/// Scene fields: "unitTemplate" (the aircraft: a unit with an `AirUnitMoveHelper`),
/// "flyOverAction" (the `FlyOverAction` that flies it), "spawnPoint", "targetPoint"
/// (moved above each drop point), "exitPoint".

#include "base/ref.h"
#include "core/non_player_actions/i_unit_drop_fly_over_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}

namespace varnholt::kestrane::core {
class IDeploymentManagerHelper;
class ITeamHelper;
class ITeamsHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class FlyOverAction;
class UnitHelper;

class UnitDropFlyOverAction : public ::stage::Component, public IUnitDropFlyOverHelper {
public:
    static void Describe(::stage::Schema<UnitDropFlyOverAction>& schema);

    void Awake() override;

    void StartFlyOver(const Vector3& dropPosition) override;
    bool IsRunning() override { return flyOverRunning_; }
    UnitDropFlyOverActionEventHandler& OnFlyOverActionComplete() override { return onFlyOverActionComplete_; }

    /// The turn order's player team; empty without a turn order.
    base::Ref<ITeamHelper> GetPlayerTeam();
    /// Above the drop point: the event, then on to the exit.
    void FlyToTargetComplete();
    void FlyToExitComplete();
    /// No fly-over is under way any more; the aircraft, where still there, is removed.
    void EndFlyOver();
    static bool ValidateUnit(const base::Ref<IUnitHelper>& unit);
    base::Ref<UnitHelper> GetLeadUnit() const { return leadUnit_; }

    base::Ref<UnitHelper> unitTemplate;
    base::Ref<FlyOverAction> flyOverAction;
    base::Ref<::stage::Object> spawnPoint;
    base::Ref<::stage::Object> targetPoint;
    base::Ref<::stage::Object> exitPoint;

private:
    ::stage::Routine FlyOver(Vector3 dropPosition);

    UnitDropFlyOverActionEventHandler onFlyOverActionComplete_;
    base::Ref<UnitHelper> leadUnit_;
    base::Ref<IDeploymentManagerHelper> deploymentManagerHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    bool flyOverRunning_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
