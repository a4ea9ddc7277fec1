// The range rings' disc lies on the terrain below it, follows its object when it moves
// or grows, and stays flat where no terrain lies below.

#include <gtest/gtest.h>

#include <algorithm>

#include "helpers/input/ground_decal.h"
#include "stage/render/mesh_renderer.h"
#include "stage/render/terrain.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kLift = 0.08f;

class GroundDecalTest : public testing::Test {
protected:
    GroundDecalTest() {
        stage.Log().ClearSinks();
        ::stage::Object& ground = stage.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -1, 0});
        terrain = &ground.AddComponent<::stage::Terrain>();
        terrain->noiseHeight = 0;
        terrain->features = {{.center = {5, 0}, .radius = 6, .height = 2}};
        ::stage::Object& decal = stage.CreateObject("Ring");
        decal.GetTransform().SetPosition({5, 3, 0});
        decal.GetTransform().SetLocalScale(::stage::Vec3{10});
        renderer = &decal.AddComponent<::stage::MeshRenderer>();
        decal.AddComponent<GroundDecal>();
        stage.Tick(kFrame);
    }

    /// The highest and lowest gap between the disc's points and the terrain below them.
    std::pair<float, float> GapRange() {
        float low = 1e9f, high = -1e9f;
        for (const ::stage::Vertex& vertex : renderer->GetMesh()->vertices) {
            const ::stage::Vec3 world = renderer->GetTransform().TransformPoint(vertex.position);
            const float gap = world.y - (terrain->HeightAt(world.x, world.z) - 1);
            low = std::min(low, gap);
            high = std::max(high, gap);
        }
        return {low, high};
    }

    ::stage::Stage stage;
    ::stage::Terrain* terrain = nullptr;
    ::stage::MeshRenderer* renderer = nullptr;
};

TEST_F(GroundDecalTest, TheDiscLiesOnTheHillBelowItAndFollowsItsObject) {
    ASSERT_NE(renderer->GetMesh(), nullptr);
    auto [low, high] = GapRange();
    EXPECT_NEAR(low, kLift, 1e-3f);
    EXPECT_NEAR(high, kLift, 1e-3f);
    const auto& vertices = renderer->GetMesh()->vertices;
    const auto top = std::max_element(vertices.begin(), vertices.end(), [](const auto& a, const auto& b) {
        return a.position.y < b.position.y;
    });
    // The hill's top is 2 above the plain at the disc's centre; its rim is lower.
    EXPECT_NEAR(renderer->GetTransform().TransformPoint(top->position).y, 1 + kLift, 0.05f);

    renderer->GetTransform().SetPosition({-8, 3, 4});
    renderer->GetTransform().SetLocalScale(::stage::Vec3{16});
    stage.Tick(kFrame);
    std::tie(low, high) = GapRange();
    EXPECT_NEAR(low, kLift, 1e-3f);
    EXPECT_NEAR(high, kLift, 1e-3f);
}

TEST_F(GroundDecalTest, BeyondTheTerrainTheDiscStaysFlatAtItsObject) {
    renderer->GetTransform().SetPosition({100, 3, 0});
    stage.Tick(kFrame);
    for (const ::stage::Vertex& vertex : renderer->GetMesh()->vertices)
        EXPECT_EQ(vertex.position.y, 0.0f);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
