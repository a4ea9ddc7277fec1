/*
 * Spawns units through UnitSpawnHelper and checks when each is reported and in what state it then
 * stands. The fixture puts the spawner on a stage with the arena and collects the units it reports
 * in a list. Spawn returns the new unit at once, but the report waits for the spawn effect, which
 * runs as the stage ticks; a unit without an effect is reported before Spawn returns.
 */
#include "helpers/unit/unit_spawn_helper.h"

#include <gtest/gtest.h>

#include "helpers/unit/spawn_effect_helper.h"
#include "helpers/unit/unit_arena.h"
#include "stage/navigation/nav_mesh_agent.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::stage::Vec3;
using testing_support::kFrame;

class UnitSpawnTest : public testing::Test {
protected:
    UnitSpawnTest() {
        stage.Log().ClearSinks();
        testing_support::BuildArena(stage);
        spawner = &stage.CreateObject("Team").AddComponent<UnitSpawnHelper>();
        // Subscribed before any Spawn, since a unit without an effect is reported during that very
        // call.
        spawner->OnSpawnComplete().Add([this](const SpawnEventArgs& args) { reported.push_back(args.Unit); });
    }
    ~UnitSpawnTest() override {
        EXPECT_EQ(stage.Log().ErrorCount(), expectedErrors) << testing_support::ErrorsText(stage);
    }
    /// Frames until the spawner reports; -1 after five seconds.
    int FramesToReport() {
        // Counts from a spawn that is still running. The list is not cleared here, so an earlier
        // report would make this return 1.
        for (int frame = 1; frame <= 300; ++frame) {
            stage.Tick(kFrame);
            if (!reported.empty())
                return frame;
        }
        return -1;
    }

    ::stage::Stage stage;
    UnitSpawnHelper* spawner = nullptr;
    std::vector<base::Ref<IUnitHelper>> reported;
    std::size_t expectedErrors = 0;
};

TEST_F(UnitSpawnTest, ADroppedUnitFallsEightAndStandsNavigatingOnTheMeshBeforeItIsReported) {
    UnitHelper& rifleman = testing_support::MakeTemplate(stage, "Rifleman");
    int callbacks = 0;
    base::Ref<IUnitHelper> made =
        spawner->Spawn(nullptr, base::Ref<IUnitHelper>(&rifleman), {6, 0, -6}, "Rifleman",
                       [&callbacks](base::Ref<IUnitHelper>) { ++callbacks; });
    ASSERT_TRUE(made);
    EXPECT_NE(made.Get(), &rifleman) << "a copy, not the template";
    auto* unit = dynamic_cast<UnitHelper*>(made.Get());
    auto* effect = unit->Owner().GetComponent<DefaultSpawnEffectHelper>();
    EXPECT_TRUE(effect->IsSpawning());
    EXPECT_TRUE(effect->Enabled());
    // The requested point is at height 0; the drop itself puts the unit 8 above it.
    EXPECT_NEAR(unit->GetPosition()[1], 8, 0.3f);
    EXPECT_TRUE(reported.empty());

    EXPECT_NEAR(FramesToReport(), 48, 2);  // 0.8 s at 60 frames a second
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Get(), made.Get());
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(effect->IsSpawning());
    EXPECT_FALSE(effect->Enabled());
    EXPECT_NEAR(unit->GetPosition()[1], 0, 0.3f);
    EXPECT_TRUE(unit->GetNavMeshAgent()->Enabled());
    EXPECT_TRUE(unit->GetNavMeshAgent()->IsOnNavMesh());
}

TEST_F(UnitSpawnTest, AParachuteLandsFromItsReleaseHeightAndLosesItsCanopy) {
    UnitHelper& paratrooper = testing_support::MakeTemplate(stage, "Paratrooper");
    base::Ref<IUnitHelper> made =
        spawner->Spawn(nullptr, base::Ref<IUnitHelper>(&paratrooper), {-6, 40, 8}, "Rifleman", nullptr);
    ASSERT_TRUE(made);
    auto* unit = dynamic_cast<UnitHelper*>(made.Get());
    EXPECT_NEAR(unit->GetPosition()[1], 40, 0.3f);
    ASSERT_NE(unit->Owner().FindChild("Parachute"), nullptr);
    EXPECT_NEAR(FramesToReport(), 120, 2);  // 2 s at 20 a second
    // The canopy is looked for one frame after the report, to give its removal time to take
    // effect.
    stage.Tick(kFrame);
    EXPECT_EQ(unit->Owner().FindChild("Parachute"), nullptr);
    EXPECT_NEAR(unit->GetPosition()[1], 0, 0.3f);
}

TEST_F(UnitSpawnTest, AUnitWithoutEffectIsReportedBeforeSpawnReturnsAndATemplateThatIsNoUnitMakesNothing) {
    // This template has no spawn effect component, which is what makes the report immediate: no
    // tick runs between Spawn and the check.
    stage.GetContent().AddText("templates/units/Sapper.json", R"({"object": {"name": "Sapper", "components": [
        {"type": "UnitHelper", "fields": {"unitName": "Sapper"}}, {"type": "TestUnitDestruct"}],
      "children": [{"name": "View", "components": [{"type": "TestUnitView"}]}]}})");
    UnitHelper& sapper = testing_support::MakeTemplate(stage, "Sapper");
    base::Ref<IUnitHelper> made =
        spawner->Spawn(nullptr, base::Ref<IUnitHelper>(&sapper), {2, 0, 2}, "Sapper", {});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Get(), made.Get());

    // A null template gives back an empty reference and logs one error.
    EXPECT_FALSE(spawner->Spawn(nullptr, nullptr, {2, 0, 2}, "Ghost", {}));
    expectedErrors = 1;
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
