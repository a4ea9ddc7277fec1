/*
 * Plays each hazard through on a single stage without a network: a crate becomes a wreck, a barrel
 * and a mine set off a delayed blast, and a tornado wanders and throws units. The fixture builds
 * the arena and the obstacle manager first, then each test places templates and steps the stage by
 * counted frames, so delays are checked as frame counts on both sides of the expected moment.
 * Objects that are expected to vanish are held through base::Ref, which turns false once they are
 * gone. Most scenarios end by requiring an empty error log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "helpers/hazards/aoe_explosive_helper.h"
#include "helpers/hazards/destroyed_obstacle_helper.h"
#include "helpers/hazards/tornado_motion_helper.h"
#include "helpers/obstacles/destructible_obstacle_helper.h"
#include "helpers/obstacles/explosive_obstacle_helper.h"
#include "obstacle_arena.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using obstacle_arena::TestUnit;
using obstacle_arena::Tick;

class HazardTest : public testing::Test {
protected:
    HazardTest() {
        stage.Log().ClearSinks();
        obstacle_arena::BuildArena(stage);
        stage.CreateObject("Obstacles").AddComponent("ObstacleManagerHelper");
    }

    // Builds "test/" + name at the given place with no rotation (the quaternion takes w first).
    // The component is dereferenced without a check, so T must be a type the template really
    // carries.
    template <class T>
    T& Make(const std::string& name, ::stage::Vec3 at) {
        ::stage::Object& object = stage.Instantiate("test/" + name, at, ::stage::Quat(1, 0, 0, 0));
        return *object.GetComponent<T>();
    }
    // Counts root objects alone, by exact name. Objects already marked for destruction are left
    // out, so one counts as gone before its memory is released.
    int Count(const std::string& name) {
        int n = 0;
        for (::stage::Object* o : stage.GetScenes().Active().RootObjects())
            n += o->Name() == name && !o->IsBeingDestroyed();
        return n;
    }

    ::stage::Stage stage;
};

TEST_F(HazardTest, ACrateShotToPiecesLeavesAWreckThatSettlesAndGoes) {
    auto& crate = Make<DestructibleObstacleHelper>("crate", {2, 0, 0});
    // Watches the crate's lifetime: the plain reference would dangle after the removal, while this
    // one can still be tested.
    base::Ref<DestructibleObstacleHelper> alive(&crate);
    // The crate stands at (2, 0, 0) and its Aim child sits 2 above it, which gives (2, 2, 0).
    EXPECT_EQ(crate.GetTargetPointXYZ(), (Vector3{2, 2, 0})) << "aims at its attack point";
    EXPECT_TRUE(crate.Validate());
    int destructs = 0;
    crate.OnDestruct().Add([&destructs](base::Ref<IDestructibleHelper>) { ++destructs; });

    crate.ApplyDamage(40);  // resistivity 0.5: 20 of it
    EXPECT_FLOAT_EQ(crate.GetHealth(), 80);
    for (int shot = 0; shot < 3; ++shot)
        crate.ApplyDamage(40);
    EXPECT_FLOAT_EQ(crate.GetHealth(), 20);
    // Half of 400 is 200 against the 20 left; health stops at 0 instead of going to -180.
    crate.ApplyDamage(400);
    EXPECT_FLOAT_EQ(crate.GetHealth(), 0);
    EXPECT_FALSE(crate.Validate());
    // A hit on a crate that is already destroyed must not raise the event again. The crate can
    // still be called here because its removal waits for the next tick.
    crate.ApplyDamage(40);
    EXPECT_EQ(destructs, 1);
    Tick(stage);
    EXPECT_FALSE(alive) << "the crate is removed";
    ASSERT_EQ(Count("Wreck"), 1);

    auto* wreck = stage.FindObjectOfType<DestroyedObstacleHelper>(true);
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->GetTransform().Position(), ::stage::Vec3(2, 0, 0));
    auto* piece = wreck->GetComponentInChildren<::stage::Rigidbody>();
    // The piece starts 1 above the wreck's origin and is half a unit high, so it has about 0.75 to
    // fall before it meets the ground at 0.
    const float startY = piece->GetTransform().Position().y;
    Tick(stage, 60);
    EXPECT_LT(piece->GetTransform().Position().y, startY) << "the pieces fall";
    // With the 60 frames before it this reaches 11 s, past the freeze at 10 s but short of the
    // removal at 13 s.
    Tick(stage, 10 * 60);
    EXPECT_TRUE(piece->IsKinematic()) << "frozen after 10 s";
    EXPECT_EQ(Count("Wreck"), 1);
    // Brings the wreck to about 14 s, beyond the 10 + 3 s it may last.
    Tick(stage, 3 * 60);
    EXPECT_EQ(Count("Wreck"), 0) << "removed 3 s later";
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(stage);
}

TEST_F(HazardTest, ABarrelBlowsUpOnceAfterItsDelayAndHurtsWhatIsNear) {
    auto& barrel = Make<ExplosiveObstacleHelper>("barrel", {0, 1, 0});
    TestUnit& near = obstacle_arena::MakeUnit(stage, "Near", {3, 0, 4});  // aimed at (3, 1, 4): 5 away
    // At 11 away this unit is outside the blast's radius of 10, so neither damage nor a push may
    // reach it.
    TestUnit& far = obstacle_arena::MakeUnit(stage, "Far", {11, 0, 0});
    // Held by Ref because the blast destroys it: its aim point (0, 2, 6) is 6.08 from the barrel,
    // and 10000 / 37 halved is about 135, more than its health of 100.
    base::Ref<DestructibleObstacleHelper> crate(&Make<DestructibleObstacleHelper>("crate", {0, 0, 6}));
    int crateDestructs = 0;
    crate->OnDestruct().Add([&crateDestructs](base::Ref<IDestructibleHelper>) { ++crateDestructs; });
    Tick(stage);

    barrel.ApplyDamage(100);
    barrel.HandleDoDestruct();  // a second destruction in the same frame
    Tick(stage);
    EXPECT_EQ(stage.FindObjectsOfType<AOEExplosiveHelper>().size(), 1u) << "one blast";
    // 25 frames, about 0.42 s, have now passed since the blast appeared, which is short of its
    // delay of 0.5 s.
    Tick(stage, 24);  // 0.4 s
    EXPECT_FLOAT_EQ(near.damageTaken, 0) << "still fusing";
    // Now 37 frames or 0.62 s, so the blast has gone off.
    Tick(stage, 12);
    EXPECT_FLOAT_EQ(near.damageTaken, 400);  // 100 x 100 / 25
    EXPECT_EQ(near.blasts, 1);
    EXPECT_FLOAT_EQ(far.damageTaken, 0);
    EXPECT_EQ(far.blasts, 0);
    // 6.08 away by its position and its aim point: 100² / 37, half of it resisted.
    EXPECT_EQ(crateDestructs, 1);
    Tick(stage);
    EXPECT_FALSE(crate);
    EXPECT_TRUE(stage.FindObjectsOfType<AOEExplosiveHelper>().empty()) << "removed after its destroy delay";
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(stage);
}

TEST_F(HazardTest, AMineGoesOffUnderAUnitAndNotUnderAnythingElse) {
    base::Ref<ExplosiveObstacleHelper> mine(&Make<ExplosiveObstacleHelper>("mine", {0, 0, 0}));
    // A kinematic crate on a cart rolls over it first: nothing happens.
    ::stage::Object& cart = stage.CreateObject("Cart");
    cart.GetTransform().SetPosition({-3, 0, 0});
    // The box reaches from 0.25 below the ground to 0.25 above it and so passes through the mine's
    // low trigger, which is 0.4 high. The cart overlaps the mine but carries no unit component.
    cart.AddComponent<::stage::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    cart.AddComponent<::stage::Rigidbody>().SetKinematic(true);
    // 60 steps of 0.1 carry the cart from x = -3 to 3, right across the mine.
    for (int frame = 0; frame < 60; ++frame) {
        cart.GetTransform().Translate({0.1f, 0, 0}, true);
        Tick(stage);
    }
    ASSERT_TRUE(mine);
    EXPECT_FALSE(mine->IsDestroyed());

    TestUnit& unit = obstacle_arena::MakeUnit(stage, "Walker", {0, 0, -3});
    int frames = 0;
    // The loop ends as soon as the mine is removed. The walker needs about 44 frames of 0.05 to
    // bring its 0.3 radius to the mine's edge at z = -0.5; the limit of 120 stops a mine that
    // never reacts from hanging the test.
    while (mine && frames++ < 120) {
        unit.GetTransform().Translate({0, 0, 0.05f}, true);
        Tick(stage);
    }
    ASSERT_FALSE(mine) << "stepped on, and removed";
    // Stepping on the mine does no harm by itself; the damage comes from the blast it leaves
    // behind.
    EXPECT_FLOAT_EQ(unit.damageTaken, 0);
    // 32 frames are 0.53 s, just over the blast's delay of 0.5 s.
    Tick(stage, 32);
    // With the aim point 1 above the ground and about 0.8 to the side, the squared distance is
    // 1.64, and 10000 / 1.64 is roughly 6100.
    EXPECT_GT(unit.damageTaken, 1000) << "blown up 0.5 s later, under its feet";
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(stage);
}

TEST_F(HazardTest, ATornadoWandersAndFlingsEachUnitItPassesOnce) {
    auto& tornado = Make<TornadoMotionHelper>("tornado", {0, 0, 0});
    TestUnit& unit = obstacle_arena::MakeUnit(stage, "Caught", {1, 0, 1});
    auto* body = unit.GetComponent<::stage::Rigidbody>();
    Tick(stage, 2);
    // The unit starts out kinematic with gravity off, so both flags having flipped shows that
    // physics has taken over the body.
    EXPECT_FALSE(body->IsKinematic()) << "thrown";
    EXPECT_TRUE(body->UseGravity());
    EXPECT_FLOAT_EQ(unit.damageTaken, 200);
    Tick(stage, 20);
    EXPECT_GT(unit.GetTransform().Position().y, 0.1f) << "up in the air";

    // It wanders within its bounds, drawing new destinations as it arrives.
    std::vector<Vector3> destinations{tornado.Controller().GetDestination()};
    // One minute of stage time; the bounds are checked in each frame, not just at the end.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Tick(stage);
        if (tornado.Controller().GetDestination() != destinations.back())
            destinations.push_back(tornado.Controller().GetDestination());
        const ::stage::Vec3 at = tornado.GetTransform().Position();
        // The template clamps destinations to 15 on both axes; the extra 0.01 allows for rounding.
        ASSERT_LE(std::abs(at.x), 15.01f);
        ASSERT_LE(std::abs(at.z), 15.01f);
    }
    // The list starts with the first destination, so three entries mean at least two redraws.
    EXPECT_GE(destinations.size(), 3u);
    EXPECT_FLOAT_EQ(unit.damageTaken, 200) << "a unit is flung once, however often it is passed";
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(stage);
}

TEST_F(HazardTest, ATornadoFlingsNobodyWhileNoGameRuns) {
    // The unit and the tornado stand exactly as in the test above, so this flag is what makes the
    // difference. It is cleared before the tornado exists, leaving no frame in which a fling could
    // happen.
    stage.FindObjectOfType<obstacle_arena::TestGame>()->running = false;
    Make<TornadoMotionHelper>("tornado", {0, 0, 0});
    TestUnit& unit = obstacle_arena::MakeUnit(stage, "Spared", {1, 0, 1});
    Tick(stage, 10);
    EXPECT_TRUE(unit.GetComponent<::stage::Rigidbody>()->IsKinematic());
    EXPECT_FLOAT_EQ(unit.damageTaken, 0);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
