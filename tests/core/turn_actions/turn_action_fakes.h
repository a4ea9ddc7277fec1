/*
 * Provides the units, targets, camera and turn double that the turn action tests plug into the
 * controllers. A fake unit bundles its move, combat, command and destruct parts, and the
 * journalling doubles hold a reference to the same journal, so entries from different objects keep
 * the order in which the calls were made. Steps that take time store their callback in a public
 * field and return at once. The test then calls that field to finish the step, or flips a public
 * flag to change what a double answers.
 */
#pragma once
/// Recording doubles for the turn actions' tests: every call that matters writes one
/// entry to a shared journal, and the callbacks a step hands out are kept so that the
/// test decides when the step finishes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_camera_helper.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/unit/unit_rank.h"
#include "support/battle_fakes.h"

namespace turn_action_fakes {

namespace core = varnholt::kestrane::core;
namespace camera = varnholt::core;

// Must outlive the doubles that write to it, since they keep only a reference.
struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& entry) { entries.push_back(entry); }
    // Joins the entries with a comma and a space, so "complete" followed by "end" reads "complete,
    // end". A journal without entries gives an empty string, which is how a test shows that
    // nothing happened.
    std::string Text() const {
        std::string text;
        for (const auto& e : entries)
            text += (text.empty() ? "" : ", ") + e;
        return text;
    }
};

// The two entries written here frame an action: "complete" when the turn is committed, "end" when
// it is over.
class FakeTeamTurnAction : public base::Trackable, public core::ITeamTurnActionHelper {
public:
    explicit FakeTeamTurnAction(Journal& j) : journal(j) {}
    void CompleteTurn() override { journal.Add("complete"); }
    void EndTurn() override { journal.Add("end"); }
    void HandleAllTeamUnitsDestroyed() override {}
    Journal& journal;
};

class FakeMove : public base::Trackable, public core::IUnitMoveHelper {
public:
    explicit FakeMove(Journal& j) : journal(j) {}
    float GetRange() override { return 0; }
    std::optional<float> GetPathLength(const core::Vector3&) override { return std::nullopt; }
    float GetPathLength(const core::Vector3&, const core::Vector3&) override { return 0; }
    // The furthest point is the start itself, so nothing that asks this double gets a destination
    // it could walk to.
    core::Vector3 GetFurthesWalkablePoint(const core::Vector3& from, const core::Vector3&, float) override {
        return from;
    }
    core::Vector3 GetFurthesWalkablePoint(const core::Vector3& from, const core::Vector3&) override {
        return from;
    }
    core::Vector3 GetUnitPositionOnMap(const core::Vector3& xyz) override { return xyz; }
    float GetMoveSpeed() override { return 1; }
    void SetMoveSpeed(float) override {}
    void InitMove(const core::Vector3& to) override {
        // Writes only x, cut to a whole number: {5, 0, 2} becomes "init 5", and 5.9 would read the
        // same. Tests should therefore pick targets that differ in whole units of x.
        journal.Add("init " + std::to_string(static_cast<int>(to[0])));
    }
    void EnableAutoNavigate() override {}
    void UpdateMove(const core::Vector3&) override {}
    // Does not move anything. The unit counts as arrived when the test calls arrive; a second
    // start before that would replace the first callback.
    void HandleStartAutoNavigate(std::function<void()> done) override {
        journal.Add("navigate");
        arrive = std::move(done);
    }
    // The Handle calls raise no event, so subscribers to the handlers below hear nothing unless a
    // test raises one itself.
    void HandleMoveBegin() override {}
    void HandleMoveComplete() override {}
    void HandleMoveRangeChanged() override {}
    core::MoveOrderEventHandler& OnRangeChanged() override { return range; }
    core::MoveOrderEventHandler& OnMoveInitiated() override { return initiated; }
    core::MoveOrderEventHandler& OnMoveComplete() override { return complete; }
    Journal& journal;
    std::function<void()> arrive;
    // Handed out by reference above, so a subscription made through the interface lands in these
    // members.
    core::MoveOrderEventHandler range, initiated, complete;
};

// Health here is a switch, not an amount: damage and healing are ignored, and the depleted flag
// sets both the health value and HealthDepleted, so the two cannot disagree.
class FakeDestruct : public base::Trackable, public core::IUnitDestructHelper {
public:
    int GetInstanceId() override { return 0; }
    float GetHealth() override { return depleted ? 0.0f : 1.0f; }
    float GetResistivity() override { return 0; }
    void ApplyDamage(float) override {}
    void AddHealth(float) override {}
    void ResetHealth() override {}
    bool HealthDepleted() override { return depleted; }
    void HandleHealthChanged(float, float) override {}
    void HandleDestroy() override {}
    void HandleDoDestruct() override {}
    core::Vector3 GetPosition() override { return {}; }
    core::HealthChangedEventHandler& OnHealthChanged() override { return health; }
    core::DestructEventHandler& OnDestruct() override { return destruct; }
    // Set by a test to make a unit that still exists but has no health left. This differs from an
    // invalid unit, which the controllers skip altogether.
    bool depleted = false;
    core::HealthChangedEventHandler health;
    core::DestructEventHandler destruct;
};

/// A unit's combat part: journals targets, face-offs, attacks (with their delay) and resets.
class FakeCombat : public base::Trackable, public core::IUnitCombatHelper {
public:
    FakeCombat(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    base::Ref<core::ITargetableHelper> GetCurrentTarget() override { return target; }
    core::Vector3 GetTargetPosition() override { return {}; }
    // Setting and clearing share this method: unit A given a target writes "A aims", and given an
    // empty reference writes "A untargeted". The target is stored first, so GetCurrentTarget
    // already agrees with the entry.
    void SetTarget(base::Ref<core::ITargetableHelper> t) override {
        target = t;
        journal.Add(name + (t ? " aims" : " untargeted"));
    }
    base::Ref<core::IProjectileHelper> GetProjectile() override { return nullptr; }
    int GetShotsPerRound() override { return 1; }
    int GetMaxRounds() override { return 1; }
    float GetBonusRange() override { return 0; }
    base::Ref<core::IProjectileHelper> EmitProjectile(base::Ref<core::ITargetableHelper>) override {
        return nullptr;
    }
    // No view point is supplied, and the position and rotation below ignore their argument, so the
    // view works without one.
    base::Ref<core::ICombatViewPoint> GetCombatViewPoint() override { return nullptr; }
    // Fixed values; the camera double journals the 7 as "fly to 7".
    core::Vector3 GetCombatViewPosition(base::Ref<core::ICombatViewPoint>) override { return {7, 8, 9}; }
    std::array<float, 4> GetCombatViewRotation(base::Ref<core::ICombatViewPoint>) override {
        return {0, 0, 0, 1};
    }
    base::Ref<core::IAttackableHelper> GetAttackable() override { return nullptr; }
    base::Ref<core::IUnitCommandHelper> GetUnitCommandHelper() override { return nullptr; }
    base::Ref<core::IUnitDestructHelper> GetUnitDestructHelper() override { return nullptr; }
    // Writes "A reset", with the name first, which keeps it apart from the "reset A" that the
    // tests' combat action writes.
    void Reset() override { journal.Add(name + " reset"); }
    float GetDamage() override { return 1; }
    void SetDamage(float) override {}
    float GetRange() override { return 1; }
    float GetThreatRange() override { return 1; }
    float GetAccuracyModifier() override { return 1; }
    void HandleUnitDestroyed() override {}
    void HandleTargetDestroyed() override {}
    // Off by default, so an attack involves a camera flight only where a test turns it on.
    bool HasCombatView() override { return hasView; }
    // The flag is not recorded, so a test cannot tell from the journal which value was passed.
    void HandleStartFaceOff(std::function<void()> done, bool) override {
        journal.Add(name + " faces");
        faced = std::move(done);
    }
    void HandleStartAttack(base::Ref<core::ITargetableHelper>, float delay,
                           std::function<void()> done) override {
        // The delay is written in tenths and cut, not rounded: 0.5 gives "fires after 5" and 0.25
        // gives "fires after 2". This keeps float formatting out of the expected text.
        journal.Add(name + " fires after " + std::to_string(static_cast<int>(delay * 10)));
        fired = std::move(done);
    }
    void HandleUnitCombatEnded() override { journal.Add(name + " stands down"); }
    // Without a target the answer is false and nothing is called on the empty reference; otherwise
    // the target decides for itself.
    bool ValidateTarget() override { return target && target->Validate(); }
    core::UnitDestroyedEventHandler& OnUnitDestroyed() override { return unitDestroyed; }
    core::UnitDestroyedEventHandler& OnTargetDestroyed() override { return targetDestroyed; }
    core::UnitCombatEventHandler& OnCombatBegin() override { return combatBegin; }

    Journal& journal;
    std::string name;
    base::Ref<core::ITargetableHelper> target;
    bool hasView = false;
    // Empty until the matching Handle call has run; calling one earlier throws
    // std::bad_function_call.
    std::function<void()> faced, fired;
    core::UnitDestroyedEventHandler unitDestroyed, targetDestroyed;
    core::UnitCombatEventHandler combatBegin;
};

class FakeCommand : public base::Trackable, public core::IUnitCommandHelper {
public:
    FakeCommand(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    base::Ref<core::IUnitHelper> GetUnit() override { return nullptr; }
    core::UnitRank GetUnitRank() override { return core::UnitRank{}; }
    void SetUnitRank(core::UnitRank) override {}
    float GetCommandRange() override { return 1; }
    base::Ref<core::IUnitHelper> GetCommandUnit() override { return commandUnit; }
    // Not journalled; tests read commandUnit to see who leads the unit.
    void SetCommandUnit(base::Ref<core::IUnitHelper> unit) override { commandUnit = unit; }
    // The list passed in is ignored. Both versions take the squad from subUnits, so a test must
    // fill that field before the action starts.
    void InitSubUnits(const std::vector<base::Ref<core::IUnitHelper>>&) override { current = subUnits; }
    void InitSubUnits() override { current = subUnits; }
    std::optional<std::vector<base::Ref<core::IUnitHelper>>> GetCurrentSubUnits() override { return current; }
    std::vector<base::Ref<core::IUnitHelper>> GetSubUnits() override { return subUnits; }
    // Writes its entry even when no squad is current, which is why a defender without sub-units
    // still shows "D squad released".
    void CancelCurrentSubUnits() override {
        journal.Add(name + " squad released");
        current.reset();
    }
    Journal& journal;
    std::string name;
    std::vector<base::Ref<core::IUnitHelper>> subUnits;
    // No value means that no squad has been set up or that it was released. That is not the same
    // as an empty list, which a unit without sub-units has after InitSubUnits.
    std::optional<std::vector<base::Ref<core::IUnitHelper>>> current;
    base::Ref<core::IUnitHelper> commandUnit;
};

// The helpers are members and the getters return their addresses, so a part is reachable only
// while the unit lives. Tests go to the same members directly to call callbacks and set flags.
class FakeUnit : public battle_fakes::UnitStub<base::Trackable> {
public:
    // The combat and command parts get their own copy of the name for their entries. The unit's
    // name is a member of the base class, so it is assigned in the body and not in the initialiser
    // list.
    FakeUnit(Journal& j, const std::string& n) : move(j), combat(j, n), command(j, n) { name = n; }
    base::Ref<core::IUnitMoveHelper> GetMoveHelper() override { return &move; }
    base::Ref<core::IUnitCombatHelper> GetCombatHelper() override { return &combat; }
    base::Ref<core::IUnitCommandHelper> GetCommandHelper() override { return &command; }
    base::Ref<core::IUnitDestructHelper> GetDestructHelper() override { return &destruct; }
    FakeMove move;
    FakeCombat combat;
    FakeCommand command;
    FakeDestruct destruct;
};

/// Something to shoot at that is not a unit (a destructible obstacle).
class FakeTarget : public base::Trackable, public core::ITargetableHelper {
public:
    bool IsActive() override { return true; }
    float GetMoveSpeed() override { return 0; }
    core::Vector3 GetForward() override { return {0, 0, 1}; }
    // There is no health to reach through this target, and being no unit it cannot become a
    // counter-attacker.
    base::Ref<core::IDestructibleHelper> GetDestructibleHelper() override { return nullptr; }
    int GetInstanceId() override { return 1; }
    core::Vector3 GetTargetPointXYZ() override { return {}; }
    bool Validate() override { return true; }
};

// Only switching the input on and off is journalled; freezing leaves no trace.
class FakeInput : public base::Trackable, public core::IPlayerCameraInputHelper {
public:
    explicit FakeInput(Journal& j) : journal(j) {}
    void EnablePlayerInput() override { journal.Add("input on"); }
    void DisablePlayerInput() override { journal.Add("input off"); }
    void Freeze() override {}
    void Unfreeze() override {}
    Journal& journal;
};

// Owns the input double as well, so a controller left without a camera has no input to reach
// through it either, and no "input on" or "input off" appears.
class FakeCamera : public base::Trackable, public camera::ICameraHelper, public camera::ICameraFlyToHelper {
public:
    explicit FakeCamera(Journal& j) : journal(j), input(j) {}
    base::Ref<core::IPlayerCameraInputHelper> GetCameraInputHelper() override { return &input; }
    std::array<float, 3> GetPosition() override { return {}; }
    void Reset() override {}
    camera::CameraHelperEventHandler& OnResetComplete() override { return reset; }
    bool IsCombatMode() override { return false; }
    // Like the move double it writes only the whole part of x, adding " level" when roll is to be
    // prevented. The rotation is not recorded. The flight lasts until the test calls arrived.
    void StartFlyTo(const std::array<float, 3>& to, const std::array<float, 4>&,
                    std::function<void()> complete, bool antiRoll) override {
        journal.Add("fly to " + std::to_string(static_cast<int>(to[0])) + (antiRoll ? " level" : ""));
        arrived = std::move(complete);
    }
    // The way back has a callback of its own, so a test can stop between arriving and returning.
    void EndFlyTo(std::function<void()> complete) override {
        journal.Add("fly back");
        back = std::move(complete);
    }
    // Cut to a whole number, so 55.0 reads "fov 55". The change is recorded at once and has no
    // callback to wait for.
    void LerpToFOV(float fov) override { journal.Add("fov " + std::to_string(static_cast<int>(fov))); }
    // These events are never raised here. A controller that waited for them instead of for the
    // callbacks it passed in would stall in these tests.
    camera::CameraFlyToEventHandler& OnFlyToStart() override { return flyStart; }
    camera::CameraFlyToEventHandler& OnFlyToComplete() override { return flyComplete; }
    camera::CameraFlyToEventHandler& OnFlyBackComplete() override { return flyBack; }
    camera::CameraFlyToEventHandler& OnFlyBackStart() override { return flyBackStart; }
    Journal& journal;
    FakeInput input;
    std::function<void()> arrived, back;
    camera::CameraHelperEventHandler reset;
    camera::CameraFlyToEventHandler flyStart, flyComplete, flyBack, flyBackStart;
};

}  // namespace turn_action_fakes
