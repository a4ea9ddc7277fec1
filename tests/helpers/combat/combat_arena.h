/*
 * Registers a scripted projectile as a stage component and adds the JSON templates that name it,
 * so combat code can spawn it by template id. BuildCombatArena has to run on a stage before
 * gunners are made there, because it supplies both their template and the projectile it refers to.
 * From then on Launch arms a projectile, Update counts it down and passes the damage to the
 * target's UnitCombatHelper, and Destroy parks it for reuse or removes it from the stage or the
 * network.
 */
#pragma once
/// Units that fight, for the combat components' tests: the unit test arena with a
/// turn controller, a "Gunner" template (health, weapon, rank, a view with a combat
/// view point, an attack point) and its networked twin, and a stand-in projectile that
/// flies a fixed number of frames and then hits its target with its attacker's damage.
/// "projectiles/Pooled" is kept alive (pooled), "projectiles/Shell" is not.

#include <string>

#include "core/combat/i_projectile_launch_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "helpers/combat/unit_combat_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_arena.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"

namespace varnholt::kestrane::core::testing_support {

class TestProjectile : public ::stage::Component, public IProjectileHelper, public IProjectileLaunchHelper {
public:
    static void Describe(::stage::Schema<TestProjectile>& schema) {
        // Templates set these by name: Pooled turns keepAlive on, and flightFrames stays at its
        // default of 10 in the templates below.
        schema.Field("keepAlive", &TestProjectile::keepAlive)
            .Field("flightFrames", &TestProjectile::flightFrames);
    }
    // Resets the attacker, target and countdown together, so a pooled projectile can be launched
    // again. It does not activate the object: one that Destroy has parked must be switched on by
    // the caller. The source unit must exist, since its muzzle position is read here.
    void Launch(base::Ref<IUnitHelper> sourceUnit, base::Ref<ITargetableHelper> targetable) override {
        attacker = sourceUnit;
        target = targetable;
        framesLeft = flightFrames;
        GetTransform().SetPosition(::stage::ToVec3(sourceUnit->GetProjectileOrigin()));
    }
    bool KeepAlive() override { return keepAlive; }
    void Update() override {
        // The target is tested first, so a projectile without one neither counts down nor hits.
        // With flightFrames 10, nine updates return here with 9 down to 1 left, and the tenth
        // reaches 0 and hits.
        if (!target || --framesLeft > 0)
            return;
        // A target that is not a UnitHelper, such as a crate, takes no damage here, but the
        // projectile still ends its flight. If the attacker is gone by now, the hit counts for 0.
        if (auto* unit = dynamic_cast<stage_helpers::UnitHelper*>(target.Get()))
            if (auto* combat = unit->GetComponent<stage_helpers::UnitCombatHelper>())
                combat->ApplyDamage(attacker, attacker ? attacker->GetCombatHelper()->GetDamage() : 0);
        Destroy();
    }
    base::Ref<ITargetableHelper> GetTarget() override { return target; }
    base::Ref<IUnitHelper> GetAttacker() override { return attacker; }
    float GetMoveDistance() override { return 0; }
    Vector3 GetDirection() override { return {0, 0, 1}; }
    Vector3 GetPosition() override { return ::stage::ToArray(GetTransform().Position()); }
    void SetPosition(const Vector3& xyz) override { GetTransform().SetPosition(::stage::ToVec3(xyz)); }
    float GetAOERadius() override { return 0; }
    void SetInitialVelocity(const Vector3&, float) override {}
    void ApplyTorque(const Vector3&) override {}
    // Clearing the target first stops Update from hitting twice. keepAlive is tested before the
    // NetworkView, so a networked pooled projectile is switched off for reuse and not destroyed
    // over the network.
    void Destroy() override {
        target = nullptr;
        if (keepAlive)
            Owner().SetActive(false);
        else if (GetComponent<services::NetworkView>())
            GetStage().Get<services::Network>().Destroy(Owner());
        else
            GetStage().Destroy(Owner());
    }
    bool IsActive() override { return Owner().ActiveInHierarchy() && !Owner().IsBeingDestroyed(); }
    float GetImpactDamage() override { return 0; }
    void ClearTarget() override { target = nullptr; }
    base::Ref<IImpactEffectHelper> GetImpactEffect(ImpactMaterialId) override { return nullptr; }

    bool keepAlive = false;
    int flightFrames = 10;
    int framesLeft = 0;
    base::Ref<IUnitHelper> attacker;
    base::Ref<ITargetableHelper> target;
};

// An inline variable has one definition however many test files include this header, so a test
// program registers the type once. The string is the "type" the templates below use.
inline const bool testProjectileRegistered = ::stage::RegisterComponent<TestProjectile>("TestProjectile");

/// The arena, a turn controller, and the gunner and projectile templates.
inline void BuildCombatArena(::stage::Stage& stage) {
    BuildArena(stage);
    stage.CreateObject("Turn Controller").AddComponent<stage_helpers::TurnControllerHelper>();
    auto& content = stage.GetContent();
    content.AddText("templates/projectiles/Pooled.json", R"({"object": {"name": "Pooled", "components": [
        {"type": "TestProjectile", "fields": {"keepAlive": true}}]}})");
    content.AddText("templates/projectiles/Network Pooled.json", R"({"extends": "projectiles/Pooled",
        "object": {"name": "Network Pooled", "components": [{"type": "NetworkView"}]}})");
    content.AddText("templates/projectiles/Shell.json", R"({"object": {"name": "Shell", "components": [
        {"type": "TestProjectile"}]}})");
    content.AddText("templates/projectiles/Network Shell.json", R"({"extends": "projectiles/Shell",
        "object": {"name": "Network Shell", "components": [{"type": "NetworkView"}]}})");
    // One attack is 3 rounds of 2 shots, so 6 projectiles. A base damage of 10 against a
    // resistivity of 0.2 takes 8 health a hit, and the tests' shot and health totals rest on these
    // numbers.
    content.AddText("templates/units/Gunner.json", R"({"object": {"name": "Gunner", "components": [
        {"type": "UnitHelper", "fields": {"unitName": "Gunner", "unitType": 0, "attackPoint": "Attack Point",
                                          "projectileOrigin": "View/Muzzle"}},
        {"type": "UnitDestructHelper", "fields": {"resistivity": 0.2}},
        {"type": "UnitCombatHelper", "fields": {"projectileTemplate": "projectiles/Pooled", "rounds": 3,
            "shotsPerRoound": 2, "shotDelay": 0.15, "roundsDelay": 1.25, "attackRange": 20, "baseDamage": 10}},
        {"type": "UnitCommandHelper"}],
      "children": [{"name": "View", "components": [{"type": "TestUnitView"}], "children": [
                      {"name": "Muzzle", "position": [0, 1, 0.5], "components": [{"type": "ProjectileOrigin"}]},
                      {"name": "Camera", "position": [0, -3, -4], "components": [{"type": "CombatViewPoint"}]}]},
                   {"name": "Health", "position": [0, 2, 0], "components": [{"type": "HealthViewHelper"}]},
                   {"name": "Attack Point", "position": [0, 1.2, 0], "components": [{"type": "ProjectileTarget"}]}]}})");
    // Inherits the weapon, health and child objects, including the "projectiles/Pooled" template
    // id, and adds the NetworkView that gives the unit an id shared by the clients.
    content.AddText("templates/units/Network Gunner.json", R"({"extends": "units/Gunner", "object": {
        "name": "Network Gunner", "components": [{"type": "NetworkView"}]}})");
}

}  // namespace varnholt::kestrane::core::testing_support
