/*
 * Plays one attack between an attacker and a target. DoCombat and RpcDoCombat both store the pair
 * and pass it to the same controller, one for an attack begun here and one for an attack begun on
 * another client. The waits are routines that start both sides, look at two shared flags once a
 * frame and call back when neither side is still busy. The stored pair lasts until
 * HandleCombatComplete hands it to the completion event and clears it. Awake has to find the
 * sibling components before OnEnable passes them to the controller.
 */
#include "helpers/turn_actions/combat_turn_action_helper.h"

#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_camera_helper.h"
#include "core/combat/i_combat_manager_helper.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/combat/unit_facing.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_actions/team_turn_action_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<CombatTurnActionHelper>("CombatTurnActionHelper");
}

void CombatTurnActionHelper::Describe(::stage::Schema<CombatTurnActionHelper>& schema) {
    // This name is the link between sender and handler, so it must stay equal to the string
    // DoCombat passes to Rpc.
    schema.Remote("RpcDoCombat", &CombatTurnActionHelper::RpcDoCombat);
}

void CombatTurnActionHelper::Awake() {
    TurnActionHelper::Awake();
    teamTurnActionHelper_ = GetComponent<TeamTurnActionHelper>();
    // OnEnable hands this reference to the controller without testing it, so a missing component
    // stops the set-up here.
    if (!teamTurnActionHelper_)
        throw KestraneException("Combat Turn Action Helper must have a Team Turn Action Helper component.");
    // Unlike the team component, the view may be absent: DoCombat tests it and logs instead of
    // sending.
    lanyardView_ = GetComponent<services::NetworkView>();
}

void CombatTurnActionHelper::FindCamera() {
    auto* camera = GetStage().FindObjectOfType<::varnholt::core::ICameraHelper>(true);
    combatTurnActionController_.SetCameraHelper(camera);
    // The fly-to helper is looked up on the camera's own object, which takes the component behind
    // the interface. dynamic_cast of a null pointer gives null, so a scene without a camera sets
    // both helpers to null.
    auto* component = dynamic_cast<::stage::Component*>(camera);
    combatTurnActionController_.SetCameraFlyToHelper(
        component ? component->GetComponent<::varnholt::core::ICameraFlyToHelper>() : nullptr);
}

void CombatTurnActionHelper::OnEnable() {
    TurnActionHelper::OnEnable();
    // The controller gets this object as an interface, through which it can reach the waits and
    // events below.
    combatTurnActionController_.SetCombatTurnActionHelper(base::Ref<ICombatTurnActionHelper>(this));
    combatTurnActionController_.SetTeamTurnActionHelper(
        base::Ref<ITeamTurnActionHelper>(teamTurnActionHelper_));
    combatTurnActionController_.SetCombatManagerHelper(
        gameManagerHelper_ ? gameManagerHelper_->GetCombatManagerHelper() : nullptr);
    FindCamera();
}

void CombatTurnActionHelper::Store(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target) {
    attacker_ = std::move(attacker);
    target_ = std::move(target);
}

void CombatTurnActionHelper::DoCombat(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target) {
    if (!Validator::ValidateUnit(attacker) || !Validator::ValidateTargetable(target))
        return;
    // Converted to the entity view before the attack, which may destroy either side.
    base::Ref<INetworkEntityHelper> attackerEntity = attacker.As<INetworkEntityHelper>();
    base::Ref<INetworkEntityHelper> targetEntity = target.As<INetworkEntityHelper>();
    // Stored before the controller starts, so the pair is already there for HandleCombatComplete
    // however soon the attack finishes.
    Store(attacker, target);
    combatTurnActionController_.DoCombat(attacker, target);
    if (!IsMultiplayerGame(GetStage()))
        return;
    const bool mine = attackerEntity && attackerEntity->IsMine();
    if (mine && lanyardView_ && targetEntity) {
        // Ids travel, not references, and each receiver looks up its own copies: an attacker with
        // id 12 and a target with id 31 go out as (12, 31). This client is left out of the
        // receivers because it has already started the attack above.
        lanyardView_->Rpc("RpcDoCombat", services::RpcTarget::OthersBuffered, attackerEntity->GetNetworkId(),
                          targetEntity->GetNetworkId());
        return;
    }
    Log().Infof("Combat start not sent | Attacker local: {} | Lanyard view: {}", mine ? "True" : "False",
                lanyardView_ ? Owner().Path() : std::string("null"));
}

void CombatTurnActionHelper::StartFaceOff(base::Ref<IUnitHelper> attacker,
                                          base::Ref<IUnitHelper> counterAttacker,
                                          std::function<void()> done) {
    // The routine takes its parameters by value, so the coroutine frame owns them while it is
    // suspended; references to the caller's locals would dangle after the first wait.
    StartRoutine(DoFaceOff(std::move(attacker), std::move(counterAttacker), std::move(done)));
}

::stage::Routine CombatTurnActionHelper::DoFaceOff(base::Ref<IUnitHelper> attacker,
                                                   base::Ref<IUnitHelper> counterAttacker,
                                                   std::function<void()> done) {
    // Shared with the callbacks rather than captured by reference: when a side vanishes the loop
    // stops waiting for it, and a callback that fires later must still have a live bool to write
    // to.
    auto attackerDone = std::make_shared<bool>(false);
    auto defenderDone = std::make_shared<bool>(false);
    base::Ref<IUnitCombatHelper> attackerCombat = attacker ? attacker->GetCombatHelper() : nullptr;
    if (attackerCombat)
        attackerCombat->HandleStartFaceOff([attackerDone] { *attackerDone = true; }, false);
    else
        *attackerDone = true;
    base::Ref<IUnitCombatHelper> defenderCombat =
        counterAttacker ? counterAttacker->GetCombatHelper() : nullptr;
    // With no counter-attacker, or one without a combat helper, the flag is set at once and only
    // the attacker is waited for.
    if (defenderCombat)
        defenderCombat->HandleStartFaceOff([defenderDone] { *defenderDone = true; }, false);
    else
        *defenderDone = true;
    // A side removed while it turns (a bomb, a hazard) takes its face-off with it: as in
    // the combat, a side that has gone counts as finished.
    while ((attacker && !*attackerDone) || (counterAttacker && !*defenderDone))
        co_await ::stage::NextFrame{};
    // The callback must be set, since calling an empty std::function throws.
    done();
}

void CombatTurnActionHelper::StartCombat(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target,
                                         std::function<void()> done) {
    StartRoutine(DoCombatRoutine(std::move(attacker), std::move(target), std::move(done)));
    if (!OnCombatStarted.Empty())
        OnCombatStarted.Raise();
}

::stage::Routine CombatTurnActionHelper::DoCombatRoutine(base::Ref<IUnitHelper> attacker,
                                                         base::Ref<ITargetableHelper> target,
                                                         std::function<void()> done) {
    auto attackDone = std::make_shared<bool>(false);
    auto counterDone = std::make_shared<bool>(false);
    // Raised before either side is told to fire, so listeners run ahead of any damage from this
    // exchange.
    if (!combatTurnBegin_.Empty())
        combatTurnBegin_.Raise(attacker, target);
    base::Ref<IUnitCombatHelper> attackerCombat =
        Validator::ValidateUnit(attacker) ? attacker->GetCombatHelper() : nullptr;
    if (attackerCombat)
        attackerCombat->HandleStartAttack(target, 0, [attackDone] { *attackDone = true; });
    else
        *attackDone = true;
    // A target need not be a unit. For one that is not, the defender is null, nobody answers, and
    // the wait below depends on the attacker alone.
    base::Ref<IUnitHelper> defender = target.As<IUnitHelper>();
    base::Ref<IUnitCombatHelper> defenderCombat =
        Validator::ValidateUnit(defender) ? defender->GetCombatHelper() : nullptr;
    // Started in the same step as the attack, not after it, so the two overlap. If the attack
    // takes 2 s and the answer 1 s, the answer runs from 0.5 s to 1.5 s and the loop ends at about
    // 2 s, when the later flag is set.
    if (defenderCombat)
        defenderCombat->HandleStartAttack(attacker, kCounterAttackDelay,
                                          [counterDone] { *counterDone = true; });
    else
        *counterDone = true;
    // A side that has gone counts as finished.
    while (!((!attacker || *attackDone) && (!defender || *counterDone)))
        co_await ::stage::NextFrame{};
    // Both sides are tested again because either may have gone during the wait, and the combat
    // helper is fetched afresh from the survivor.
    if (attacker)
        if (base::Ref<IUnitCombatHelper> combat = attacker->GetCombatHelper())
            combat->HandleUnitCombatEnded();
    if (defender)
        if (base::Ref<IUnitCombatHelper> combat = defender->GetCombatHelper())
            combat->HandleUnitCombatEnded();
    // The callback runs before the event, so OnCombatEnded listeners see the state that it leaves
    // behind.
    done();
    if (!OnCombatEnded.Empty())
        OnCombatEnded.Raise();
}

void CombatTurnActionHelper::HandleCombatComplete() {
    // The event needs the pair, so it is raised before the references are dropped; clearing first
    // would hand listeners two nulls.
    if (!combatTurnComplete_.Empty())
        combatTurnComplete_.Raise(attacker_, target_);
    attacker_ = nullptr;
    target_ = nullptr;
}

void CombatTurnActionHelper::ResetUnit(base::Ref<IUnitHelper> unit) {
    ResetUnitToRest(unit);
}

void CombatTurnActionHelper::RpcDoCombat(int attackerNetworkId, int targetNetworkId) {
    // Null passes down through these lookups, so the one test below covers an absent network, an
    // unknown id and a view without the needed component.
    const services::Network* network = GetStage().TryGet<services::Network>();
    services::NetworkView* attackerView = network ? network->FindView(attackerNetworkId) : nullptr;
    services::NetworkView* targetView = network ? network->FindView(targetNetworkId) : nullptr;
    IUnitHelper* attacker = attackerView ? attackerView->GetComponent<IUnitHelper>() : nullptr;
    ITargetableHelper* target = targetView ? targetView->GetComponent<ITargetableHelper>() : nullptr;
    if (!attacker || !target) {
        Log().Errorf(
            "{}: remote call \"RpcDoCombat\" for views {} and {}, which hold no attacker and target; dropped",
            Owner().Path(), attackerNetworkId, targetNetworkId);
        return;
    }
    // A room-owned attacker (an AI team's online) is acted for by the master client.
    if (!attackerView->CallFromOwner()) {
        Log().Errorf("{}: remote call \"RpcDoCombat\" from player {}, who does not own the attacker; dropped",
                     Owner().Path(), network->CallSender());
        return;
    }
    Store(attacker, target);
    combatTurnActionController_.DoCombat(attacker, target);
}

}  // namespace varnholt::kestrane::core::stage_helpers
