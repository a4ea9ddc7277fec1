#pragma once
/// An attack as the team's turn: the component runs the waits of the engine-free
/// `CombatTurnActionController` (both sides facing off, both sides firing, the
/// defender answering half a second after the attacker) and raises the attack's
/// events. In an online game the client that owns the attacker tells the others
/// ("RpcDoCombat": the attacker's and the target's network ids, buffered), and they
/// play the same attack; only the team's owner commits and hands the turn on.

#include <functional>
#include <memory>

#include "core/turn_actions/combat_turn_action_controller.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "helpers/turn_actions/turn_action_helper.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core::stage_helpers {

class TeamTurnActionHelper;

class CombatTurnActionHelper : public TurnActionHelper, public ICombatTurnActionHelper {
public:
    /// The defender's answer follows the attacker's first shot by this many seconds.
    static constexpr float kCounterAttackDelay = 0.5f;

    static void Describe(::stage::Schema<CombatTurnActionHelper>& schema);

    void Awake() override;
    void OnEnable() override;

    /// Ignored unless both the attacker and the target are valid.
    void DoCombat(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target) override;
    void StartFaceOff(base::Ref<IUnitHelper> attacker, base::Ref<IUnitHelper> counterAttacker,
                      std::function<void()> done) override;
    void StartCombat(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target,
                     std::function<void()> done) override;
    void HandleCombatComplete() override;
    void ResetUnit(base::Ref<IUnitHelper> unit) override;
    void EndCombat() override { combatTurnActionController_.EndCombat(); }
    CombatTurnActionEventHandler& OnCombatTurnBegin() override { return combatTurnBegin_; }
    CombatTurnActionEventHandler& OnCombatTurnComplete() override { return combatTurnComplete_; }

    /// Raised when the firing starts and when both sides have finished.
    base::Event<> OnCombatStarted;
    base::Event<> OnCombatEnded;

    void RpcDoCombat(int attackerNetworkId, int targetNetworkId);

    CombatTurnActionController& GetController() { return combatTurnActionController_; }

private:
    ::stage::Routine DoFaceOff(base::Ref<IUnitHelper> attacker, base::Ref<IUnitHelper> counterAttacker,
                               std::function<void()> done);
    ::stage::Routine DoCombatRoutine(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target,
                                     std::function<void()> done);
    void Store(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target);
    void FindCamera();

    CombatTurnActionController combatTurnActionController_;
    CombatTurnActionEventHandler combatTurnBegin_;
    CombatTurnActionEventHandler combatTurnComplete_;
    base::Ref<TeamTurnActionHelper> teamTurnActionHelper_;
    base::Ref<services::NetworkView> lanyardView_;
    base::Ref<IUnitHelper> attacker_;
    base::Ref<ITargetableHelper> target_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
