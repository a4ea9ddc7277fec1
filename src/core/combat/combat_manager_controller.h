#pragma once
/// One engagement of the combat manager, without the engine: an attacker and its
/// target, both sides' sub-units under their command, and the units whose face-off or
/// firing has not finished (the pending units). The component behind
/// ICombatManagerHelper runs the waits (face-off, timed attack) and is told back here;
/// the camera is optional throughout: without a fly-to the attack starts at once and
/// nothing flies back, without a camera its input is left alone.
///
/// Pending units that are destroyed while they fight count as finished, so an
/// engagement always ends.

#include <functional>
#include <vector>

#include "base/ref.h"
#include "core/combat/i_combat_manager_helper.h"

namespace varnholt::core {
class ICameraFlyToHelper;
class ICameraHelper;
}  // namespace varnholt::core

namespace varnholt::kestrane::core {

class ICameraResetViewHelper;
class IDestructibleHelper;
class ITargetableHelper;
class IUnitHelper;

class CombatManagerController {
public:
    /// Gives the unit the target and its sub-units their orders. With `mainCombat` a
    /// target that is a unit answers (counter-attack) and the player's camera input
    /// is off until the engagement ends.
    void StartCombat(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target, bool mainCombat);
    /// Fixes the unit's current sub-units; each targets `target`, follows the unit and
    /// becomes pending.
    void BroadcastBeginAttackCommand(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target);
    /// Pending: the attacker, then its current sub-units.
    void InitAttack();
    /// Appends a target that is a unit, then its current sub-units.
    void InitCounterAttack();
    void HandleFaceOffComplete();
    void FlyToComplete();
    /// Flies the camera back when it flew to the combat view, else ends at once.
    void HandleCombatComplete();
    void FlyBackComplete();
    void HandlePendingUnitActionComplete(base::Ref<IUnitHelper> unit);
    /// Living pending units.
    int GetPendingUnitCount();
    /// A copy of the living pending units.
    std::vector<base::Ref<IUnitHelper>> GetPendingUnits();
    /// No pending unit has a current target.
    bool PendingUnitsCombatComplete();
    /// Whether the unit fires another round: it and its commander (if any) are not
    /// depleted, its current target is set and not depleted, and `roundsFired` is
    /// below its weapon's maximum. `target` is the one the sequence was started with;
    /// the unit's current target decides.
    bool ValidateCombat(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target, int roundsFired);
    /// Its health is depleted; an empty ref (something without health) is not.
    bool IsDestroyed(base::Ref<IDestructibleHelper> destructible);
    bool AttackIsComplete(base::Ref<IUnitHelper> unit, int roundsFired);
    /// The unit's current sub-units lose their target and commander and are no longer pending.
    void HandleUnitCombatEnded(base::Ref<IUnitHelper> unit);
    /// Both sides back to rest, squads released, targets cleared, nothing pending.
    void Reset();

    base::Ref<IUnitHelper> GetAttacker() const { return attacker_; }
    base::Ref<ITargetableHelper> GetTarget() const { return target_; }

    void SetCombatManagerHelper(base::Ref<ICombatManagerHelper> value) {
        combatManagerHelper_ = std::move(value);
    }
    void SetCameraHelper(base::Ref<::varnholt::core::ICameraHelper> value) {
        cameraHelper_ = std::move(value);
    }
    void SetCameraFlyToHelper(base::Ref<::varnholt::core::ICameraFlyToHelper> value) {
        cameraFlyToHelper_ = std::move(value);
    }
    void SetCameraResetViewHelper(base::Ref<ICameraResetViewHelper> value) {
        cameraResetViewHelper_ = std::move(value);
    }

private:
    void SetPlayerInput(bool enabled);
    void DropGonePending();
    /// `step`, called only while the component that owns this controller lives.
    std::function<void()> WhileOwnerLives(std::function<void()> step);

    base::Ref<ICombatManagerHelper> combatManagerHelper_;
    base::Ref<::varnholt::core::ICameraHelper> cameraHelper_;
    base::Ref<::varnholt::core::ICameraFlyToHelper> cameraFlyToHelper_;
    base::Ref<ICameraResetViewHelper> cameraResetViewHelper_;
    base::Ref<IUnitHelper> attacker_;
    base::Ref<ITargetableHelper> target_;
    std::vector<base::Ref<IUnitHelper>> pendingUnits_;
    /// The camera is at the combat view and must fly back.
    bool flewTo_ = false;
};

}  // namespace varnholt::kestrane::core
