/*
 * Implements the combat, health, resource, cost and player-input interfaces with fixed answers and
 * mostly empty bodies. What a test needs to vary sits in public members, which it writes and reads
 * directly. Events are members too and are handed out by reference, so a subscriber that comes
 * through the interface and a test that raises the member use the same handler. Among these
 * classes only the two destroyed calls of the combat part and the destroy call of the health raise
 * an event by themselves. `FightingUnit` holds both parts but does not link them here.
 */
#pragma once
/// Stand-ins for the experience and score tests: a unit's combat part that has only
/// its destroy events, a unit whose team, combat part and health the test sets, a
/// player input that answers whose turn it is, and a health holder with its
/// destroy event.

#include <string>

#include "base/ref.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/input/i_player_input_helper.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/resources/i_resource_helper.h"
#include "support/battle_fakes.h"

namespace profile_fakes {

namespace core = varnholt::kestrane::core;

/// A weapon that does nothing; `Base` is `stage::Component` for one that sits on a unit's object.
template <class Base = base::Trackable>
class CombatStubOf : public Base, public core::IUnitCombatHelper {
public:
    base::Ref<core::ITargetableHelper> GetCurrentTarget() override { return nullptr; }
    core::Vector3 GetTargetPosition() override { return {}; }
    // The target is dropped, so `GetCurrentTarget` still gives null after this call.
    void SetTarget(base::Ref<core::ITargetableHelper>) override {}
    base::Ref<core::IProjectileHelper> GetProjectile() override { return nullptr; }
    int GetShotsPerRound() override { return 1; }
    int GetMaxRounds() override { return 1; }
    float GetBonusRange() override { return 0; }
    base::Ref<core::IProjectileHelper> EmitProjectile(base::Ref<core::ITargetableHelper>) override {
        return nullptr;
    }
    base::Ref<core::ICombatViewPoint> GetCombatViewPoint() override { return nullptr; }
    core::Vector3 GetCombatViewPosition(base::Ref<core::ICombatViewPoint>) override { return {}; }
    std::array<float, 4> GetCombatViewRotation(base::Ref<core::ICombatViewPoint>) override {
        // Read as a quaternion with w last, this is no rotation; four zeros would not be a
        // rotation at all.
        return {0, 0, 0, 1};
    }
    base::Ref<core::IAttackableHelper> GetAttackable() override { return nullptr; }
    base::Ref<core::IUnitCommandHelper> GetUnitCommandHelper() override { return nullptr; }
    base::Ref<core::IUnitDestructHelper> GetUnitDestructHelper() override { return nullptr; }
    void Reset() override {}
    // Zero whatever `SetDamage` was given.
    float GetDamage() override { return 0; }
    void SetDamage(float) override {}
    float GetRange() override { return 0; }
    float GetThreatRange() override { return 0; }
    float GetAccuracyModifier() override { return 0; }
    // Raises the event and records nothing, so a second call raises it again.
    void HandleUnitDestroyed() override { unitDestroyed.Raise(); }
    void HandleTargetDestroyed() override { targetDestroyed.Raise(); }
    bool HasCombatView() override { return false; }
    // The callback is dropped uncalled, here and in `HandleStartAttack`, so a flow that waits for
    // it to go on stops at this point.
    void HandleStartFaceOff(std::function<void()>, bool) override {}
    void HandleStartAttack(base::Ref<core::ITargetableHelper>, float, std::function<void()>) override {}
    void HandleUnitCombatEnded() override {}
    // True even though the current target is null, so passing this check does not mean there is a
    // target to use.
    bool ValidateTarget() override { return true; }
    core::UnitDestroyedEventHandler& OnUnitDestroyed() override { return unitDestroyed; }
    core::UnitDestroyedEventHandler& OnTargetDestroyed() override { return targetDestroyed; }
    core::UnitCombatEventHandler& OnCombatBegin() override { return combatBegin; }

    core::UnitDestroyedEventHandler unitDestroyed, targetDestroyed;
    core::UnitCombatEventHandler combatBegin;
};
using CombatStub = CombatStubOf<>;

// Health stays at 100: damage, healing and reset are ignored, so after `ApplyDamage(500)`
// `GetHealth` still gives 100 and `HealthDepleted` false. A test plays a unit's end through
// `HandleDestroy`, not by wearing its health down.
class HealthStub : public base::Trackable, public core::IUnitDestructHelper {
public:
    // The same id for every instance, so code that keys health parts by id would take two of them
    // for one.
    int GetInstanceId() override { return 0; }
    float GetHealth() override { return 100; }
    float GetResistivity() override { return 0; }
    void ApplyDamage(float) override {}
    void AddHealth(float) override {}
    void ResetHealth() override {}
    bool HealthDepleted() override { return false; }
    void HandleHealthChanged(float, float) override {}
    // Passes itself along, so one subscriber to several units can tell whose health was destroyed.
    void HandleDestroy() override { destruct.Raise(this); }
    void HandleDoDestruct() override {}
    core::Vector3 GetPosition() override { return {}; }
    core::HealthChangedEventHandler& OnHealthChanged() override { return healthChanged; }
    core::DestructEventHandler& OnDestruct() override { return destruct; }

    core::HealthChangedEventHandler healthChanged;
    core::DestructEventHandler destruct;
};

/// A unit with a combat part and a health of its own.
template <class Base = base::Trackable>
class FightingUnit : public battle_fakes::UnitStub<Base> {
public:
    // Points into this unit, so each call gives the same part and events subscribed to through it
    // are those of `combat` below.
    base::Ref<core::IUnitCombatHelper> GetCombatHelper() override { return &combat; }
    base::Ref<core::IUnitDestructHelper> GetDestructHelper() override { return &health; }
    // Held by value: each unit has its own pair, and both end with the unit.
    CombatStub combat;
    HealthStub health;
};

class ResourceStub : public base::Trackable, public core::IResourceHelper {
public:
    // Inside the parentheses `name` and `value` are the parameters, which hide the members of the
    // same name.
    ResourceStub(std::string name, int value) : name(std::move(name)), value(value) {}
    std::string GetResourceName() override { return name; }
    // Adds without a floor and without raising `changed`: from 5, a delta of -8 leaves -3. A test
    // that needs subscribers told must raise `changed` itself.
    void AddDelta(int delta) override { value += delta; }
    int GetValue() override { return value; }
    int GetBasicReward() override { return 0; }
    int GetRoundEndReward() override { return 0; }
    int GetCommandPoints() override { return 0; }
    void HandleResourceValueChanged(int) override {}
    core::ResourceValueChangedHandler& OnResourceValueChanged() override { return changed; }
    std::string name;
    int value;
    core::ResourceValueChangedHandler changed;
};

/// One cost of a unit kind.
class CostStub : public base::Trackable, public core::IResourceCostHelper {
public:
    CostStub(std::string name, int value) : name(std::move(name)), value(value) {}
    std::string GetResourceName() override { return name; }
    // Compared with a resource's value by code that checks whether a team can pay; no method here
    // alters it.
    int GetValue() override { return value; }
    std::string name;
    int value;
};

/// The player input as the experience reads it: the team whose turn it serves.
template <class Base = base::Trackable>
class PlayerInputStub : public Base, public core::IPlayerInputHelper {
public:
    void Freeze() override {}
    void Unfreeze() override {}
    base::Ref<core::IUnitHelper> GetTouchedUnit() override { return nullptr; }
    base::Ref<core::IUnitHelper> GetActiveUnit() override { return nullptr; }
    // No method here sets the team, so a test assigns `activeTeam` directly and assigns it again
    // to hand over the turn.
    base::Ref<core::ITeamHelper> GetActiveTeam() override { return activeTeam; }
    void SetInputMode(core::PlayerInputModeId) override {}
    // A value-initialised id, whatever `SetInputMode` was given, so a mode switch cannot be
    // observed here.
    core::PlayerInputModeId GetActiveInputModeId() override { return core::PlayerInputModeId{}; }
    base::Ref<core::IInputModeHelper> GetPlayerInputMode(core::PlayerInputModeId) override { return nullptr; }
    void HandleInputBegin() override {}
    void HandleInputEnd() override {}
    void HandlePlayerInputChanged(core::PlayerInputModeId) override {}
    void CancelInputMode(base::Ref<core::IUnitHelper>) override {}
    void UpdateInputMode(base::Ref<core::IUnitHelper>) override {}
    void ConfirmInputMode(base::Ref<core::IUnitHelper>) override {}
    // Cancelling and confirming raise nothing; a test raises `cancelled` or another event member
    // to play the player's input.
    void HandleCancelInput() override {}
    void HandleConfirmInput() override {}
    void ShowPlayerInputView(base::Ref<core::IUnitHelper>) override {}
    void HidePlayerInputView() override {}
    core::PlayerSelectedUnitEventHandler& OnPlayerSelectedUnit() override { return selected; }
    core::PlayerSelectedTeamUnitEventHandler& OnPlayerSelectedTeamUnit() override { return selectedTeam; }
    core::PlayerInputChangedEventHandler& OnPlayerInputChanged() override { return changed; }
    core::PlayerInputChangedEventHandler& OnPlayerInputCancel() override { return cancelled; }
    core::PlayerInputBeginEventHandler& OnPlayerInputBegin() override { return began; }
    core::PlayerInputEndEventHandler& OnPlayerInputEnd() override { return ended; }

    base::Ref<core::ITeamHelper> activeTeam;
    core::PlayerSelectedUnitEventHandler selected;
    core::PlayerSelectedTeamUnitEventHandler selectedTeam;
    // Two separate events of one type: raising `cancelled` does not reach the subscribers of
    // `changed`.
    core::PlayerInputChangedEventHandler changed, cancelled;
    core::PlayerInputBeginEventHandler began;
    core::PlayerInputEndEventHandler ended;
};

}  // namespace profile_fakes
