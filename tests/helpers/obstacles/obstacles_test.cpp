/*
 * Checks how obstacles behave on a small simulated stage: where the cover cells and nearest points
 * of a turned wall land, which obstacles a manager counts, when an obstacle receives a dither
 * component, and what solid and penetrable ones do to a shot. The fixture builds the arena and one
 * manager object. The tests then add templates as JSON text, instantiate them and read the
 * results, and the shot test also runs frames through Tick. Stub components stand in for the
 * projectile and its impact effect, and are registered by name before a test begins.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/projectiles/i_impact_effect_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "helpers/obstacles/bounding_box_helper.h"
#include "helpers/obstacles/destructible_obstacle_helper.h"
#include "helpers/obstacles/obstacle_dither.h"
#include "helpers/obstacles/obstacle_helper.h"
#include "helpers/obstacles/obstacle_manager_helper.h"
#include "obstacle_arena.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using obstacle_arena::Tick;

// Adds no behaviour to the interface. The shot test hands one instance out as the effect and then
// counts the others of this type that turn up in the stage.
class TestImpactEffect : public ::stage::Component, public IImpactEffectHelper {
public:
    static void Describe(::stage::Schema<TestImpactEffect>& /*schema*/) {}
};

/// A shot flying straight along +z on a kinematic body, with one effect for wood.
class TestProjectile : public ::stage::Component, public IProjectileHelper {
public:
    static void Describe(::stage::Schema<TestProjectile>& /*schema*/) {}
    base::Ref<ITargetableHelper> GetTarget() override { return nullptr; }
    base::Ref<IUnitHelper> GetAttacker() override { return nullptr; }
    float GetMoveDistance() override { return 0; }
    Vector3 GetDirection() override { return {0, 0, 1}; }
    Vector3 GetPosition() override { return ::stage::ToArray(GetTransform().Position()); }
    void SetPosition(const Vector3& xyz) override { GetTransform().SetPosition(::stage::ToVec3(xyz)); }
    float GetAOERadius() override { return 0; }
    void SetInitialVelocity(const Vector3&, float) override {}
    void ApplyTorque(const Vector3&) override {}
    // The flag goes up before the stage is asked to remove the owner, so a shot that can still be
    // reached after its hit reads as destroyed.
    void Destroy() override {
        destroyed = true;
        GetStage().Destroy(Owner());
    }
    bool IsActive() override { return true; }
    float GetImpactDamage() override { return 30; }
    void ClearTarget() override {}
    // Any material but wood gets an empty Ref, so the effects counted in the shot test can come
    // only from a request for wood.
    base::Ref<IImpactEffectHelper> GetImpactEffect(ImpactMaterialId id) override {
        return id == ImpactMaterialId::Wood ? woodEffect : base::Ref<IImpactEffectHelper>();
    }
    // Scaled by the frame time, so the speed is 12 units a second whatever the frame length. Half
    // a second of stage time puts a shot from z = 0 at z = 6.
    void Update() override { GetTransform().Translate({0, 0, 12 * GetStage().GetClock().DeltaTime()}, true); }

    base::Ref<IImpactEffectHelper> woodEffect;
    bool destroyed = false;
};

// Initialised at namespace scope, so registration is done before a test builds its stage. The &&
// chain stops at the first call that returns false, which would leave the names after it
// unregistered.
const bool registered = ::stage::RegisterComponent<TestImpactEffect>("ObstacleTestImpactEffect") &&
                        ::stage::RegisterComponent<TestProjectile>("ObstacleTestProjectile") &&
                        ::stage::RegisterComponent<obstacle_arena::TestUnit>("ObstacleTestUnit") &&
                        ::stage::RegisterComponent<obstacle_arena::TestTeams>("ObstacleTestTeams") &&
                        ::stage::RegisterComponent<obstacle_arena::TestGame>("ObstacleTestGame");

class ObstacleTest : public testing::Test {
protected:
    // The sinks are cleared before the arena is built. The log still counts errors without them,
    // and that count is what the tests read at their end.
    ObstacleTest() {
        stage.Log().ClearSinks();
        obstacle_arena::BuildArena(stage);
        manager = &stage.CreateObject("Obstacles").AddComponent<ObstacleManagerHelper>();
    }

    ::stage::Stage stage;
    // Not owned here: the component lives on the "Obstacles" object in the stage. Obstacles are
    // counted once they are children of that object.
    ObstacleManagerHelper* manager = nullptr;
};

TEST_F(ObstacleTest, FindsTheCoverCellBehindAnObstacleSeenFromAnEnemy) {
    ::stage::Object& object = stage.Instantiate("test/crate", {0, 0, -6}, ::stage::Quat(1, 0, 0, 0));
    stage.GetContent().AddText("templates/test/wall.json", R"({"object": {"name": "Wall", "layer": "Obstacle",
      "position": [5, 0, 0], "rotation": [0, 90, 0],
      "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 1], "centre": [0, 0.5, 0]}},
        {"type": "BoundingBoxHelper", "fields": {"center": [0, 0.5, 0], "size": [4, 1, 1]}},
        {"type": "ObstacleHelper", "fields": {"impactMaterialId": 1, "coverCells": [
          {"id": "front", "center": [0, 0, 1.2], "size": [1, 2, 1]},
          {"id": "back", "center": [0, 0, -1.2], "size": [1, 2, 1]}]}}]}})");
    ::stage::Object& wallObject = stage.Instantiate("test/wall", &manager->Owner());
    auto* wall = wallObject.GetComponent<ObstacleHelper>();
    ASSERT_NE(wall, nullptr);

    // Turned a quarter round, the wall runs along z; its "back" faces -x.
    const BoundingBox box = wall->GetBoundingBox();
    EXPECT_TRUE(box.Valid);
    // The edges are offsets from the box's centre along the wall's own axes: half the length of 4
    // puts left at -2, and half the height of 1 puts top at 0.5. Neither the quarter turn nor the
    // centre's height of 0.5 shows in them.
    EXPECT_EQ(box.left, (Vector3{-2, 0, 0}));
    EXPECT_EQ(box.top, (Vector3{0, 0.5f, 0}));
    const std::vector<CoverCell> cells = wall->GetCoverCells();
    ASSERT_EQ(cells.size(), 2u);
    const ::stage::Vec3 enemy{20, 0, 0};
    // Points into cells, so that vector has to stay alive and unchanged until the last use below.
    const CoverCell* behind = nullptr;
    for (const CoverCell& cell : cells) {
        const ::stage::Vec3 centre = ObstacleHelper::GetCoverCellCenterWorld(*wall, cell);
        // A cell counts as behind when it is farther from the enemy than the wall's own position.
        // The turn makes a local z offset a world x offset, so "back" lies at 5 - 1.2 = 3.8, which
        // is 16.2 from the enemy against the wall's 15, while "front" at 6.2 is only 13.8 away.
        if (glm::distance(centre, enemy) > glm::distance(::stage::ToVec3(wall->GetPosition()), enemy))
            behind = &cell;
    }
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(behind->id, "back");
    const ::stage::Vec3 centre = ObstacleHelper::GetCoverCellCenterWorld(*wall, *behind);
    EXPECT_NEAR(centre.x, 3.8f, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    // The AI steers for the wall's surface nearest to it.
    const Vector3 nearest = wall->GetNearestPoint({20, 0.5f, 0});
    // The turned wall is 1 thick along x, from 4.5 to 5.5, so its face towards x = 20 is at 5.5.
    EXPECT_NEAR(nearest[0], 5.5f, 1e-4f);

    // The crate and the wall both belong to the arena; only the crate can be destroyed.
    object.SetParent(&manager->Owner());
    // The crate was instantiated outside the manager's object and is counted once it is made a
    // child of it; the test makes no separate call to register it.
    EXPECT_EQ(manager->GetObstaclesAll().size(), 2u);
    EXPECT_EQ(manager->GetDestructibleObstaclesAll().size(), 1u);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(stage);
}

// The two templates differ only in name and layer and neither lists ObstacleDither, so the one
// found on the post was added at run time because of its layer.
TEST_F(ObstacleTest, KeepsItsWakePositionAndDithersOnlyOffTheMap) {
    stage.GetContent().AddText("templates/test/rock.json", R"({"object": {"name": "Rock", "layer": "Map",
      "components": [{"type": "ObstacleHelper"}]}})");
    stage.GetContent().AddText("templates/test/post.json", R"({"object": {"name": "Post", "layer": "Obstacle",
      "components": [{"type": "ObstacleHelper"}]}})");
    ::stage::Object& rock = stage.Instantiate("test/rock", {1, 0, 1}, ::stage::Quat(1, 0, 0, 0));
    ::stage::Object& post = stage.Instantiate("test/post", {2, 0, 2}, ::stage::Quat(1, 0, 0, 0));
    EXPECT_EQ(rock.GetComponent<ObstacleDither>(), nullptr);
    EXPECT_NE(post.GetComponent<ObstacleDither>(), nullptr);
    auto* obstacle = post.GetComponent<ObstacleHelper>();
    EXPECT_FALSE(obstacle->GetBoundingBox().Valid) << "no authored extents";
    // GetPosition answers with the place the obstacle had when it was instantiated, not with the
    // live transform, so code that moves an obstacle cannot expect the answer to follow.
    post.GetTransform().SetPosition({9, 0, 9});
    EXPECT_EQ(obstacle->GetPosition(), (Vector3{2, 0, 2}));
}

// Fence and block share a material and both have trigger colliders. Apart from their thickness
// only the penetrable flag differs, and it decides whether the shot flies on.
TEST_F(ObstacleTest, ASolidObstacleStopsAShotAndAPenetrableOneLetsItThrough) {
    ::stage::Object& effect = stage.CreateObject("Splinters");
    auto& effectMarker = effect.AddComponent<TestImpactEffect>();
    effect.SetActive(false);
    stage.GetContent().AddText("templates/test/fence.json",
                               R"({"object": {"name": "Fence", "layer": "Obstacle",
      "components": [{"type": "BoxCollider", "fields": {"size": [4, 2, 0.2], "centre": [0, 1, 0], "trigger": true}},
        {"type": "ObstacleHelper", "fields": {"impactMaterialId": 2, "penetrable": true}}]}})");
    stage.GetContent().AddText("templates/test/block.json",
                               R"({"object": {"name": "Block", "layer": "Obstacle",
      "components": [{"type": "BoxCollider", "fields": {"size": [4, 2, 0.5], "centre": [0, 1, 0], "trigger": true}},
        {"type": "ObstacleHelper", "fields": {"impactMaterialId": 2}}]}})");
    stage.Instantiate("test/fence", {0, 0, 3}, ::stage::Quat(1, 0, 0, 0));
    stage.Instantiate("test/block", {0, 0, 8}, ::stage::Quat(1, 0, 0, 0));

    ::stage::Object& shot = stage.CreateObject("Shot");
    shot.GetTransform().SetPosition({0, 1, 0});
    shot.AddComponent<::stage::SphereCollider>().SetRadius(0.05f);
    auto& body = shot.AddComponent<::stage::Rigidbody>();
    body.SetKinematic(true);
    auto& projectile = shot.AddComponent<TestProjectile>();
    projectile.woodEffect = &effectMarker;
    // The Ref turns false once the shot is destroyed, which a plain reference could not show, so
    // the loop below reaches the shot only through it.
    base::Ref<TestProjectile> alive(&projectile);

    int splinters = 0;
    for (int frame = 0; frame < 60 && alive; ++frame) {
        Tick(stage);
        // Tested again after Tick, because that tick may be the one that destroyed the shot. The
        // window from 4 to 7 lies past the fence at z = 3 and short of the block at z = 8.
        if (alive && alive->GetPosition()[2] > 4 && alive->GetPosition()[2] < 7) {
            EXPECT_FALSE(alive->destroyed) << "the fence let it through";
        }
    }
    EXPECT_FALSE(alive) << "the block stopped it";
    // Each hit leaves a new instance of the effect, so the marker the projectile hands out is left
    // out of the count.
    for (TestImpactEffect* e : stage.FindObjectsOfType<TestImpactEffect>())
        if (e != &effectMarker)
            ++splinters;
    EXPECT_EQ(splinters, 2) << "one effect at each surface it struck";
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(stage);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
