// Projectiles from the shipped templates, flying on the stage's real physics: swept
// hits, the ground, fuses and blasts.

#include <gtest/gtest.h>

#include "core/projectiles/projectile_fakes.h"
#include "helpers/projectiles/projectile_kinds.h"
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
    core::Vector3 GetTargetPointXYZ() override {
        const auto p = GetTransform().Position();
        return {p.x, p.y + 0.5f, p.z};
    }
    core::Vector3 GetProjectileOrigin() override {
        const auto p = GetTransform().Position();
        return {p.x, p.y + 0.5f, p.z + 0.8f};
    }
    int GetInstanceId() override { return id; }
    base::Ref<core::IUnitCombatHelper> GetCombatHelper() override { return combat; }
    void ApplyCombatDamage(base::Ref<core::IUnitHelper>, float amount) override { taken.push_back(amount); }
    void TryApplyExplosionForce(float, const core::Vector3&, float, float) override { ++thrown; }

    int id = 0;
    projectile_fakes::RangeOnlyCombat combat{30};
    std::vector<float> taken;
    int thrown = 0;
};

const bool registered = stage::RegisterComponent<FlightUnit>("FlightUnit");

class ProjectileFlight : public testing::Test {
protected:
    ProjectileFlight() {
        stage.GetContent().SetRoot(std::string(KESTRANE_SOURCE_DIR) + "/content");
        for (const char* layer : {"Unit", "Map", "Platform", "Obstacle"})
            stage.DefineLayer(layer);
        stage::Object& ground = stage.CreateObject("Ground");
        ground.SetLayer(stage.LayerIndex("Map"));
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<stage::BoxCollider>().SetSize({200, 1, 200});
    }

    FlightUnit& Unit(const std::string& name, stage::Vec3 at, int id) {
        stage::Object& object = stage.CreateObject(name);
        object.SetLayer(stage.LayerIndex("Unit"));
        object.GetTransform().SetPosition(at);
        auto& unit = object.AddComponent<FlightUnit>();
        unit.id = id;
        stage::Object& body = stage.CreateObject(name + " Body", object);
        body.SetLayer(stage.LayerIndex("Unit"));
        body.GetTransform().SetLocalPosition({0, 0.5f, 0});
        body.AddComponent<stage::BoxCollider>().SetSize({0.6f, 1, 0.6f});
        return unit;
    }

    template <class T>
    T& Fire(const std::string& templateName, FlightUnit& from, FlightUnit& at) {
        stage::Object& object = stage.Instantiate(templateName);
        auto* projectile = object.GetComponent<T>();
        EXPECT_NE(projectile, nullptr);
        helpers::ProjectileHelper::Init(*projectile, from, at);
        return *projectile;
    }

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
    Frames(2);
    ASSERT_TRUE(object);
    EXPECT_GT(bullet.GetLaunchVelocity()[2], 39);  // 40 units a second toward the target
    Frames(60);
    EXPECT_FALSE(object);  // ended at the hit
    ASSERT_EQ(target.taken.size(), 1u);
    EXPECT_FLOAT_EQ(target.taken[0], 20);  // within 57 percent of the range: the full damage
    EXPECT_TRUE(shooter.taken.empty());
}

TEST_F(ProjectileFlight, ABulletFliesOnThroughTheGroundAndEndsAtTheRange) {
    auto& shooter = Unit("Shooter", {0, 2, 0}, 1);
    auto& target = Unit("Target", {0, -3, 12}, 2);  // below the ground: the shot goes into it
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
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    ON_CALL(teams, GetUnitsAll())
        .WillByDefault(Return(std::vector<base::Ref<core::IUnitHelper>>{thrower, target, bystander}));
    auto& grenade = Fire<helpers::GrenadeProjectileHelper>("projectiles/Grenade", thrower, target);
    grenade.GetDamageController().SetTeamsHelper(teams);
    base::Ref<stage::Object> object = grenade.Owner();
    float highest = 0;
    for (int frame = 0; frame < 140; ++frame) {  // the fuse is 2.5 s
        Frames(1);
        ASSERT_TRUE(object) << frame;
        highest = std::max(highest, grenade.GetPosition()[1]);
    }
    EXPECT_GT(highest, 1.5f);  // a lob, not a throw along the ground
    const auto landed = grenade.GetPosition();
    EXPECT_NEAR(landed[2], 10, 2.5f);
    EXPECT_LT(landed[1], 0.5f);  // resting on the ground, not through it
    Frames(20);
    EXPECT_FALSE(object);
    ASSERT_EQ(target.taken.size(), 1u);
    EXPECT_GT(target.taken[0], 0);
    EXPECT_EQ(target.thrown, 1);
    EXPECT_TRUE(bystander.taken.empty());
}

TEST_F(ProjectileFlight, ARocketBurstsAtTheGroundItsSweepMeets) {
    auto& shooter = Unit("Shooter", {0, 3, 0}, 1);
    auto& target = Unit("Target", {0, -2, 10}, 2);
    auto& near = Unit("Near", {0, 0, 7}, 3);
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    ON_CALL(teams, GetUnitsAll())
        .WillByDefault(Return(std::vector<base::Ref<core::IUnitHelper>>{shooter, target, near}));
    auto& rocket = Fire<helpers::RocketProjectileHelper>("projectiles/Rocket", shooter, target);
    rocket.GetDamageController().SetTeamsHelper(teams);
    base::Ref<stage::Object> object = rocket.Owner();
    core::Vector3 last{};
    for (int frame = 0; frame < 120 && object; ++frame) {
        last = rocket.GetPosition();
        Frames(1);
    }
    EXPECT_FALSE(object);
    EXPECT_NEAR(last[1], 0.3f, 0.8f);  // it went off at the ground, short of the buried target
    EXPECT_LT(last[2], 9);
    EXPECT_EQ(near.taken.size(), 1u);
    EXPECT_EQ(near.thrown, 1);
}

}  // namespace
