// Projectiles from the shipped templates, flying on the stage's real physics: swept
// hits, the ground, fuses and blasts.

#include <gtest/gtest.h>

#include <cmath>

#include "core/projectiles/projectile_fakes.h"
#include "helpers/effects/impact_effect_collection.h"
#include "helpers/projectiles/projectile_kinds.h"
#include "stage/audio/audio.h"
#include "stage/audio/audio_clip.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/physics/rigidbody.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using testing::NiceMock;
using testing::Return;

/// A unit on the stage: its collider is a child box, it aims at its centre and it
/// records the damage it takes.
class FlightUnit : public battle_fakes::UnitStub<stage::Component> {
public:
    static void Describe(stage::Schema<FlightUnit>&) {}
    core::Vector3 GetPosition() override {
        const auto p = GetTransform().Position();
        return {p.x, p.y, p.z};
    }
    // The body box is 1 high and stands on the unit's position, so its centre is 0.5 up.
    core::Vector3 GetTargetPointXYZ() override {
        const auto p = GetTransform().Position();
        return {p.x, p.y + 0.5f, p.z};
    }
    // Shots start 0.8 ahead along z, outside the unit's own box, which reaches 0.3 from its
    // centre. The offset ignores rotation, so the tests place their targets toward positive z.
    core::Vector3 GetProjectileOrigin() override {
        const auto p = GetTransform().Position();
        return {p.x, p.y + 0.5f, p.z + 0.8f};
    }
    int GetInstanceId() override { return id; }
    base::Ref<core::IUnitCombatHelper> GetCombatHelper() override { return combat; }
    // Keeps each hit as its own entry, so a test can tell one hit from two. The attacker is
    // ignored.
    void ApplyCombatDamage(base::Ref<core::IUnitHelper>, float amount) override { taken.push_back(amount); }
    void TryApplyExplosionForce(float, const core::Vector3&, float, float) override { ++thrown; }

    int id = 0;
    // A range of 30 unless a test lowers it, which the tests here do before firing.
    projectile_fakes::RangeOnlyCombat combat{30};
    std::vector<float> taken;
    int thrown = 0;
};

const bool registered = stage::RegisterComponent<FlightUnit>("FlightUnit");

// A stage with the shipped content, a flat ground and helpers to place units and fire at them.
// Time passes only through Frames, so a test decides how much of a flight it sees.
class ProjectileFlight : public testing::Test {
protected:
    ProjectileFlight() {
        stage.GetContent().SetRoot(std::string(KESTRANE_SOURCE_DIR) + "/content");
        // Named before the ground, the units and the templates are made, since LayerIndex looks
        // these names up.
        for (const char* layer : {"Unit", "Map", "Platform", "Obstacle"})
            stage.DefineLayer(layer);
        stage::Object& ground = stage.CreateObject("Ground");
        ground.SetLayer(stage.LayerIndex("Map"));
        // The box is 1 high, so its centre at -0.5 puts the ground's surface at height 0.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<stage::BoxCollider>().SetSize({200, 1, 200});
        // The sounds are baked from their recipes at build time; a tenth of a second of
        // silence stands in for the explosions' and impacts' sounds.
        for (const char* clip : {"grenade", "impact"})
            stage.Get<stage::Audio>().AddClip(
                clip, stage::AudioClip(clip, 22050, 1, std::vector<std::int16_t>(2205)));
    }

    // Builds a unit whose position is at its feet and whose collider sits on a child, so a hit on
    // the body has to be traced up to the parent to find the unit.
    FlightUnit& Unit(const std::string& name, stage::Vec3 at, int id) {
        stage::Object& object = stage.CreateObject(name);
        object.SetLayer(stage.LayerIndex("Unit"));
        object.GetTransform().SetPosition(at);
        auto& unit = object.AddComponent<FlightUnit>();
        unit.id = id;
        stage::Object& body = stage.CreateObject(name + " Body", object);
        // Layer is set on the child too, because the collider that a sweep meets is on the child.
        body.SetLayer(stage.LayerIndex("Unit"));
        body.GetTransform().SetLocalPosition({0, 0.5f, 0});
        body.AddComponent<stage::BoxCollider>().SetSize({0.6f, 1, 0.6f});
        return unit;
    }

    // Instantiates a shipped template and launches it from one unit at another. The reference dies
    // with the projectile, so tests that wait for its end hold a Ref to the owner object.
    template <class T>
    T& Fire(const std::string& templateName, FlightUnit& from, FlightUnit& at) {
        stage::Object& object = stage.Instantiate(templateName);
        auto* projectile = object.GetComponent<T>();
        // A fatal assert can't be used in a function that returns a value, so this one only
        // records the failure.
        EXPECT_NE(projectile, nullptr);
        helpers::ProjectileHelper::Init(*projectile, from, at);
        return *projectile;
    }

    // Sixty frames make one second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            stage.Tick(1 / 60.f);
    }

    stage::Stage stage;
};

TEST_F(ProjectileFlight, ABulletSweepsIntoItsTargetAndDealsItsDamageOnce) {
    auto& shooter = Unit("Shooter", {0, 0, 0}, 1);
    auto& target = Unit("Target", {0, 0, 12}, 2);
    auto& bullet = Fire<helpers::BulletProjectileHelper>("projectiles/Bullet", shooter, target);
    base::Ref<stage::Object> object = bullet.Owner();
    // The target's box begins 10.9 units from the muzzle. At 40 units a second that takes about
    // 0.27 seconds, so after two frames the bullet is still in flight, and the 60 frames below are
    // more than enough.
    Frames(2);
    ASSERT_TRUE(object);
    EXPECT_GT(bullet.GetLaunchVelocity()[2], 39);  // 40 units a second toward the target
    Frames(60);
    EXPECT_FALSE(object);  // ended at the hit
    ASSERT_EQ(target.taken.size(), 1u);
    // The target is 12 units away from a shooter with range 30, about 40 percent, so no falloff
    // applies.
    EXPECT_FLOAT_EQ(target.taken[0], 20);  // within 57 percent of the range: the full damage
    EXPECT_TRUE(shooter.taken.empty());
}

TEST_F(ProjectileFlight, ABulletWhoseShooterFallsFliesOnAndStillHits) {
    auto& shooter = Unit("Shooter", {0, 0, 0}, 1);
    auto& target = Unit("Target", {0, 0, 12}, 2);
    Fire<helpers::BulletProjectileHelper>("projectiles/Bullet", shooter, target);
    Frames(2);
    // The shooter reference is invalid after this. The bullet, two frames into its flight, has to
    // finish and deal its damage without it.
    stage.Destroy(shooter.Owner());
    Frames(60);
    ASSERT_EQ(target.taken.size(), 1u);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);  // a shooter lost in mid-flight is no fault
}

TEST_F(ProjectileFlight, ABulletFliesOnThroughTheGroundAndEndsAtTheRange) {
    auto& shooter = Unit("Shooter", {0, 2, 0}, 1);
    auto& target = Unit("Target", {0, -3, 12}, 2);  // below the ground: the shot goes into it
    // The shot runs from height 2.5 down to -2.5 over about 12.3 units and meets the ground
    // halfway, some 6.1 out. A range of 8 therefore ends it after the ground and before the
    // target.
    shooter.combat.range = 8;
    auto& bullet = Fire<helpers::BulletProjectileHelper>("projectiles/Bullet", shooter, target);
    base::Ref<stage::Object> object = bullet.Owner();
    // The body is stopped by the ground but the sweep ignores "Map": the range ends it.
    Frames(90);
    EXPECT_FALSE(object);
    EXPECT_TRUE(target.taken.empty());
}

TEST_F(ProjectileFlight, AGrenadeLandsNearItsTargetAndBurstsWhenItsFuseRunsOut) {
    auto& thrower = Unit("Thrower", {0, 0, 0}, 1);
    auto& target = Unit("Target", {0, 0, 10}, 2);
    auto& bystander = Unit("Bystander", {30, 0, 30}, 3);
    // NiceMock keeps calls without an expectation quiet; GetUnitsAll gives the blast the units it
    // may hurt.
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    ON_CALL(teams, GetUnitsAll())
        .WillByDefault(Return(std::vector<base::Ref<core::IUnitHelper>>{thrower, target, bystander}));
    auto& grenade = Fire<helpers::GrenadeProjectileHelper>("projectiles/Grenade", thrower, target);
    // Set after the launch, which is early enough because the blast comes at the end of the fuse.
    grenade.GetDamageController().SetTeamsHelper(teams);
    base::Ref<stage::Object> object = grenade.Owner();
    float highest = 0;
    // 140 frames are 2.33 seconds, just short of the fuse, so the grenade has to be alive in each
    // of them. The 20 frames further down bring the total to 2.67 seconds, past the fuse.
    for (int frame = 0; frame < 140; ++frame) {  // the fuse is 2.5 s
        Frames(1);
        ASSERT_TRUE(object) << frame;
        highest = std::max(highest, grenade.GetPosition()[1]);
    }
    EXPECT_GT(highest, 1.5f);  // a lob, not a throw along the ground
    const auto landed = grenade.GetPosition();
    EXPECT_NEAR(landed[2], 10, 3);  // it may bounce back off the target a little
    EXPECT_LT(landed[1], 0.5f);     // resting on the ground, not through it
    Frames(20);
    EXPECT_FALSE(object);
    ASSERT_EQ(target.taken.size(), 1u);
    EXPECT_GT(target.taken[0], 0);
    EXPECT_EQ(target.thrown, 1);
    // About 36 units from the target, far outside the blast although it is in the list of units.
    EXPECT_TRUE(bystander.taken.empty());
}

TEST_F(ProjectileFlight, AGrenadeSkipsOnOpenGroundAndStillBurstsAtItsFuse) {
    auto& thrower = Unit("Thrower", {0, 0, 0}, 1);
    auto& target = Unit("Target", {0, 0, 10}, 2);
    // With its body inactive the target is still a point to aim at but no longer something to
    // bounce off.
    stage.Find("Target/Target Body")->SetActive(false);  // nothing stands in the grenade's way
    auto& grenade = Fire<helpers::GrenadeProjectileHelper>("projectiles/Grenade", thrower, target);
    base::Ref<stage::Object> object = grenade.Owner();
    const float radius = 0.125f;  // the template's sphere, scaled
    int hops = 0;                 // times it left the ground again after coming down
    bool down = false;
    float highestHop = 0;
    int frames = 0;
    core::Vector3 last{};
    for (; frames < 200 && object; ++frames) {
        // Read before the tick, since the tick may destroy the grenade. After the loop it holds
        // the last position seen alive.
        last = grenade.GetPosition();
        const float y = last[1] - radius;
        // Two thresholds keep small jitters from counting as hops: the grenade is down below 0.02
        // and has left the ground again only above 0.1. The first lob doesn't count, because it
        // hasn't been down yet.
        if (!down && y < 0.02f) {
            down = true;
        } else if (down && y > 0.1f) {
            down = false;
            ++hops;
        }
        // Starts with the first hop, so the height of the lob itself is left out.
        if (hops > 0)
            highestHop = std::max(highestHop, y);
        Frames(1);
    }
    EXPECT_GE(hops, 1) << "it skips, not only rolls";
    EXPECT_LT(highestHop, 1.0f) << "a skip, not a second lob";
    EXPECT_FALSE(object);
    // The loop ends when the object is gone, so the frame count is its lifetime: 150 frames are
    // 2.5 seconds, with three frames of slack either way.
    EXPECT_NEAR(frames / 60.f, 2.5f, 0.05f) << "ended by its fuse, not its flight time";
    // It skids on past where it came down, but grips the ground: without a body in its
    // way it would otherwise roll on for more than ten units.
    EXPECT_NEAR(last[2], 10, 6);
}

TEST_F(ProjectileFlight, ARocketBurstsAtTheGroundItsSweepMeets) {
    auto& shooter = Unit("Shooter", {0, 3, 0}, 1);
    // The straight line from the muzzle at height 3.5 to the buried aim point at -1.5 crosses the
    // ground near z 7.2, which is where the unit "Near" stands.
    auto& target = Unit("Target", {0, -2, 10}, 2);
    auto& near = Unit("Near", {0, 0, 7}, 3);
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    ON_CALL(teams, GetUnitsAll())
        .WillByDefault(Return(std::vector<base::Ref<core::IUnitHelper>>{shooter, target, near}));
    auto& rocket = Fire<helpers::RocketProjectileHelper>("projectiles/Rocket", shooter, target);
    rocket.GetDamageController().SetTeamsHelper(teams);
    base::Ref<stage::Object> object = rocket.Owner();
    core::Vector3 last{};
    // Bounded at two seconds, so a rocket that doesn't burst fails the check below.
    for (int frame = 0; frame < 120 && object; ++frame) {
        last = rocket.GetPosition();
        Frames(1);
    }
    EXPECT_FALSE(object);
    EXPECT_NEAR(last[1], 0.3f, 0.8f);  // it went off at the ground, short of the buried target
    EXPECT_LT(last[2], 9);
    EXPECT_EQ(near.taken.size(), 1u);
    EXPECT_EQ(near.thrown, 1);
    // Its explosion is left behind at the ground and goes once its bang has played.
    stage::Object* explosion = stage.Find("Explosion");
    ASSERT_NE(explosion, nullptr);
    EXPECT_TRUE(explosion->ActiveInHierarchy());
    EXPECT_NEAR(explosion->GetTransform().Position().z, last[2], 1.5f);
    // Held before the frames run, so that the explosion's removal can be seen.
    base::Ref<stage::Object> left = *explosion;
    // Half a second, well past the tenth of a second of silence that the fixture supplies as the
    // sound.
    Frames(30);
    EXPECT_FALSE(left);
}

TEST_F(ProjectileFlight, ShippedBulletsAndRocketsCarryOneImpactEffectPerSurface) {
    for (const char* name : {"projectiles/Bullet", "projectiles/Rocket"}) {
        SCOPED_TRACE(name);
        auto* projectile = stage.Instantiate(name).GetComponent<helpers::ProjectileHelper>();
        for (auto id : {core::ImpactMaterialId::Dirt, core::ImpactMaterialId::Concrete,
                        core::ImpactMaterialId::Wood, core::ImpactMaterialId::Metal}) {
            // The getter returns an interface; the cast reaches the component behind it, and it
            // gives null if there is no effect for the surface.
            auto* effect = dynamic_cast<helpers::ImpactEffectHelper*>(projectile->GetImpactEffect(id).Get());
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->GetImpactMaterialId(), id);
            // An effect waits inactive on its projectile until it is needed.
            EXPECT_FALSE(effect->Owner().ActiveSelf());
            EXPECT_FALSE(effect->ParticleTemplate().empty());
        }
        EXPECT_EQ(projectile->GetImpactEffect(core::ImpactMaterialId::Unknown).Get(), nullptr);
    }
}

}  // namespace

#include "core/destruction/i_destructible_helper.h"
#include "helpers/effects/aoe_effect_helper.h"

namespace {

TEST_F(ProjectileFlight, AnAntiAircraftShellLeadsItsTargetAndBurstsOnItsFuseInMidAir) {
    auto& gun = Unit("Gun", {0, 0, 0}, 1);
    auto& plane = Unit("Plane", {0, 59.5f, 30}, 2);  // aim point 30 ahead: (0, 60, 60)
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    ON_CALL(teams, GetUnitsAll())
        .WillByDefault(Return(std::vector<base::Ref<core::IUnitHelper>>{gun, plane}));
    auto& shell = Fire<helpers::AntiAircraftProjectile>("projectiles/AntiAircraftShell", gun, plane);
    shell.GetDamageController().SetTeamsHelper(teams);
    // The muzzle is at (0, 0.5, 0.8), so the aim point is 59.5 up and 59.2 along, about 83.9 away.
    const float distance = std::hypot(59.5f, 60.f - 0.8f);
    const float fuse = shell.GetFuse();
    // At 50 units a second that distance takes about 1.68 seconds. The fuse may differ by a fifth
    // either way, so it lies between about 1.34 and 2.01 seconds; the small extra allows for
    // rounding.
    EXPECT_GE(fuse, 0.8f * distance / 50 - 1e-3f);
    EXPECT_LE(fuse, 1.2f * distance / 50 + 1e-3f);
    base::Ref<stage::Object> object = shell.Owner();
    core::Vector3 last{};
    int frames = 0;
    // 200 frames are 3.3 seconds, longer than the longest fuse.
    for (; frames < 200 && object; ++frames) {
        last = shell.GetPosition();
        Frames(1);
    }
    EXPECT_FALSE(object);
    EXPECT_NEAR(frames / 60.f, fuse, 0.05f);  // ended by its fuse, not its flight time
    // Even the shortest fuse lets the shell cover four fifths of the straight line, about 48 up,
    // so 30 leaves room for some drop.
    EXPECT_GT(last[1], 30);                   // high in the air
}

// A plain health counter for the burn to act on. It takes half of the damage given, in line with
// its resistivity, and lets health fall below 0 without a clamp.
class Crate : public stage::Component, public core::IDestructibleHelper {
public:
    static void Describe(stage::Schema<Crate>&) {}
    int GetInstanceId() override { return 9; }
    float GetHealth() override { return health; }
    float GetResistivity() override { return 0.5f; }
    void ApplyDamage(float damage) override { health -= damage * 0.5f; }
    void AddHealth(float delta) override { health += delta; }
    void ResetHealth() override { health = 100; }
    bool HealthDepleted() override { return health <= 0; }
    void HandleHealthChanged(float, float) override {}
    void HandleDestroy() override {}
    void HandleDoDestruct() override {}
    core::Vector3 GetPosition() override { return {}; }
    core::HealthChangedEventHandler& OnHealthChanged() override { return changed; }
    core::DestructEventHandler& OnDestruct() override { return destruct; }
    float health = 100;
    core::HealthChangedEventHandler changed;
    core::DestructEventHandler destruct;
};

const bool registeredCrate = stage::RegisterComponent<Crate>("FlightCrate");

TEST_F(ProjectileFlight, ABurnDamagesItsHolderOnlyWhereItWasStarted) {
    stage::Object& burning = stage.Instantiate("projectiles/Burning");
    // Serves as the pattern for both burns below and is itself kept inactive.
    burning.SetActive(false);
    stage::Object& here = stage.CreateObject("Here");
    auto& local = here.AddComponent<Crate>();
    stage::Object& mirrored = stage.CreateObject("Mirrored");
    auto& copy = mirrored.AddComponent<Crate>();
    // The last argument says whether the burn was started here. With true it hurts its holder;
    // with false, as for the mirrored crate, it runs without dealing damage.
    base::Ref<stage::Object> effect = helpers::AoEEffectHelper::Create(burning, here, true)->Owner();
    helpers::AoEEffectHelper::Create(burning, mirrored, false);
    // 3.33 seconds, just longer than the burn lasts.
    Frames(200);
    EXPECT_FALSE(effect);  // gone after its three seconds
    // One hit takes 1.75 off the crate, which is 3.5 after halving. Three or four hits may fit
    // into the three seconds, so the loss lies between 5.25 and 7.
    EXPECT_GE(100 - local.health, 3 * 1.75f);
    EXPECT_LE(100 - local.health, 4 * 1.75f);
    EXPECT_FLOAT_EQ(copy.health, 100);
}

}  // namespace

#include "helpers/projectiles/flame_burst_helper.h"

namespace {

// "Ahead" is 5 units off, inside the range of 8. "Aside" is level with the muzzle, at a right
// angle to the shot, and "Far" is 9 units away.
TEST_F(ProjectileFlight, AFlameBurstSetsBurnsInItsConeOnlyAndDoesNotWidenWhenReused) {
    auto& flamer = Unit("Flamer", {0, 0, 0}, 1);
    flamer.combat.range = 8;
    auto& ahead = Unit("Ahead", {0, 0, 5}, 2);
    auto& aside = Unit("Aside", {5, 0, 0.8f}, 3);
    auto& far = Unit("Far", {0, 0, 9}, 4);
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    ON_CALL(teams, GetUnitsAll())
        .WillByDefault(Return(std::vector<base::Ref<core::IUnitHelper>>{flamer, ahead, aside, far}));
    float firstCone = 0;
    // The burst is instantiated twice from one template, so a cone changed in something the two
    // share would show up as a different angle in the second round.
    for (int use = 0; use < 2; ++use) {
        stage::Object& object = stage.Instantiate("projectiles/FlameBurst");
        auto& burst = *object.GetComponent<helpers::AoEProjectileHelper>();
        // Set before Init here, so the burst knows its units from the moment it starts.
        burst.GetDamageController().SetTeamsHelper(teams);
        helpers::ProjectileHelper::Init(burst, flamer, ahead);
        if (use == 0)
            firstCone = burst.Shape().coneAngle;
        // The first round compares the angle with itself; the second is the real check.
        EXPECT_FLOAT_EQ(burst.Shape().coneAngle, firstCone);
        base::Ref<stage::Object> alive = object;
        // The burst is still read after these 80 frames, so it has to outlive them. It is gone
        // after 205 frames in all, about 3.4 seconds.
        Frames(80);
        EXPECT_EQ(burst.BurnsStarted(), 1);  // "Ahead" only: "Aside" is outside the cone, "Far" out of range
        Frames(125);
        EXPECT_FALSE(alive);
    }
}

}  // namespace
