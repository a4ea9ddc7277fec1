#pragma once
/// The combat manager of the running game: it stages one engagement of an attacker
/// and its target on request. Both sides and their sub-units turn to face their
/// targets, the camera flies to the attacker's combat view when it has one, the
/// attacker and its sub-units fire timed rounds and, in a main combat, a target that
/// is a unit answers with its own; then the camera flies back and every unit that
/// took part is put back to rest. The rules are the engine-free
/// `CombatManagerController`'s; this component runs the waits as routines and draws
/// them from the stage's random source.
///
/// The turn's attacks do not pass through here (they are the combat turn action's).
/// The game manager holds the component among the running game's parts, disables it
/// when a game is set up and enables it when the game starts; enabling finds its
/// peers: the game manager and the profile through the reference register, the turn
/// controller through the game manager (else the scene's), and the game camera of the
/// loaded scenes, which may be missing: then nothing flies and no input is switched.
///
/// Waits, in game seconds, each random one drawn anew: the attacker fires first; 0.25
/// to 0.5 s later its sub-units' turn comes, each starting 0.05 to 0.15 s into it;
/// 0.35 s after that the defender fires, and 0.25 to 0.5 s later its sub-units' turn
/// comes likewise. Shots of a round are 0.15 s apart, rounds 1 to 1.5 s.

#include <vector>

#include "base/ref.h"
#include "core/combat/combat_manager_controller.h"
#include "core/combat/i_combat_manager_helper.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::core {
class ICameraHelper;
}

namespace varnholt::kestrane::core {
class ITeamHelper;
class IUserDataHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class GameManagerHelper;
class TurnControllerHelper;
class UnitHelper;

class CombatManagerHelper : public ::stage::Component, public ICombatManagerHelper {
public:
    /// Seconds between the shots of a round.
    static constexpr float kShotDelay = 0.15f;

    static void Describe(::stage::Schema<CombatManagerHelper>& schema);

    void Awake() override;
    void OnEnable() override;

    // ---- ICombatManagerHelper
    void StartCombat(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target,
                     bool counterAttack) override;
    void HandleStartFaceOff(std::vector<base::Ref<IUnitHelper>> pendingUnits) override;
    void HandleStartAttack(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target,
                           std::vector<base::Ref<IUnitHelper>> pendingUnits) override;
    void HandleCombatBegin(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target) override;
    void HandleCombatComplete(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target) override;
    void ResetUnit(base::Ref<IUnitHelper> unitHelper) override;
    CombatManagerEventHandler& OnCombatBegin() override { return combatBegin_; }
    CombatManagerEventHandler& OnCombatComplete() override { return combatComplete_; }

    // ---- the engagement under way; none of it between engagements
    base::Ref<IUnitHelper> Attacker() const { return combatManagerController_.GetAttacker(); }
    base::Ref<ITargetableHelper> Target() const { return combatManagerController_.GetTarget(); }
    bool AttackerIsNull() const { return !Attacker(); }
    /// The target when it is a unit.
    base::Ref<IUnitHelper> CounterAttacker() const;
    bool CounterAttackerIsNull() const { return !CounterAttacker(); }
    /// Each side's current weapon target.
    base::Ref<ITargetableHelper> AttackerTarget() const;
    base::Ref<ITargetableHelper> CounterAttackerTarget() const;
    /// Each side's current sub-units; empty while none are fixed.
    std::vector<base::Ref<IUnitHelper>> AttackerSubUnits() const;
    std::vector<base::Ref<IUnitHelper>> CounterAttackerSubUnits() const;
    // The same as unit components.
    UnitHelper* AttackerUnit() const;
    UnitHelper* CounterAttackerUnit() const;
    std::vector<UnitHelper*> AttackerSubUnitHelpers() const;
    std::vector<UnitHelper*> CounterAttackerSubUnitHelpers() const;
    int PendingUnitCount() { return combatManagerController_.GetPendingUnitCount(); }
    /// The turn controller's player team; none without a turn controller.
    base::Ref<ITeamHelper> GetPlayerTeam();

    CombatManagerController& GetController() { return combatManagerController_; }

private:
    ::stage::Routine DoFaceOff(std::vector<base::Ref<IUnitHelper>> pendingUnits);
    ::stage::Routine DoFaceTarget(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target);
    ::stage::Routine DoTimedAttack(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target);
    ::stage::Routine DoCombat(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target, float delay);
    void CountPlayerShot(const base::Ref<IUnitHelper>& unit);

    CombatManagerController combatManagerController_;
    base::Ref<GameManagerHelper> gameManagerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<IUserDataHelper> userDataHelper_;
    base::Ref<::varnholt::core::ICameraHelper> gameCameraHelper_;
    CombatManagerEventHandler combatBegin_;
    CombatManagerEventHandler combatComplete_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
