/*
 * Exercises PhysicsWorld directly through collider ids, with no stage or objects around it:
 * queries, falling and resting, forces, contact events, sleeping, layers, surface properties and
 * refused input. Tests add shapes, advance the world by fixed steps and compare the results with
 * values worked out by hand. Events are read after each step, as they belong to that step. The
 * fixture checks the number of logged errors when a test ends, so an unexpected error fails a test
 * whose other checks pass.
 */
#include "stage/physics/physics_world.h"

#include <cmath>
#include <limits>

#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/log.h"

namespace stage {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kStep = 0.02f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Compares vectors by the length of their difference. The bound is inclusive, so a tolerance of 0
// asks for exact equality, and a NaN in either vector fails the match.
MATCHER_P2(Near, expected, tolerance, "") {
    return glm::length(arg - expected) <= tolerance;
}

/// A plane of two triangles, 10 by 10, at height 0 of its object.
MeshShape Quad() {
    return MeshShape{{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3}};
}

/// A 3 by 3 terrain 10 by 10 whose height rises 0.5 per unit of x.
TerrainShape Slope() {
    // Samples are listed row by row with x running fastest, so each row reads 0, 2.5, 5. The
    // object's position is the corner where x and z are lowest, not the middle.
    return TerrainShape{3, 3, 10, 10, {0, 2.5f, 5, 0, 2.5f, 5, 0, 2.5f, 5}};
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorldTest() { log.ClearSinks(); }
    // A test that provokes errors must set `expectedErrors` to their exact number. The list is
    // printed on a mismatch.
    void TearDown() override {
        EXPECT_EQ(log.ErrorCount(), expectedErrors) << fmt::format("{}", log.Errors());
    }

    // Names count up from "Collider 1", which the test on refused input relies on. If the world
    // refuses the collider, the test is marked as failed but goes on with a default id.
    ColliderId Add(Shape shape, Vec3 position, BodySettings body = {Motion::Static}, bool trigger = false,
                   int layer = 0) {
        ColliderSettings settings;
        settings.shape = std::move(shape);
        settings.body = body;
        settings.trigger = trigger;
        settings.layer = layer;
        settings.name = "Collider " + std::to_string(world.Count() + 1);
        auto id = world.Add(std::move(settings), Pose{position});
        EXPECT_TRUE(id.has_value());
        return id.value_or(ColliderId{});
    }
    // Takes whole steps until the time is used up, so Run(2) is about 100 steps and a remainder is
    // rounded up to a full step.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kStep)
            world.Step(kStep);
    }
    // Events have to be collected after each single step, since the next step replaces them. After
    // a Run, the result therefore holds nothing from the steps that Run made.
    std::vector<ContactKind> RunAndCollect(int steps) {
        std::vector<ContactKind> kinds;
        for (int i = 0; i < steps; ++i) {
            world.Step(kStep);
            for (const ContactEvent& event : world.Events())
                kinds.push_back(event.kind);
        }
        return kinds;
    }

    // Declared before `world`, which is built with it. Members are destroyed in reverse order, so
    // the log also outlives the world.
    base::Log log;
    PhysicsWorld world{log};
    std::size_t expectedErrors = 0;
};

TEST_F(PhysicsWorldTest, RaysHitEachShapeFromAbove) {
    struct Case {
        const char* name;
        Shape shape;
        Vec3 position;
        float surface;  // height the downward ray should stop at
        Vec3 x;         // where the ray comes down
    };
    const Case cases[] = {
        {"box", BoxShape{{2, 2, 2}}, {0, 0, 0}, 1, {0.5f, 0, 0.5f}},
        {"sphere", SphereShape{1.5f}, {0, 1, 0}, 2.5f, {0, 0, 0}},
        {"capsule", CapsuleShape{0.5f, 3}, {0, 0, 0}, 1.5f, {0, 0, 0}},
        {"mesh", Quad(), {0, 0.25f, 0}, 0.25f, {2, 0, -3}},
        {"terrain", Slope(), {-5, 0, -5}, 2.5f, {0, 0, 0}},  // middle of the slope
    };
    // Each shape gets a world of its own, since several of them stand in the same place and would
    // block each other's rays.
    for (const Case& c : cases) {
        PhysicsWorld alone(log);
        ColliderSettings settings;
        settings.shape = c.shape;
        ColliderId id = *alone.Add(settings, Pose{c.position});
        auto hit = alone.Raycast(c.x + Vec3{0, 10, 0}, {0, -1, 0}, 100);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->collider, id) << c.name;
        EXPECT_NEAR(hit->point.y, c.surface, 2e-3f) << c.name;
        EXPECT_NEAR(hit->distance, 10 - c.surface, 2e-3f) << c.name;
        // The slope sets this bound: rising 0.5 per unit, its normal has y = 1 / sqrt(1.25), about
        // 0.89. The other surfaces point straight up where they are hit.
        EXPECT_GT(hit->normal.y, 0.85f) << c.name;
        EXPECT_FALSE(alone.Raycast(c.x + Vec3{0, 10, 0}, {0, 1, 0}, 100)) << c.name << " behind the ray";
        // A reach of 5 from y = 10 ends at 5, above the highest surface of 2.5.
        EXPECT_FALSE(alone.Raycast(c.x + Vec3{0, 10, 0}, {0, -1, 0}, 5)) << c.name << " out of reach";
    }
}

TEST_F(PhysicsWorldTest, CastsSkipWhatTheyStartInHitTriggersAndHonourMasks) {
    // Holds the start of the first ray and sphere cast, so neither may report it.
    ColliderId inner = Add(BoxShape{{2, 2, 2}}, {0, 0, 0});
    ColliderId trigger = Add(SphereShape{0.5f}, {0, 0, 5}, {Motion::Static}, true);
    ColliderId masked = Add(CapsuleShape{0.5f, 2}, {0, 0, 8}, {Motion::Static}, false, 3);
    ColliderId far = Add(BoxShape{{1, 1, 1}}, {0, 0, 12});

    // An infinite reach is allowed, and hits come nearest first: 5 - 0.5 = 4.5, then 8 - 0.5 =
    // 7.5, then 12 - 0.5 = 11.5.
    auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, trigger);
    EXPECT_NEAR(hits[0].distance, 4.5f, 2e-3f);
    EXPECT_EQ(hits[1].collider, masked);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_NEAR(hits[2].distance, 11.5f, 2e-3f);

    // Starts beyond the trigger, and the mask clears bit 3, the capsule's layer, so the ray passes
    // through to the far box.
    auto unmasked = world.Raycast({0, 0, 6}, {0, 0, 1}, 100, ~(1u << 3));
    ASSERT_TRUE(unmasked);
    EXPECT_EQ(unmasked->collider, far);

    auto swept = world.SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 100);
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->collider, trigger);
    // The distance is how far the sphere's centre travels, 4.5 - 0.25 = 4.25, while the point lies
    // on the surface that was hit, at 4.5.
    EXPECT_NEAR(swept->distance, 4.25f, 5e-3f);
    EXPECT_THAT(swept->point, Near(Vec3{0, 0, 4.5f}, 5e-3f));
    EXPECT_THAT(swept->normal, Near(Vec3{0, 0, -1}, 1e-2f));

    // A sphere that already touches the far box does not report it.
    EXPECT_FALSE(world.SphereCast({0, 0, 11.2f}, 0.5f, {0, 0, 1}, 100));
    EXPECT_FALSE(world.Raycast({0, 0, 12}, {0, 0, 1}, 100)) << "starts inside the far box";
    EXPECT_EQ(world.Raycast({0, 0, -3}, {0, 0, 1}, 100)->collider, inner) << "but not from outside";
    // At x = 0 the slope is 2.5 - 1 = 1.5 high, so a cast going up from y = 0 starts beneath it.
    // Terrain is hit from above but not from below.
    ColliderId ground = Add(Slope(), {-5, -1, 20});
    EXPECT_FALSE(world.Raycast({0, 0, 25}, {0, 1, 0}, 100)) << "from under the terrain";
    EXPECT_FALSE(world.SphereCast({0, 0, 25}, 0.1f, {0, 1, 0}, 100));
    EXPECT_EQ(world.Raycast({0, 5, 25}, {0, -1, 0}, 100)->collider, ground);
}

// Distance is measured to the surface: both spheres are 0.5 away and both near boxes 1.5, which
// makes two ties for the ids to settle. The box at z = 5 begins at 4.5, outside the radius of 2.
TEST_F(PhysicsWorldTest, OverlapsComeByDistanceThenId) {
    ColliderId near = Add(SphereShape{0.5f}, {1, 0, 0});
    ColliderId tieSecond = Add(BoxShape{{1, 1, 1}}, {0, 0, 2});
    ColliderId tieFirst = Add(BoxShape{{1, 1, 1}}, {0, 2, 0});
    Add(BoxShape{{1, 1, 1}}, {0, 0, 5});  // out of reach
    ColliderId other = Add(SphereShape{0.5f}, {-1, 0, 0}, {Motion::Static}, true, 4);

    // tieFirst was added after tieSecond: ids order them, not insertion order of the test.
    auto byDistance = world.OverlapSphere({0, 0, 0}, 2);
    ASSERT_EQ(byDistance.size(), 4u);
    EXPECT_EQ(byDistance[0], near.value < other.value ? near : other);
    EXPECT_THAT(std::vector(byDistance.begin() + 2, byDistance.end()), ElementsAre(tieSecond, tieFirst));
    // A mask of one layer leaves just the sphere on layer 4, and being a trigger does not hide it.
    EXPECT_THAT(world.OverlapSphere({0, 0, 0}, 2, 1u << 4), ElementsAre(other));
    // The box must reach z = 1.5, where tieSecond begins, and stay narrow enough in x to miss the
    // spheres, which begin 0.5 from the middle. The shorter box below stops before 1.5.
    EXPECT_THAT(world.OverlapBox({0, 0, 1}, {0.2f, 0.2f, 1.5f}, Quat{1, 0, 0, 0}), ElementsAre(tieSecond));
    EXPECT_TRUE(world.OverlapBox({0, 0, 1}, {0.2f, 0.2f, 0.2f}, Quat{1, 0, 0, 0}).empty());
}

TEST_F(PhysicsWorldTest, ClosestPointsAndTerrainHeight) {
    ColliderId box = Add(BoxShape{{2, 2, 2}}, {0, 0, 0});
    ColliderId capsule = Add(CapsuleShape{0.5f, 3}, {10, 0, 0});
    ColliderId mesh = Add(Quad(), {20, 0, 0});
    ColliderId terrain = Add(Slope(), {-5, 0, 30});

    EXPECT_THAT(*world.ClosestPoint(box, {3, 0.5f, 0}), Near(Vec3{1, 0.5f, 0}, 1e-4f));
    // A point inside a solid shape is its own closest point.
    EXPECT_THAT(*world.ClosestPoint(box, {0.2f, 0.3f, 0}), Near(Vec3{0.2f, 0.3f, 0}, 1e-4f)) << "inside";
    // The capsule's height of 3 includes its round ends, so its top is at 1.5. From the side, the
    // answer is one radius out from the axis, 10.5.
    EXPECT_THAT(*world.ClosestPoint(capsule, {10, 5, 0}), Near(Vec3{10, 1.5f, 0}, 1e-4f));
    EXPECT_THAT(*world.ClosestPoint(capsule, {12, 0.2f, 0}), Near(Vec3{10.5f, 0.2f, 0}, 1e-4f));
    EXPECT_THAT(*world.ClosestPoint(mesh, {21, 3, 1}), Near(Vec3{21, 0, 1}, 1e-4f));
    // Beyond the mesh the answer is held at its edge: 20 + 5 = 25.
    EXPECT_THAT(*world.ClosestPoint(mesh, {40, 0, 0}), Near(Vec3{25, 0, 0}, 1e-4f));
    EXPECT_THAT(*world.ClosestPoint(terrain, {5, 10, 30}), Near(Vec3{5, 5, 30}, 1e-3f)) << "the high edge";

    EXPECT_NEAR(*world.TerrainHeight(terrain, -5, 30), 0, 1e-3f);
    // World x = 1 is 6 units from the corner at -5, and 6 * 0.5 = 3. The terrain ends at x = 5, so
    // asking at 7 gives no height.
    EXPECT_NEAR(*world.TerrainHeight(terrain, 1, 33), 3, 1e-3f);
    EXPECT_FALSE(world.TerrainHeight(terrain, 7, 30)) << "outside";
    EXPECT_FALSE(world.TerrainHeight(box, 0, 0)) << "not a terrain";
}

// Two landings in one world over 200 steps, or 4 seconds. The box should rest at half its height,
// 0.5, and the sphere one radius above the flat part of the terrain, 1 + 0.5 = 1.5.
TEST_F(PhysicsWorldTest, FallingBodiesComeToRestOnABoxAndOnTerrain) {
    ColliderId ground = Add(BoxShape{{10, 1, 10}}, {0, -0.5f, 0});
    // Flat at height 1 but for one raised corner, far from where the sphere lands.
    Add(TerrainShape{3, 3, 10, 10, {1, 1, 1, 1, 1, 1, 1, 1, 2}}, {20, 0, 0});
    ColliderId onBox = Add(BoxShape{{1, 1, 1}}, {0, 3, 0}, {Motion::Dynamic, 2});
    ColliderId onTerrain = Add(SphereShape{0.5f}, {22, 6, 2}, {Motion::Dynamic});
    std::vector<ContactEvent> enters;
    for (int i = 0; i < 200; ++i) {
        world.Step(kStep);
        for (const ContactEvent& event : world.Events())
            if (event.kind == ContactKind::CollisionEnter)
                enters.push_back(event);
    }
    EXPECT_NEAR(world.GetPose(onBox).position.y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(world.Velocity(onBox)), 0.05f);
    EXPECT_NEAR(world.GetPose(onTerrain).position.y, 1.5f, 0.02f);
    EXPECT_LT(glm::length(world.Velocity(onTerrain)), 0.05f);
    ASSERT_GE(enters.size(), 2u);
    // The box falls 2.5 and the sphere 4.5, so the first enter has to be the box on the ground. It
    // lands at about 7, which satisfies the bound of 5.
    const ContactEvent& first = enters.front();
    EXPECT_EQ(first.a, ground);
    EXPECT_EQ(first.b, onBox);
    EXPECT_LT(first.relativeVelocity.y, -5) << "the box came down onto the ground";
    EXPECT_LT(first.normal.y, -0.9f) << "on the box, toward the ground";
}

// With mass 2 and no gravity, each change of speed can be worked out from the call alone.
TEST_F(PhysicsWorldTest, ImpulsesTorquesAndExplosions) {
    BodySettings floating{Motion::Dynamic, 2, false};
    floating.angularDrag = 0;
    ColliderId body = Add(SphereShape{0.5f}, {0, 0, 0}, floating);
    // An impulse acts at once: 2 / 2 = 1, with no step in between. The force below needs a step to
    // act and adds 100 / 2 * 0.02 = 1.
    world.AddImpulse(body, {2, 0, 0});
    EXPECT_THAT(world.Velocity(body), Near(Vec3{1, 0, 0}, 1e-5f));
    world.AddForce(body, {0, 100, 0});
    world.Step(kStep);
    EXPECT_THAT(world.Velocity(body), Near(Vec3{1, 100 / 2.0f * kStep, 0}, 1e-4f));
    EXPECT_NEAR(world.GetPose(body).position.x, kStep, 1e-4f);

    world.AddTorque(body, {0, 1, 0}, ForceMode::Impulse);
    Vec3 spin = world.AngularVelocity(body);
    EXPECT_GT(spin.y, 0);
    EXPECT_NEAR(spin.x, 0, 1e-6f);

    ColliderId near = Add(SphereShape{0.5f}, {3, 0, 0}, floating);
    ColliderId far = Add(SphereShape{0.5f}, {20, 0, 0}, floating);
    // The push fades in a straight line to nothing at the radius. At 3 of 6 units half is left, so
    // 10 * 0.5 / 2 = 2.5.
    world.AddExplosionForce(near, 10, {0, 0, 0}, 6, 0, ForceMode::Impulse);
    world.AddExplosionForce(far, 10, {0, 0, 0}, 6, 0, ForceMode::Impulse);
    EXPECT_THAT(world.Velocity(near), Near(Vec3{2.5f, 0, 0}, 1e-4f)) << "half force, half mass";
    EXPECT_THAT(world.Velocity(far), Near(Vec3{0, 0, 0}, 1e-6f)) << "beyond the radius";
    // Clears the speed from the first explosion, so the upward part checked next comes from the
    // second one alone.
    world.SetVelocity(near, {0, 0, 0});
    world.AddExplosionForce(near, 10, {0, 0, 0}, 6, 3, ForceMode::Impulse);
    EXPECT_GT(world.Velocity(near).y, 0) << "lifted by the upwards modifier";
}

// The probe passes from x = -3 to 3 through the wall. Every event must be about this pair, which
// also shows that the static trigger and the static box overlapping it stay silent.
TEST_F(PhysicsWorldTest, TriggersFireBetweenKinematicBodies) {
    BodySettings kinematic{Motion::Kinematic};
    ColliderId wall = Add(BoxShape{{1, 4, 4}}, {0, 0, 0}, kinematic);
    ColliderId probe = Add(SphereShape{0.5f}, {-3, 0, 0}, kinematic, true);
    Add(BoxShape{{1, 1, 1}}, {-3, 0, 3}, {Motion::Static}, true);  // a static trigger beside a static box
    Add(BoxShape{{1, 1, 1}}, {-3, 0, 3.5f});
    std::vector<ContactKind> kinds;
    for (int i = 0; i <= 30; ++i) {
        // The position is worked out from the step number, so rounding errors do not add up over
        // the 31 steps.
        world.SetPose(probe, Pose{{-3 + 0.2f * i, 0, 0}});
        world.Step(kStep);
        for (const ContactEvent& event : world.Events()) {
            EXPECT_EQ(event.a, wall);
            EXPECT_EQ(event.b, probe);
            kinds.push_back(event.kind);
        }
    }
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds.front(), ContactKind::TriggerEnter);
    EXPECT_EQ(kinds.back(), ContactKind::TriggerExit);
    // Skips the first and last entries, which were checked as enter and exit. Everything between
    // must be a stay, so the touch may not break off on the way.
    for (std::size_t i = 1; i + 1 < kinds.size(); ++i)
        EXPECT_EQ(kinds[i], ContactKind::TriggerStay);
    // the sphere touches from x = -1 to 1: about ten steps of 0.2 m
    EXPECT_NEAR(kinds.size(), 11, 2);
}

// One world goes through sleeping, landing, ignoring a pair, losing support and leaving, and each
// part needs the state left by the one before. The unit inside the zone makes the single trigger
// touch that the collected events show.
TEST_F(PhysicsWorldTest, RestingKinematicBodiesSleepButKeepTheirTouches) {
    ColliderId zone = Add(BoxShape{{2, 2, 2}}, {0, 0, 0}, {Motion::Static}, true);
    ColliderId unit = Add(CapsuleShape{0.5f, 2}, {0, 0, 0}, {Motion::Kinematic});
    ColliderId platform = Add(BoxShape{{4, 1, 4}}, {0, 0, 0}, {Motion::Kinematic});
    world.SetPose(platform, Pose{{10, 0, 0}});  // placed before its first step: no speed
    EXPECT_THAT(RunAndCollect(1), ElementsAre(ContactKind::TriggerEnter));
    EXPECT_THAT(world.Velocity(platform), Near(Vec3{0, 0, 0}, 1e-5f));
    // The body falls asleep during these steps, yet each of them must still report the touch.
    EXPECT_THAT(RunAndCollect(3),
                ElementsAre(ContactKind::TriggerStay, ContactKind::TriggerStay, ContactKind::TriggerStay));
    EXPECT_TRUE(world.IsSleeping(unit));
    EXPECT_TRUE(world.IsSleeping(platform));
    EXPECT_THAT(RunAndCollect(2), ElementsAre(ContactKind::TriggerStay, ContactKind::TriggerStay))
        << "asleep, still inside";

    ColliderId crate = Add(BoxShape{{1, 1, 1}}, {10, 3, 0}, {Motion::Dynamic});
    // The platform's top is at 0.5, so a crate of height 1 rests with its centre at 1.
    Run(2);
    EXPECT_NEAR(world.GetPose(crate).position.y, 1, 0.02f) << "landed on the sleeping platform";

    world.IgnoreCollision(unit, crate);
    EXPECT_THAT(RunAndCollect(1), ElementsAre(ContactKind::TriggerStay))
        << "ignoring one pair keeps the others";

    // Taking the sleeping crate's support away wakes it.
    world.SetBody(platform, {Motion::Static});
    // Gives the crate time to fall asleep on the platform, now static. The check for waking would
    // mean nothing if it were still awake.
    Run(3);
    ASSERT_TRUE(world.IsSleeping(crate));
    world.SetPose(platform, Pose{{10, -5, 0}});
    // Half a second of free fall is about 1.2 units, enough to take the crate from 1 to below 0.
    // If it had stayed asleep it would still hang at 1.
    Run(0.5f);
    EXPECT_LT(world.GetPose(crate).position.y, 0);

    // Moves the unit out of the zone, which ends at x = 1. Being moved wakes it, and the next step
    // reports the exit and nothing else.
    world.SetPose(unit, Pose{{5, 0, 0}});
    EXPECT_FALSE(world.IsSleeping(unit));
    EXPECT_THAT(RunAndCollect(1), ElementsAre(ContactKind::TriggerExit));
    (void)zone;
}

TEST_F(PhysicsWorldTest, LayerMatrixAndIgnoredPairsLetBodiesThrough) {
    Add(BoxShape{{10, 1, 10}}, {0, -0.5f, 0}, {Motion::Static}, false, 2);
    ColliderId throughLayers = Add(SphereShape{0.5f}, {0, 2, 0}, {Motion::Dynamic}, false, 1);
    ColliderId caught = Add(SphereShape{0.5f}, {3, 2, 0}, {Motion::Dynamic}, false, 0);
    // Set after the bodies were added, so the rule must also hold for colliders already in the
    // world. It is read back with the layers swapped because it applies both ways.
    world.SetLayersCollide(1, 2, false);
    EXPECT_FALSE(world.LayersCollide(2, 1));
    ColliderId ignored = Add(SphereShape{0.5f}, {-10, 2, 0}, {Motion::Dynamic});
    ColliderId floor = Add(BoxShape{{2, 1, 2}}, {-10, -0.5f, 0});
    world.IgnoreCollision(ignored, floor);
    world.SetBody(ignored, {Motion::Dynamic, 2});  // a new engine body keeps what it ignores
    // In 1.5 seconds a free fall covers about 11 units, so both bodies that pass through end far
    // below -2. The caught sphere has just 1.5 to fall and comes to rest.
    Run(1.5f);
    EXPECT_LT(world.GetPose(throughLayers).position.y, -2);
    EXPECT_LT(world.GetPose(ignored).position.y, -2);
    EXPECT_NEAR(world.GetPose(caught).position.y, 0.5f, 0.02f);
}

// Bouncing back with a share e of the landing speed gives e * e of the height. A ball of 0.8 on
// ground of 0 has a mean of 0.4 and rises to 0.16 * 2 = 0.32.
TEST_F(PhysicsWorldTest, ADroppedBallRisesAgainToTheSquareOfItsBouncinessTimesItsHeight) {
    struct Case {
        float ball;
        float ground;
        float bounce;  // what the touch uses: the mean of the two
    };
    constexpr float kDrop = 2;  // from the ball's bottom to the ground
    const Case cases[] = {
        {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0.8f, 0.8f, 0.8f}, {0.8f, 0, 0.4f}, {1, 0.6f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("ball {} on ground {}", c.ball, c.ground));
        PhysicsWorld bouncing{log};
        // Builds each collider with its own bounciness, which the fixture's Add does not take. A
        // refused collider yields a default id.
        auto add = [&](Shape shape, Vec3 position, float bounciness, BodySettings body) {
            ColliderSettings settings;
            settings.shape = std::move(shape);
            settings.bounciness = bounciness;
            settings.body = body;
            return bouncing.Add(std::move(settings), Pose{position}).value_or(ColliderId{});
        };
        add(BoxShape{{10, 1, 10}}, {0, -0.5f, 0}, c.ground, {Motion::Static});
        ColliderId ball = add(SphereShape{0.5f}, {0, 0.5f + kDrop, 0}, c.ball, {Motion::Dynamic});
        bool landed = false;
        float peak = 0;
        for (int i = 0; i < 150; ++i) {
            bouncing.Step(kStep);
            const float height = bouncing.GetPose(ball).position.y - 0.5f;
            // Stays true after the first landing, and from then on heights count toward the peak.
            // Before that, the fall itself would give a peak near 2.
            landed = landed || height < 0.05f;
            if (landed)
                peak = std::max(peak, height);
        }
        ASSERT_TRUE(landed);
        EXPECT_NEAR(peak, c.bounce * c.bounce * kDrop, 0.06f * kDrop);
        // The tolerance above is 0.12 and would let a small hop pass, so a touch without bounce
        // gets a tighter bound.
        if (c.bounce == 0) {
            EXPECT_LT(peak, 0.02f) << "it does not bounce at all";
        }
    }
}

// Friction of box and ground are multiplied, and the box should stop after v * v / (2 * grip * g).
// For 0.6 on 0.6 the grip is 0.36 and the way 25 / 7.06, about 3.5; for 1.5 it is 0.9 and about
// 1.4.
TEST_F(PhysicsWorldTest, ASlidingBoxStopsWhereTheProductOfTheFrictionsSays) {
    constexpr float kSpeed = 5;
    for (float friction : {0.0f, 0.6f, 1.5f}) {
        SCOPED_TRACE(fmt::format("box friction {} on ground 0.6", friction));
        PhysicsWorld sliding{log};
        ColliderSettings ground;
        ground.shape = BoxShape{{40, 1, 40}};
        sliding.Add(ground, Pose{{0, -0.5f, 0}});
        ColliderSettings box;
        box.shape = BoxShape{{1, 1, 1}};
        box.friction = friction;
        box.body = {Motion::Dynamic};
        ColliderId id = sliding.Add(box, Pose{{0, 0.5f, 0}}).value_or(ColliderId{});
        // One step lets the box settle on the ground before it gets its speed.
        sliding.Step(kStep);
        sliding.SetVelocity(id, {kSpeed, 0, 0});
        // 100 steps are 2 seconds. The slowest stop takes 5 / (0.36 * 9.81), about 1.4 s, so the
        // box is at rest when measured, while without friction it covers 5 * 2 = 10.
        for (int i = 0; i < 100; ++i)
            sliding.Step(kStep);
        const float travelled = sliding.GetPose(id).position.x;
        const float grip = friction * 0.6f;
        if (grip == 0) {
            EXPECT_NEAR(travelled, kSpeed * 2, 0.3f) << "nothing slows it";
        } else {
            EXPECT_NEAR(travelled, kSpeed * kSpeed / (2 * grip * 9.81f), 0.15f * travelled);
        }
    }
}

// Each refused Add must log exactly one error, three for bounciness and one for friction. NaN is
// among them because it is neither below 0 nor above 1, so a plain check for those two cases would
// let it in.
TEST_F(PhysicsWorldTest, ABouncinessOutsideZeroToOneOrANegativeFrictionIsRefused) {
    for (float bounciness : {-0.1f, 1.5f, kNaN}) {
        ColliderSettings settings;
        settings.shape = SphereShape{0.5f};
        settings.bounciness = bounciness;
        settings.name = "Arena/Ball";
        EXPECT_FALSE(world.Add(settings, Pose{}));
    }
    ColliderSettings slippery;
    slippery.shape = SphereShape{0.5f};
    slippery.friction = -1;
    EXPECT_FALSE(world.Add(slippery, Pose{}));
    expectedErrors = 4;
    // Asserted rather than expected, since the lines below index into the list.
    ASSERT_EQ(log.Errors().size(), expectedErrors);
    EXPECT_THAT(log.Errors()[1], HasSubstr("Arena/Ball"));
    EXPECT_THAT(log.Errors()[1], HasSubstr("bounciness"));
}

// Seven calls each pass one value that is not finite, and each must log one error. The body has no
// gravity and starts at rest, so any movement at the end would come from a refused value.
TEST_F(PhysicsWorldTest, NonFiniteInputIsRefusedWithTheColliderNamed) {
    ColliderId body = Add(SphereShape{0.5f}, {0, 0, 0}, {Motion::Dynamic, 1, false});
    ColliderSettings bad;
    bad.shape = BoxShape{{1, kNaN, 1}};
    bad.name = "Arena/Crate";
    EXPECT_FALSE(world.Add(bad, Pose{}));
    // The shape is mended here, which leaves the pose as the one reason for the next refusal.
    bad.shape = SphereShape{1};
    EXPECT_FALSE(world.Add(bad, Pose{{kNaN, 0, 0}}));
    EXPECT_FALSE(world.SetPose(body, Pose{{0, std::numeric_limits<float>::infinity(), 0}}));
    world.AddForce(body, {kNaN, 0, 0});
    world.AddExplosionForce(body, kNaN, {0, 0, 0}, 1, 0);
    world.SetVelocity(body, {0, 0, kNaN});
    EXPECT_FALSE(world.Raycast({kNaN, 0, 0}, {0, 1, 0}, 10));
    expectedErrors = 7;
    ASSERT_EQ(log.Errors().size(), expectedErrors);
    EXPECT_THAT(log.Errors()[0], HasSubstr("Arena/Crate"));
    EXPECT_THAT(log.Errors()[1], HasSubstr("Arena/Crate"));
    // The third error comes from SetPose on the body, the first collider added through the fixture
    // and so named "Collider 1".
    EXPECT_THAT(log.Errors()[2], HasSubstr("Collider 1"));
    // A step is run so that a bad force or speed that had been stored would show. The tolerance of
    // 0 below then asks for exactly no movement.
    world.Step(kStep);
    EXPECT_THAT(world.GetPose(body).position, Near(Vec3{0, 0, 0}, 0));
    EXPECT_THAT(world.Velocity(body), Near(Vec3{0, 0, 0}, 0));
}

}  // namespace
}  // namespace stage
