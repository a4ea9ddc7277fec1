#pragma once
/// The bomber fly-over: a timed action whose weapon is a formation made for each
/// attack. When `targetTime` seconds are left on its countdown a lead bomber of rank 3
/// and two wingmen appear at `spawnPoint`, one side's enemy ground unit within the
/// lead's range of the action is chosen, and the V flies at the spawn point's height to
/// above it at the speed that gets it there when the countdown runs out (so the warning
/// marker counts down the flight). There the lead orders the group attack: every bomber
/// drops its bombs. The formation flies on to `exitPoint` and is removed.
///
/// The side is drawn once per fly-over (team 0 in a campaign, else a random team): the
/// bombers fly for it and bomb only the others. A fly-over ends early when no target is
/// found, when the lead is lost, or when the target is lost before the bombers reach
/// it; a target that dies under the bombs lets the formation fly on to the exit.
///
/// In a multiplayer game the master client makes the bombers as room objects and runs
/// the flight; the others follow "RpcHandleTargetSet", "RpcStartActionTarget",
/// "RpcInitFormation", "RpcStartActionExit", "RpcEndFlyOver" and "RpcHandleTimerEnd",
/// taken only from the master and only for bombers that exist here.
///
/// Scene fields: those of every timed action, "unitTemplate" (the bomber: an aircraft
/// unit with a bomber combat part whose range, from the action's position, decides which
/// units can be bombed, and whose command range must reach the wingmen, 43.1), and
/// "flyOverAction", "spawnPoint", "targetPoint" (moved above each target), "exitPoint".

#include <memory>
#include <optional>
#include <vector>

#include "base/ref.h"
#include "helpers/non_player_actions/timed_combat_action.h"

namespace stage {
class Object;
}

namespace varnholt::kestrane::core {
class IAIUnitHelper;
class IDestructibleHelper;
class Squad;
class VFormationController;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class FlyOverAction;

class BomberFlyOverAction : public TimedCombatAction {
public:
    /// Sideways and backward steps of the wingmen from the lead, world units.
    static constexpr float kWingSpacing = 35;
    static constexpr float kRowSpacing = -25;

    static void Describe(::stage::Schema<BomberFlyOverAction>& schema);

    BomberFlyOverAction();
    ~BomberFlyOverAction() override;

    void OnDestroy() override;

    /// The lead bomber of the fly-over under way.
    base::Ref<IUnitHelper> GetActionUnit() override;
    /// The side of the fly-over under way; outside one, team 0 in a campaign, else a
    /// team drawn at random.
    int GetOwner() override;
    /// The enemy ground units of the owner that are no self-controlled weapons.
    std::vector<base::Ref<ITargetableHelper>> GetTargets() override;
    /// The bombers do not stop for a target that dies under them.
    void HandleTargetDestroyed() override {}
    void HandleTargetCancelled() override { EndFlyOver(); }

    void StartFlyOver();
    /// No fly-over is under way any more: the bombers are removed, `OnTimerEnd` is raised
    /// and the countdown starts again from `timeInterval`.
    void EndFlyOver();
    /// The wingmen close on their slots of the V around the lead.
    void RefreshFormation();
    /// Above the target's aim point, at the spawn point's height.
    Vector3 GetFlyOverTarget();
    /// The speed that covers the way from the spawn point to the target point in `targetTime`.
    float GetSpeedToTarget();
    void FlyToTargetComplete();
    void FlyToExitComplete();
    static bool ValidateUnit(const base::Ref<IUnitHelper>& unit);
    /// The first wingman that is valid; empty when none is.
    base::Ref<UnitHelper> GetNextLeader();

    bool IsFlyOverRunning() const { return flyOverRunning_; }
    bool AttackedTarget() const { return attackedTarget_; }
    base::Ref<UnitHelper> GetLeadUnit() const { return leadUnit_; }
    const std::vector<base::Ref<UnitHelper>>& GetSubUnits() const { return subUnits_; }
    VFormationController* GetFormationController() const { return formationController_; }

    void RpcStartActionTarget(int leadNetworkId);
    void RpcInitFormation(int leadNetworkId, std::vector<int> subUnitNetworkIds);
    void RpcStartActionExit();
    void RpcEndFlyOver();

    base::Ref<UnitHelper> unitTemplate;
    base::Ref<FlyOverAction> flyOverAction;
    base::Ref<::stage::Object> spawnPoint;
    base::Ref<::stage::Object> targetPoint;
    base::Ref<::stage::Object> exitPoint;

protected:
    ::stage::Routine DoAction() override;

private:
    UnitHelper& MakeBomber();
    /// The V around the lead, toward the target point; made once, led anew each time.
    void InitFormation(base::Ref<UnitHelper> lead);
    void FlyLead(const Vector3& to, void (BomberFlyOverAction::*arrived)());
    void HandleLeadDestruct(base::Ref<IDestructibleHelper> destructible);
    void StopWatchingLead();
    /// The networked bomber with that id; empty (logged) when there is none.
    base::Ref<UnitHelper> BomberOfView(const char* call, int networkId);

    std::unique_ptr<Squad> squad_;
    VFormationController* formationController_ = nullptr;
    base::Ref<IAIUnitHelper> leadAIUnit_;
    base::Ref<UnitHelper> leadUnit_;
    base::Ref<IDestructibleHelper> watchedLead_;
    std::vector<base::Ref<UnitHelper>> subUnits_;
    std::optional<int> flyOverOwner_;
    bool flyOverRunning_ = false;
    bool attackedTarget_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
