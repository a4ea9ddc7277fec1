/*
 * Checks how a unit is placed, aimed at, damaged, thrown and destroyed, using real unit, physics
 * and navigation components on the arena's stage and a mock for the bullet. Units come from Make,
 * which builds an inactive template and has UnitHelper::CreateUnit produce a placed, active unit
 * from it. Damage is read from the unit's TestUnitDestruct, and removal and throwing are checked
 * after a stage tick. When a test ends, the fixture compares the number of logged errors with
 * expectedErrors, so an unexpected error fails a test whose own checks passed.
 */
#include "helpers/unit/unit_helper.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "core/projectiles/i_projectile_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/unit/unit_arena.h"
#include "stage/navigation/nav_mesh_agent.h"
#include "stage/physics/rigidbody.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::stage::Vec3;
using testing_support::TestUnitDestruct;

class MockProjectile : public base::Trackable, public IProjectileHelper {
public:
    MOCK_METHOD(base::Ref<ITargetableHelper>, GetTarget, (), (override));
    MOCK_METHOD(base::Ref<IUnitHelper>, GetAttacker, (), (override));
    MOCK_METHOD(float, GetMoveDistance, (), (override));
    MOCK_METHOD(Vector3, GetDirection, (), (override));
    MOCK_METHOD(Vector3, GetPosition, (), (override));
    MOCK_METHOD(void, SetPosition, (const Vector3&), (override));
    MOCK_METHOD(float, GetAOERadius, (), (override));
    MOCK_METHOD(void, SetInitialVelocity, (const Vector3&, float), (override));
    MOCK_METHOD(void, ApplyTorque, (const Vector3&), (override));
    MOCK_METHOD(void, Destroy, (), (override));
    MOCK_METHOD(bool, IsActive, (), (override));
    MOCK_METHOD(float, GetImpactDamage, (), (override));
    MOCK_METHOD(void, ClearTarget, (), (override));
    MOCK_METHOD(base::Ref<IImpactEffectHelper>, GetImpactEffect, (ImpactMaterialId), (override));
};

class UnitHelperTest : public testing::Test {
protected:
    UnitHelperTest() {
        // Silences the output; the log goes on counting errors, which the destructor relies on.
        stage.Log().ClearSinks();
        testing_support::BuildArena(stage);
    }
    ~UnitHelperTest() override {
        // The stage is still alive here, since members are destroyed after the destructor's body.
        // A test that provokes errors must set expectedErrors, which is otherwise 0.
        EXPECT_EQ(stage.Log().ErrorCount(), expectedErrors) << testing_support::ErrorsText(stage);
    }
    UnitHelper& Make(Vec3 centre, Vec3 position, const std::string& kind = "Rifleman") {
        // Every call makes a new template, so two units of one kind share no source object, and
        // the inactive template stays in the stage.
        UnitHelper& source = testing_support::MakeTemplate(stage, kind);
        return UnitHelper::CreateUnit(source, nullptr, -1, 0, centre, position, kind);
    }
    static float Yaw(UnitHelper& unit) { return unit.GetTransform().EulerAngles().y; }

    ::stage::Stage stage;
    std::size_t expectedErrors = 0;
};

TEST_F(UnitHelperTest, WakingRequiresAViewChildAndAHealthPart) {
    // Viewless lacks just the view and Frail just the health part, so each logs one error, in the
    // order they are instantiated.
    stage.GetContent().AddText("templates/units/Viewless.json", R"({"object": {"components": [
        {"type": "UnitHelper"}, {"type": "TestUnitDestruct"}]}})");
    stage.GetContent().AddText("templates/units/Frail.json",
                               R"({"object": {"components": [{"type": "UnitHelper"}],
        "children": [{"name": "View", "components": [{"type": "TestUnitView"}]}]}})");
    stage.Instantiate("units/Viewless");
    stage.Instantiate("units/Frail");
    expectedErrors = 2;
    // Fatal, because the checks after it index the first two errors.
    ASSERT_EQ(stage.Log().Errors().size(), 2u);
    EXPECT_NE(stage.Log().Errors()[0].find("A Unit Helper must have a Unit View Helper in its children.."),
              std::string::npos);
    EXPECT_NE(stage.Log().Errors()[1].find("A Unit Helper must have a Destruct Helper component."),
              std::string::npos);
}

TEST_F(UnitHelperTest, InitialisedUnitsStandUprightFacingAwayFromTheCentreOrAlongTheArenaCentre) {
    UnitHelper& away = Make({0, 0, 0}, {0, 0, -5});
    EXPECT_TRUE(away.Owner().ActiveInHierarchy());
    EXPECT_EQ(away.GetPosition(), (Vector3{0, 0, -5}));
    // The direction from the centre (0, 0, 0) to the unit at (0, 0, -5), normalised, is (0, 0,
    // -1).
    EXPECT_NEAR(glm::length(::stage::ToVec3(away.GetForward()) - Vec3(0, 0, -1)), 0, 1e-4f);
    EXPECT_TRUE(away.GetNavMeshAgent()->Enabled()) << "a ground unit navigates once placed";
    EXPECT_NE(away.Owner().FindChild("View : Team(-1)"), nullptr);

    ::stage::Object& arenaCentre = stage.CreateObject("Arena");
    arenaCentre.SetTag("Arena Center");
    arenaCentre.GetTransform().SetPosition({10, 3, 0});  // seen from the origin: along +x
    // Centre and position coincide, so there is no direction away from the centre and the tagged
    // object decides. The direction is taken from the origin, not from the unit: (10, 3, 0) with
    // its height dropped gives a yaw of 90, whereas from (4, 0, 4) it would be about 124.
    UnitHelper& atCentre = Make({4, 0, 4}, {4, 0, 4});
    EXPECT_NEAR(Yaw(atCentre), 90, 1e-3f);
    EXPECT_NEAR(atCentre.GetTransform().EulerAngles().x, 0, 1e-3f);
    EXPECT_NE(away.GetInstanceId(), atCentre.GetInstanceId());
}

TEST_F(UnitHelperTest, PositionsRangesAndTheAimPoint) {
    UnitHelper& unit = Make({0, 0, 0}, {3, 0, -6});
    EXPECT_EQ(unit.GetTargetPointXYZ(), (Vector3{3, 1.2f, -6}));
    unit.SetAttackPointPosition({3, 2, -6});
    EXPECT_NEAR(unit.GetTargetPointXYZ()[1], 2, 1e-5f);
    EXPECT_FLOAT_EQ(unit.GetMoveRange(), 12);
    EXPECT_FLOAT_EQ(unit.GetMoveSpeed(), 4);
    EXPECT_EQ(unit.GetTeamId(), -1);
    EXPECT_EQ(unit.GetNetworkId(), -1);
    EXPECT_TRUE(unit.IsMine());
    EXPECT_EQ(unit.GetUnitType(), UnitType::Rifleman);
    EXPECT_THROW(unit.MoveTo({0, 0, 0}), std::logic_error);
    EXPECT_THROW(unit.TransferOwner(1), std::logic_error);

    unit.SetPositionOnNavMesh({5, 0.8f, -7});  // snaps down onto the mesh
    // The tolerance leaves room for the baked mesh lying a little off the ground plane; the
    // sideways one is tight, because the snap must not shift the unit along x.
    EXPECT_NEAR(unit.GetPosition()[1], 0, 0.3f);
    EXPECT_NEAR(unit.GetPosition()[0], 5, 1e-3f);
}

TEST_F(UnitHelperTest, DestroyedUnitsGoOrKeepAliveUnitsOnlyDeactivateAndBothAreAnnounced) {
    UnitHelper& unit = Make({0, 0, 0}, {3, 0, -6});
    UnitHelper& keeper = Make({0, 0, 0}, {-3, 0, -6});
    keeper.keepAlive = true;
    int announced = 0;
    // The handler's own unit adds 1 and any other adds 100, so a wrong argument cannot hide in the
    // expected total of 1 + 1 = 2.
    unit.OnUnitDestroy.Add(
        [&](const UnitEventArgs& args) { announced += args.Unit.Get() == &unit ? 1 : 100; });
    keeper.OnUnitDestroy.Add(
        [&](const UnitEventArgs& args) { announced += args.Unit.Get() == &keeper ? 1 : 100; });
    // Taken while both units live. A Ref turns empty when its object goes, so it can be tested
    // after the tick, when the plain reference to unit may no longer be used.
    base::Ref<UnitHelper> gone(unit);
    base::Ref<UnitHelper> kept(keeper);
    EXPECT_TRUE(unit.Validate());
    unit.DestroyUnit();
    keeper.DestroyUnit();
    EXPECT_FALSE(keeper.Validate());
    stage.Tick(testing_support::kFrame);
    EXPECT_EQ(announced, 2);
    EXPECT_FALSE(gone);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->Owner().ActiveSelf());
}

TEST_F(UnitHelperTest, CollisionDamageByMassAndOnlyTheDeadAreThrown) {
    UnitHelper& hit = Make({0, 0, 0}, {3, 0, -6});
    UnitHelper& light = Make({0, 0, 0}, {3, 0, -8});
    UnitHelper& heavy = Make({0, 0, 0}, {5, 0, -6});
    heavy.mass = 50;
    ::stage::Rigidbody& body = hit.Owner().AddComponent<::stage::Rigidbody>();
    // Starts kinematic and without gravity, so the checks at the end can see the throw switch both
    // over.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto* health = hit.Owner().GetComponent<TestUnitDestruct>();

    hit.HandleUnitCollision(light);  // mass 0: nothing
    EXPECT_FLOAT_EQ(health->damageTaken, 0);
    // The view hands over what entered its trigger: here a collider on the heavy unit's child.
    ::stage::Object& bumper = stage.CreateObject("Bumper", heavy.Owner());
    // The collider sits on a child object, so GetUnitFromCollider has to look up through the
    // parents to reach heavy.
    const auto& bumperCollider = bumper.AddComponent<::stage::SphereCollider>();
    EXPECT_EQ(UnitHelper::GetUnitFromCollider(bumperCollider), &heavy);
    hit.HandleColliderEntered(bumperCollider);
    // The mass of the other unit is the damage: 50 off 100 leaves 50.
    EXPECT_FLOAT_EQ(health->damageTaken, 50);
    EXPECT_TRUE(body.IsKinematic()) << "still alive: not thrown";

    hit.HandleUnitCollision(heavy);  // 100 in all: dead, thrown up and away
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.UseGravity());
    stage.Tick(testing_support::kFrame);
    EXPECT_GT(body.Velocity().y, 0.0f);
    // The struck unit stands at x = 3 and the heavy one at x = 5, so away means towards negative
    // x.
    EXPECT_LT(body.Velocity().x, 0.0f) << "away from the unit that hit it";
}

TEST_F(UnitHelperTest, ABulletHurtsOnlyItsOwnLivingTargetAndIsSpentUnlessItHasNone) {
    UnitHelper& unit = Make({0, 0, 0}, {3, 0, -6});
    UnitHelper& other = Make({0, 0, 0}, {5, 0, -6});
    auto* health = unit.Owner().GetComponent<TestUnitDestruct>();
    using testing::Return;
    auto shotAt = [](IUnitHelper* target) {
        // The unique_ptr owns the mock and the unit is handed a plain Ref; expectations are
        // verified when the pointer goes out of scope at the end of the test. StrictMock turns any
        // call without an expectation into a failure.
        auto shot = std::make_unique<testing::StrictMock<MockProjectile>>();
        EXPECT_CALL(*shot, GetTarget()).WillRepeatedly(Return(base::Ref<ITargetableHelper>(target)));
        return shot;
    };

    auto aimed = shotAt(&unit);
    EXPECT_CALL(*aimed, GetAttacker()).WillOnce(Return(base::Ref<IUnitHelper>(&other)));
    EXPECT_CALL(*aimed, GetImpactDamage()).WillOnce(Return(30.0f));
    EXPECT_CALL(*aimed, ClearTarget());
    EXPECT_CALL(*aimed, Destroy());
    unit.HandleProjectileCollision(base::Ref<IProjectileHelper>(aimed.get()));
    EXPECT_FLOAT_EQ(health->damageTaken, 30);

    auto stray = shotAt(&other);  // meant for another: spent, no harm
    // GetImpactDamage has no expectation here, so the test fails if the damage is even asked for.
    EXPECT_CALL(*stray, ClearTarget());
    EXPECT_CALL(*stray, Destroy());
    unit.HandleProjectileCollision(base::Ref<IProjectileHelper>(stray.get()));

    auto aimless = shotAt(nullptr);  // no target: left as it is (strict: nothing else called)
    unit.HandleProjectileCollision(base::Ref<IProjectileHelper>(aimless.get()));
    EXPECT_FLOAT_EQ(health->damageTaken, 30);
}

TEST_F(UnitHelperTest, ScenarioEditorUnitsAndAircraftDoNotNavigate) {
    // Must exist before the unit is made, since the game type decides whether its agent is
    // switched on.
    auto& config = stage.CreateObject("Config").AddComponent<testing_support::TestGameConfig>();
    config.gameType = GameTypeId::ScenarioEditor;
    UnitHelper& edited = Make({0, 0, 0}, {3, 0, -6});
    EXPECT_FALSE(edited.GetNavMeshAgent()->Enabled());
    // Changed back so that the plane's lack of an agent comes from its template, not from the
    // editor mode.
    config.gameType = GameTypeId::Match;
    UnitHelper& plane = Make({0, 0, 0}, {3, 5, -6}, "Plane");
    EXPECT_EQ(plane.GetNavMeshAgent(), nullptr);
    EXPECT_FALSE(plane.IsGroundUnit());
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
