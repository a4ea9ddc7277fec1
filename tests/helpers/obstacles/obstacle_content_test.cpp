/*
 * Loads the baked obstacle templates with their models, instead of the plain boxes of the arena,
 * and checks that they have the parts the helpers need. The stage takes its content root from the
 * folder beside the running program, and the arena and manager are built on top. One test places
 * each template and inspects its components, the other shoots a crate and a barrel to see the
 * wreck and the chain of blasts work with the real content.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "helpers/hazards/aoe_explosive_helper.h"
#include "helpers/hazards/destroyed_obstacle_helper.h"
#include "helpers/hazards/tornado_motion_helper.h"
#include "helpers/obstacles/destructible_obstacle_helper.h"
#include "helpers/obstacles/explosive_obstacle_helper.h"
#include "helpers/obstacles/obstacle_dither.h"
#include "obstacle_arena.h"
#include "stage/render/mesh_renderer.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using obstacle_arena::TestUnit;
using obstacle_arena::Tick;

/// The baked content beside the test programs, models included.
std::filesystem::path BakedContent() {
    // The link names the running executable on Linux, so the folder is found from any working
    // directory. read_symlink throws if the link cannot be read.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
}

class ObstacleContentTest : public testing::Test {
protected:
    // The stage is initialised with its content root before this body runs, so the arena is added
    // to a stage that already knows the baked content.
    ObstacleContentTest() {
        stage.Log().ClearSinks();
        obstacle_arena::BuildArena(stage);
        stage.CreateObject("Obstacles").AddComponent("ObstacleManagerHelper");
    }
    ::stage::Object& Place(const std::string& name, ::stage::Vec3 at) {
        // The "obstacles/" prefix selects the baked templates; those the arena registers live
        // under "test/" and do not clash with them.
        return stage.Instantiate("obstacles/" + name, at, ::stage::Quat(1, 0, 0, 0));
    }

    ::stage::Stage stage{::stage::StageOptions{.contentRoot = BakedContent()}};
};

TEST_F(ObstacleContentTest, EveryObstacleTemplateLoadsWithItsModelAndItsParts) {
    // Checked first and fatally, so that absent baked models are reported with their path rather
    // than as a string of failed lookups.
    ASSERT_TRUE(std::filesystem::exists(BakedContent() / "models/sandbags.glb")) << BakedContent();
    for (const char* cover : {"sandbags", "wall", "bunker", "ruin"}) {
        ::stage::Object& object = Place(cover, {0, 0, 0});
        auto* obstacle = object.GetComponent<ObstacleHelper>();
        // Fatal because the following lines dereference the helper.
        ASSERT_NE(obstacle, nullptr) << cover;
        EXPECT_TRUE(obstacle->GetBoundingBox().Valid) << cover;
        EXPECT_EQ(obstacle->GetCoverCells().size(), 2u) << cover;
        EXPECT_NE(object.GetComponent<ObstacleDither>(), nullptr) << cover;
        EXPECT_FALSE(object.GetComponentsInChildren<::stage::MeshRenderer>().empty()) << cover << " is drawn";
    }
    EXPECT_NE(Place("crate", {0, 0, 0}).GetComponent<DestructibleObstacleHelper>(), nullptr);
    EXPECT_NE(Place("barrel", {0, 0, 0}).GetComponent<ExplosiveObstacleHelper>(), nullptr);
    EXPECT_NE(Place("mine", {0, 0, 0}).GetComponent<ExplosiveObstacleHelper>(), nullptr);
    EXPECT_NE(Place("tornado", {0, 0, 0}).GetComponent<TornadoMotionHelper>(), nullptr);
    for (const char* twin : {"network_crate", "network_barrel", "network_mine", "network_tornado"})
        EXPECT_NE(Place(twin, {0, 0, 0}).GetComponent<services::NetworkView>(), nullptr) << twin;
    // Lets everything placed above run together for two frames, so errors that appear after
    // loading are counted too.
    Tick(stage, 2);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(stage);
}

TEST_F(ObstacleContentTest, AShotCrateFallsToBoardsAndAHoledDrumBlowsUpItsNeighbour) {
    auto* crate = Place("crate", {0, 0, 0}).GetComponent<DestructibleObstacleHelper>();
    // The three hits fall within one frame, before the tick that removes the crate. The pointer
    // test guards against a template without the helper; a raw pointer does not turn null on
    // destruction, so crate must not be used after that tick.
    for (int shot = 0; shot < 3 && crate; ++shot)
        crate->ApplyDamage(50);
    Tick(stage);
    auto* wreck = stage.FindObjectOfType<DestroyedObstacleHelper>(true);
    ASSERT_NE(wreck, nullptr);
    // The baked wreck breaks into four separate bodies, where the arena's own wreck has one.
    EXPECT_EQ(wreck->Owner().GetComponentsInChildren<::stage::Rigidbody>().size(), 4u);

    auto* barrel = Place("barrel", {6, 0, 0}).GetComponent<ExplosiveObstacleHelper>();
    // Stands 1.5 from the first drum. It is held by Ref because the blast is expected to remove
    // it, and the check below asks exactly that.
    base::Ref<ExplosiveObstacleHelper> neighbour(
        Place("barrel", {7.5f, 0, 0}).GetComponent<ExplosiveObstacleHelper>());
    TestUnit& unit = obstacle_arena::MakeUnit(stage, "Bystander", {6, 0, 3});
    Tick(stage);
    barrel->ApplyDamage(100);
    // 40 frames are two thirds of a second, time for the first drum's blast to reach both the unit
    // and the second drum.
    Tick(stage, 40);
    EXPECT_GT(unit.damageTaken, 0);
    EXPECT_FALSE(neighbour) << "the blast set off the drum beside it";
    // Another 3 s let the neighbour's own destruction run its course before the error log is read.
    Tick(stage, 60 * 3);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(stage);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
