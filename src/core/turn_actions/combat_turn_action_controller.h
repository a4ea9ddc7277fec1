#pragma once
/// One attack from order to end: commit the turn, give the attacker and (when the
/// target is a unit) the defender their targets and squads, face off, fly the camera
/// to the attacker's combat view when it has one, fire, fly back, reset the units that
/// took part and end the turn. The waiting (face-off, firing) is the component's,
/// reached through ICombatTurnActionHelper; the camera is optional throughout.

#include <vector>

#include "base/ref.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"

namespace varnholt::core {
class ICameraFlyToHelper;
class ICameraHelper;
}  // namespace varnholt::core

namespace varnholt::kestrane::core {

class ICombatManagerHelper;
class ITargetableHelper;
class IUnitHelper;

class CombatTurnActionController {
public:
    /// The camera's field of view during a combat view, and after flying back, in degrees.
    static constexpr float kCombatViewFov = 55;
    static constexpr float kDefaultFov = 60;

    void DoCombat(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target);
    /// Fixes the unit's current sub-units and points each at the target under the unit's command.
    void BroadcastBeginAttackCommand(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target);
    void HandleFaceOffComplete();
    void HandleFlyToComplete();
    void HandleFlyBackCompete();
    /// Camera input back on, units reset, the component told, the turn ended. Safe with
    /// no attack under way.
    void EndCombat();
    void Reset();

    void SetCombatTurnActionHelper(base::Ref<ICombatTurnActionHelper> value) {
        combatTurnActionHelper_ = std::move(value);
    }
    void SetTeamTurnActionHelper(base::Ref<ITeamTurnActionHelper> value) {
        teamTurnActionHelper_ = std::move(value);
    }
    void SetCameraHelper(base::Ref<::varnholt::core::ICameraHelper> value) {
        cameraHelper_ = std::move(value);
    }
    void SetCameraFlyToHelper(base::Ref<::varnholt::core::ICameraFlyToHelper> value) {
        cameraFlyToHelper_ = std::move(value);
    }
    /// The combat manager takes no part in a turn's attack; kept for the wiring's sake.
    void SetCombatManagerHelper(base::Ref<ICombatManagerHelper>) {}

    base::Ref<IUnitHelper> GetAttacker() const { return attacker_; }
    base::Ref<IUnitHelper> GetCounterAttacker() const { return counterAttacker_; }
    const std::vector<base::Ref<IUnitHelper>>& GetAttackerSubUnits() const { return attackerSubUnits_; }
    const std::vector<base::Ref<IUnitHelper>>& GetCounterAttackerSubUnits() const {
        return counterAttackerSubUnits_;
    }

private:
    void SetPlayerInput(bool enabled);
    void FlyBack(bool restoreFov);
    void ResetSide(base::Ref<IUnitHelper>& unit, std::vector<base::Ref<IUnitHelper>>& subUnits);

    base::Ref<ICombatTurnActionHelper> combatTurnActionHelper_;
    base::Ref<ITeamTurnActionHelper> teamTurnActionHelper_;
    base::Ref<::varnholt::core::ICameraHelper> cameraHelper_;
    base::Ref<::varnholt::core::ICameraFlyToHelper> cameraFlyToHelper_;
    base::Ref<IUnitHelper> attacker_;
    std::vector<base::Ref<IUnitHelper>> attackerSubUnits_;
    base::Ref<IUnitHelper> counterAttacker_;
    std::vector<base::Ref<IUnitHelper>> counterAttackerSubUnits_;
};

}  // namespace varnholt::kestrane::core
