/*
 * Runs the spawn effects frame by frame on mock units, and checks how a spawn is reported to its
 * caller. In the effect tests a controller asks the mock effect for the ground point and its unit,
 * moves the unit down on each update and finally tells the effect that it is complete. The
 * UnitSpawnController tests take the other side: they raise the completion event by hand and watch
 * the spawn event and the callback. Order matters throughout, so the tests use gmock sequences or
 * a list of calls.
 */
#include "core/unit/spawn_effect_controller.h"

#include <gtest/gtest.h>

#include "core/unit/unit_mocks.h"
#include "core/unit/unit_spawn_controller.h"

namespace varnholt::kestrane::core {
namespace {

using testing::_;
using testing::NiceMock;
using testing::Return;
using testing_support::MockParachute;
using testing_support::MockSpawnEffect;
using testing_support::MockUnit;

// One frame at 60 a second, so the frame counts below divide by 60 to give seconds.
constexpr float kFrame = 1.0f / 60;

/// A unit over ground at y = 2: the effect's mesh point for any spawn point.
class SpawnEffectTest : public testing::Test {
protected:
    SpawnEffectTest() {
        ON_CALL(effect, GetUnit()).WillByDefault(Return(base::Ref<IUnitHelper>(&unit)));
        // Keeps x and z and replaces the height, so a spawn at {4, 0, 6} has its ground point at
        // {4, 2, 6}.
        ON_CALL(effect, GetSpawnPointOnTerrain(_)).WillByDefault([](const Vector3& xyz) {
            return Vector3{xyz[0], 2, xyz[2]};
        });
        // Records only SetPosition. The final SetPositionOnNavMesh is a separate call, so the last
        // height is that of the fall itself.
        ON_CALL(unit, SetPosition(_)).WillByDefault([this](const Vector3& xyz) {
            heights.push_back(xyz[1]);
        });
    }
    /// Frames until the effect completes; -1 when it has not after ten seconds.
    int FramesToLand(SpawnEffectController& controller) {
        for (int frame = 1; frame <= 600; ++frame) {
            controller.Update(kFrame);
            if (!controller.IsSpawning())
                return frame;
        }
        return -1;
    }

    NiceMock<MockUnit> unit;
    NiceMock<MockSpawnEffect> effect;
    std::vector<float> heights;
};

TEST_F(SpawnEffectTest, DefaultDropFallsEightInAboutFortyEightFramesThenStandsOnTheMesh) {
    DefaultSpawnEffectController drop;
    drop.SetSpawnEffectHelper(base::Ref<ISpawnEffectHelper>(&effect));
    EXPECT_FALSE(drop.IsSpawning());
    drop.Update(kFrame);  // not started: nothing happens
    EXPECT_TRUE(heights.empty());

    // The sequence demands every falling position first, then the nav mesh, then navigation, then
    // the report. Once a later call has matched, another SetPosition fails the test, which also
    // covers the extra update after landing.
    testing::InSequence order;
    // An expectation without an action of its own still runs the fixture's ON_CALL, so heights go
    // on being recorded.
    EXPECT_CALL(unit, SetPosition(_)).Times(testing::AtLeast(1));
    EXPECT_CALL(unit, SetPositionOnNavMesh((Vector3{4, 2, 6}))).Times(1);
    EXPECT_CALL(unit, EnableAutoNavigate()).Times(1);
    EXPECT_CALL(effect, HandleSpawnEffectComplete(_)).Times(1);

    drop.StartSpawnEffect({4, 0, 6});
    EXPECT_TRUE(drop.IsSpawning());
    // The start itself places the unit, before any update.
    ASSERT_FALSE(heights.empty());
    EXPECT_FLOAT_EQ(heights.front(), 10);  // 8 above the ground at 2
    const int frames = FramesToLand(drop);
    // 48 frames are 0.8 s for a fall of 8, an average of 10 a second. One frame either way allows
    // for rounding in the summed frame times.
    EXPECT_NEAR(frames, 48, 1);
    // Equal neighbours are allowed; only a rise fails.
    for (std::size_t i = 1; i < heights.size(); ++i)
        EXPECT_LE(heights[i], heights[i - 1]);
    EXPECT_GE(heights.back(), 2.0f);
    drop.Update(kFrame);  // landed: no more steps
}

TEST_F(SpawnEffectTest, ParachuteFallsFromWhereItWasReleasedAndDropsItsCanopyBeforeReporting) {
    ParachuteSpawnEffectController parachute;
    NiceMock<MockParachute> canopy;
    parachute.SetSpawnEffectHelper(base::Ref<ISpawnEffectHelper>(&effect));
    parachute.SetParachuteSpawnEffectHelper(base::Ref<IParachuteSpawnEffectHelper>(&canopy));
    // Unlike the default drop, this effect reports that it is spawning before it is started, so
    // IsSpawning alone doesn't show that a fall is under way.
    EXPECT_TRUE(parachute.IsSpawning()) << "made dropping";
    parachute.Update(kFrame);  // but not started: it stays where it is
    EXPECT_TRUE(heights.empty());

    testing::InSequence order;
    EXPECT_CALL(canopy, DestroyParachute()).Times(1);
    EXPECT_CALL(effect, HandleSpawnEffectComplete(_)).Times(1);
    parachute.StartSpawnEffect({0, 42, 0});  // 40 above the ground
    // The height is measured from the ground point, not from zero: 42 - 2 = 40.
    EXPECT_FLOAT_EQ(parachute.GetSpawnHeight(), 40);
    EXPECT_FLOAT_EQ(heights.front(), 42);
    EXPECT_NEAR(FramesToLand(parachute), 120, 1);  // 2 s at 20 a second
}

// With false as the first argument, both player types tried give Local. With true, the type
// decides, and the value cast from 9 gets None just as PlayerTypeId::None does.
TEST(UnitCreation, ByGameAndPlayerType) {
    EXPECT_EQ(ChooseUnitCreation(false, PlayerTypeId::Human), UnitCreation::Local);
    EXPECT_EQ(ChooseUnitCreation(false, PlayerTypeId::None), UnitCreation::Local);
    EXPECT_EQ(ChooseUnitCreation(true, PlayerTypeId::Human), UnitCreation::PlayerOwned);
    EXPECT_EQ(ChooseUnitCreation(true, PlayerTypeId::AI), UnitCreation::RoomOwned);
    EXPECT_EQ(ChooseUnitCreation(true, PlayerTypeId::None), UnitCreation::None);
    EXPECT_EQ(ChooseUnitCreation(true, static_cast<PlayerTypeId>(9)), UnitCreation::None);
}

// The mock's GetSpawnEffectHelper has no action set, so it returns an empty Ref, which here means
// a unit without an effect. Nothing has to land, so the event and then the callback run inside
// Begin.
TEST(UnitSpawnController, AUnitWithoutEffectIsReportedBeforeBeginReturns) {
    NiceMock<MockUnit> unit;
    base::Trackable spawner;
    SpawnEventHandler spawned;
    std::vector<std::string> calls;
    spawned.Add([&](const SpawnEventArgs& args) {
        EXPECT_EQ(args.Unit.Get(), &unit);
        calls.push_back("event");
    });
    UnitSpawnController::Begin(spawner, base::Ref<IUnitHelper>(&unit), {1, 0, 1}, spawned,
                               [&](base::Ref<IUnitHelper>) { calls.push_back("callback"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "callback"}));
}

TEST(UnitSpawnController, OverlappingSpawnsEachReportOnceToTheirOwnCaller) {
    NiceMock<MockUnit> first, second;
    NiceMock<MockSpawnEffect> firstEffect, secondEffect;
    ON_CALL(first, GetSpawnEffectHelper()).WillByDefault(Return(base::Ref<ISpawnEffectHelper>(&firstEffect)));
    ON_CALL(second, GetSpawnEffectHelper())
        .WillByDefault(Return(base::Ref<ISpawnEffectHelper>(&secondEffect)));
    // The mock only counts the start and never lands by itself, so the test decides when each
    // effect completes.
    EXPECT_CALL(firstEffect, StartSpawnEffect((Vector3{1, 0, 1}))).Times(2);  // here and in the last spawn
    EXPECT_CALL(secondEffect, StartSpawnEffect((Vector3{2, 0, 2}))).Times(1);

    base::Trackable spawner;
    SpawnEventHandler spawned;
    std::vector<std::string> calls;
    // Listeners on the shared event hear of both units, whereas each callback must get only its
    // own; "bad" would show a mix-up.
    spawned.Add([&](const SpawnEventArgs& args) { calls.push_back(args.Unit.Get() == &first ? "1" : "2"); });
    UnitSpawnController::Begin(
        spawner, base::Ref<IUnitHelper>(&first), {1, 0, 1}, spawned,
        [&](base::Ref<IUnitHelper> u) { calls.push_back(u.Get() == &first ? "cb1" : "bad"); });
    UnitSpawnController::Begin(
        spawner, base::Ref<IUnitHelper>(&second), {2, 0, 2}, spawned,
        [&](base::Ref<IUnitHelper> u) { calls.push_back(u.Get() == &second ? "cb2" : "bad"); });
    EXPECT_TRUE(calls.empty()) << "nothing before the effects land";

    // The second unit lands first, so reports must follow the order of landing and not the order
    // of the Begin calls.
    secondEffect.onComplete.Raise(SpawnEventArgs{base::Ref<IUnitHelper>(&second)});
    firstEffect.onComplete.Raise(SpawnEventArgs{base::Ref<IUnitHelper>(&first)});
    firstEffect.onComplete.Raise(
        SpawnEventArgs{base::Ref<IUnitHelper>(&first)});  // a second landing is not news
    EXPECT_EQ(calls, (std::vector<std::string>{"2", "cb2", "1", "cb1"}));

    // A spawner gone before its unit lands reports nothing.
    calls.clear();
    // Held by pointer so that the test can end the spawner's life between the start and the
    // landing.
    auto gone = std::make_unique<base::Trackable>();
    UnitSpawnController::Begin(*gone, base::Ref<IUnitHelper>(&first), {1, 0, 1}, spawned,
                               [&](base::Ref<IUnitHelper>) { calls.push_back("late"); });
    gone.reset();
    firstEffect.onComplete.Raise(SpawnEventArgs{base::Ref<IUnitHelper>(&first)});
    // Neither the shared event nor the callback has run, although the unit and its effect still
    // exist.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace varnholt::kestrane::core
