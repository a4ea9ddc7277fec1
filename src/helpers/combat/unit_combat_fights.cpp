// The timed routines of a unit's weapon: face-off, group attack and fire sequence.

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/combat/combat_rules.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "helpers/combat/unit_combat_helper.h"
#include "helpers/combat/unit_command_helper.h"
#include "helpers/combat/unit_facing.h"
#include "helpers/destruction/unit_destruct_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network_view.h"
#include "stage/audio/audio_clip.h"
#include "stage/audio/audio_source.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// The cast yields null for a null pointer as well as for a unit that is not a UnitHelper, so
// callers need only one test for both cases.
UnitHelper* AsUnit(const base::Ref<IUnitHelper>& unit) {
    return dynamic_cast<UnitHelper*>(unit.Get());
}

}  // namespace

// Puts this unit at index 0 and its current sub-units after it, an order TimedAttack relies on. A
// commander with two sub-units gives three entries; a unit without a command helper or sub-units
// gives just itself.
std::vector<base::Ref<IUnitHelper>> UnitCombatHelper::Participants() {
    std::vector<base::Ref<IUnitHelper>> units{base::Ref<IUnitHelper>(unitHelper_)};
    if (commandHelper_) {
        if (auto subUnits = commandHelper_->GetCurrentSubUnits())
            units.insert(units.end(), subUnits->begin(), subUnits->end());
    }
    return units;
}

// Listeners hear of the combat before any view starts to turn, because the event is raised ahead
// of the routine.
void UnitCombatHelper::HandleStartFaceOff(std::function<void()> done, bool /*trackTarget*/) {
    onUnitCombatBegin_.Raise();
    StartRoutine(FaceOff(std::move(done)));
}

::stage::Routine UnitCombatHelper::FaceOff(std::function<void()> done) {
    // The count is shared with the Turn routines, each of which takes one off when it ends. With
    // three participants of which one has no valid target, it rises to 2 and `done` runs once both
    // turns have brought it back to 0.
    auto counter = std::make_shared<int>(0);
    for (const auto& unit : Participants()) {
        if (!unit || !unit->Validate())
            continue;
        auto combat = unit->GetCombatHelper();
        if (!combat || !combat->ValidateTarget())
            continue;
        // Counted before the routine starts, since a Turn whose view already faces its target ends
        // without waiting a single frame and decrements straight away.
        ++*counter;
        StartRoutine(Turn(unit, counter));
    }
    // If nobody had a valid target the count is still 0, so `done` is called without waiting for a
    // frame.
    while (*counter > 0)
        co_await ::stage::NextFrame{};
    if (done)
        done();
}

::stage::Routine UnitCombatHelper::Turn(base::Ref<IUnitHelper> unit, std::shared_ptr<int> counter) {
    // A participant that is gone mid-turn no longer holds the face-off up.
    while (true) {
        // The combat helper and its target are fetched anew every frame, so a change of target
        // during the turn is followed and no stale helper is used.
        auto combat = unit ? unit->GetCombatHelper() : nullptr;
        if (TurnViewToward(unit, combat ? combat->GetCurrentTarget() : nullptr,
                           GetStage().GetClock().DeltaTime()))
            break;
        co_await ::stage::NextFrame{};
    }
    --*counter;
}

void UnitCombatHelper::HandleStartAttack(base::Ref<ITargetableHelper> target, float delay,
                                         std::function<void()> done) {
    StartRoutine(TimedAttack(std::move(target), delay, std::move(done)));
}

::stage::Routine UnitCombatHelper::TimedAttack(base::Ref<ITargetableHelper> target, float delay,
                                               std::function<void()> done) {
    // The list is fixed before the delay, so an index means the same unit here and in the flags
    // for the whole routine. Sub-units that join later take no part in this attack.
    const auto participants = Participants();
    // One flag a participant, set when its fire sequence completes. A sub-unit removed
    // mid-sequence (a bomb, a hazard) takes its sequence with it, so that sequence never
    // completes: a participant that is gone counts as finished, or the attack never would.
    auto finished = std::make_shared<std::vector<bool>>(participants.size(), false);
    // Each callback holds its own index and a share of the flags, so a sequence that completes
    // after this routine has gone still writes to live memory.
    auto finish = [finished](std::size_t i) { return [finished, i] { (*finished)[i] = true; }; };
    co_await ::stage::Seconds(delay);
    // The unit itself fires first and without jitter. With a delay of 1 s it starts at about 1.0 s
    // and its sub-units somewhere between 1.35 and 1.6 s.
    StartCombat(*unitHelper_, target, finish(0), 0);
    co_await ::stage::Seconds(kSubUnitStartDelay);
    for (std::size_t i = 1; i < participants.size(); ++i) {
        UnitHelper* subUnit = AsUnit(participants[i]);
        auto* combat = subUnit ? subUnit->GetComponent<UnitCombatHelper>() : nullptr;
        if (!combat) {
            (*finished)[i] = true;  // gone since it was fixed: nobody waits for it
            continue;
        }
        // The sequence runs on the sub-unit's own helper, with that helper's wait flag, delays and
        // projectiles, so sub-units fire independently of each other.
        combat->StartCombat(*subUnit, target, finish(i), Random().Range(0.0f, kSubUnitMaxJitter));
    }
    const auto waiting = [&participants, &finished] {
        // The order of the tests matters: an entry that is not a UnitHelper was marked finished
        // above, and empty references are ruled out next, so the cast result is never null when it
        // is dereferenced.
        for (std::size_t i = 1; i < participants.size(); ++i)
            if (!(*finished)[i] && participants[i] && !AsUnit(participants[i])->Owner().IsBeingDestroyed())
                return true;
        return !(*finished)[0];
    };
    while (waiting())
        co_await ::stage::NextFrame{};
    if (done)
        done();
}

// Releases the sub-units from the fight by clearing their targets and their link to this
// commander. This unit's own target is left as it is.
void UnitCombatHelper::HandleUnitCombatEnded() {
    if (!commandHelper_)
        return;
    if (auto subUnits = commandHelper_->GetCurrentSubUnits()) {
        for (const auto& subUnit : *subUnits) {
            if (!subUnit)
                continue;
            if (auto combat = subUnit->GetCombatHelper())
                combat->SetTarget(nullptr);
            if (auto command = subUnit->GetCommandHelper())
                command->SetCommandUnit(nullptr);
        }
    }
}

// The wait flag belongs to this helper, so it can run one firing loop at a time. The controller is
// told of the start here and of the end in FireSequence.
void UnitCombatHelper::StartCombat(UnitHelper& unit, base::Ref<ITargetableHelper> target,
                                   std::function<void()> done, float delay) {
    if (waitForCombat_) {
        Log().Error("Unit already in combat | " + unit.GetName());
        return;
    }
    // The target is passed on here before the next line moves it away.
    controller_.HandleCombatStart(base::Ref<IUnitHelper>(&unit), target);
    StartRoutine(FireSequence(base::Ref<IUnitHelper>(&unit), std::move(target), std::move(done), delay));
}

bool UnitCombatHelper::ValidateCombat(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target,
                                      int roundsFired) {
    return core::ValidateCombat(unit, target, roundsFired);
}

// Only lowers the flag. FireSequence sees it at its next loop test and then does its closing
// steps, so the end is not immediate. The id plays no part.
void UnitCombatHelper::EndWaitForCombat(int /*attackerNetworkId*/) {
    waitForCombat_ = false;
}

// Plays the sound locally and lets the owner pass it on. The remote handler plays the sound itself
// instead of calling this method, so nothing is sent a second time.
void UnitCombatHelper::HandleReload() {
    if (auto* sound = reloadSound.Get())
        sound->Play();
    if (Multiplayer() && IsMine())
        lanyardView_->Rpc("RpcHandleReload", services::RpcTarget::OthersBuffered);
}

void UnitCombatHelper::RpcHandleReload() {
    if (unitHelper_->AcceptsOwnerCall("RpcHandleReload"))
        if (auto* sound = reloadSound.Get())
            sound->Play();
}

// Negative counts are dropped, but zero shots is a normal report: the owner resets the count when
// a round ends. With one shot per round, the first report reads 0 shots and 1 round.
void UnitCombatHelper::RpcReportShot(int shotsFired, int roundsFired) {
    if (shotsFired < 0 || roundsFired < 0) {
        Log().Errorf("{}: remote call \"RpcReportShot\" with {} shots, {} rounds; dropped", Owner().Path(),
                     shotsFired, roundsFired);
        return;
    }
    ReportShot(shotsFired, roundsFired);
}

void UnitCombatHelper::RpcEndWaitForCombat(int attackerNetworkId) {
    if (unitHelper_->AcceptsOwnerCall("RpcEndWaitForCombat"))
        EndWaitForCombat(attackerNetworkId);
}

// FireSequence calls this once a projectile has really been launched, so failed attempts are not
// counted. Without a user profile or a player team nothing is counted.
void UnitCombatHelper::CountPlayerShot(const base::Ref<IUnitHelper>& unit) {
    if (!userDataHelper_ || !unit)
        return;
    const base::Ref<ITeamHelper> player = turnControllerHelper_->GetPlayerTeam();
    if (player && player->GetTeamId() == unit->GetTeamId())
        userDataHelper_->IncrementTotalShotsFired();
}

::stage::Routine UnitCombatHelper::FireSequence(base::Ref<IUnitHelper> unit,
                                                base::Ref<ITargetableHelper> target,
                                                std::function<void()> done, float delay) {
    co_await ::stage::Seconds(delay);
    int shots = 0;
    int roundsFired = 0;
    // Kept beyond the loop so that the owner can wait for the last projectile to come to rest
    // before announcing the end.
    base::Ref<IProjectileHelper> lastProjectile;
    // The fight itself ended the sequence (a unit, target or commander gone): that is no
    // early end, even if what ended it is removed by the time the sequence looks back.
    bool endedByFight = false;
    waitForCombat_ = true;
    while (waitForCombat_) {
        // A unit taken out of the game with its team is being removed, pool and all:
        // it fires no more.
        if (Owner().IsBeingDestroyed() || !ValidateCombat(unit, target, roundsFired)) {
            endedByFight = true;
            // Leaves through the loop condition a frame later instead of returning, so the closing
            // steps below, `done` among them, still run.
            EndWaitForCombat(GetNetworkId());
            co_await ::stage::NextFrame{};
            continue;
        }
        // Clients that do not own the unit idle here with roundsFired at 0, until the owner's end
        // message lowers the flag or the validation above fails. A depleted unit idles in the same
        // way instead of firing.
        if (!IsMine() || IsDepleted(unit)) {
            co_await ::stage::NextFrame{};
            continue;
        }
        lastProjectile = EmitProjectile(target);
        // A failed attempt changes neither count, so the same shot is tried again on the next
        // frame.
        if (!lastProjectile) {
            Log().Error("Failed to emit projectile.");
            co_await ::stage::NextFrame{};
            continue;
        }
        ++shots;
        CountPlayerShot(unit);
        // With three shots per round, the third shot sets this, puts shots back to 0 and adds one
        // to roundsFired. The result is stored because shots no longer tells it after the reset.
        const bool roundEnds = shots >= GetShotsPerRound();
        if (roundEnds) {
            shots = 0;
            ++roundsFired;
        }
        co_await ::stage::Seconds(shotDelay);
        if (roundEnds) {
            // No reload follows the last round: with six rounds it is heard after rounds one to
            // five. The pause below is still taken after the sixth.
            if (unit && unit->Validate() && roundsFired < GetMaxRounds())
                HandleReload();
            const auto* sound = reloadSound.Get();
            // A reload clip of 1 s gives a pause of 1.25 s; without a clip roundsDelay applies.
            // Either comes on top of the shotDelay already waited.
            co_await ::stage::Seconds(sound && sound->Clip() ? sound->Clip()->Length() + 0.25f : roundsDelay);
        }
        if (Multiplayer() && IsMine())
            lanyardView_->Rpc("RpcReportShot", services::RpcTarget::OthersBuffered, shots, roundsFired);
        co_await ::stage::NextFrame{};
    }
    if (IsMine()) {
        // The end message goes out only when the last projectile is no longer active, so the other
        // clients do not close their sequences while it is in flight.
        while (lastProjectile && lastProjectile->IsActive())
            co_await ::stage::NextFrame{};
        if (Multiplayer())
            lanyardView_->Rpc("RpcEndWaitForCombat", services::RpcTarget::OthersBuffered,
                              unit && unit->Validate() ? GetNetworkId() : -1);
        // Reports a loop that was stopped from outside through EndWaitForCombat while rounds
        // remained and the fight was still valid.
        if (!endedByFight && roundsFired < GetMaxRounds() && !Owner().IsBeingDestroyed() &&
            ValidateCombat(unit, target, roundsFired))
            Log().Error("Combat ended to early for unit " + (unit ? unit->GetName() : std::string()) +
                        " | Rounds = " + std::to_string(roundsFired));
    }
    // Runs on the owner and the other clients alike, before `done`, so the controller has closed
    // the fight by the time the caller goes on.
    controller_.HandleCombatEnd(unit, target);
    if (done)
        done();
}

}  // namespace varnholt::kestrane::core::stage_helpers
