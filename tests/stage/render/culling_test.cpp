// What a view draws: frustum, layer masks, cull distances, detail levels and batches.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "render_fixture.h"
#include "stage/render/light.h"
#include "stage/render/lod_group.h"
#include "stage/render/mesh_library.h"
#include "stage/render/primitives.h"
#include "stage/render/renderer.h"

namespace stage {
namespace {

// Checks which renderers end up in the draw list that Renderer::Plan builds for a view, and how
// they are grouped into batches; no pixels are read. A test places a camera, takes a View from it,
// adds objects and calls Plan. The list keeps opaque, transparent and shadow batches apart, and a
// batch points into the shared `instances` array by firstInstance. Objects added after the view
// was taken are still found, but after changing the camera the tests take a new view.
class CullingTest : public testing::RenderTest {
protected:
    Renderer& renderer() { return stage.Get<Renderer>(); }
    // The eye is at z = -10 looking toward +z, so a larger z is farther and anything below -10 is
    // behind it.
    View Ahead() {
        Camera& camera = MakeCamera({0, 2, -10}, {0, 0, 0});
        return camera.MakeView();
    }
};

TEST_F(CullingTest, OnlyWhatTheViewSeesIsDrawn) {
    const View view = Ahead();
    MakeRenderer("Ahead", {0, 0, 0});
    MakeRenderer("Behind", {0, 0, -30});
    MakeRenderer("Far off to the side", {200, 0, 0});
    MakeRenderer("Past the far plane", {0, 0, 2000});
    const DrawList list = renderer().Plan(view);
    EXPECT_EQ(list.stats.renderers, 1);
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].instanceCount, 1u);
}

TEST_F(CullingTest, LayerMasksAndPerLayerDistancesHide) {
    const int far = stage.DefineLayer("Fauna");
    Camera& camera = MakeCamera({0, 2, -10}, {0, 0, 0});
    MakeRenderer("Near", {0, 0, 0}).Owner().SetLayer(far);
    MakeRenderer("Far", {0, 0, 40}).Owner().SetLayer(far);
    MakeRenderer("Default far", {0, 0, 40});
    // Measured from the eye, "Near" is about 10 away and both far ones about 50. The limit of 20
    // counts for this layer only, so "Default far" stays.
    camera.layerCullDistances[far] = 20;
    EXPECT_EQ(renderer().Plan(camera.MakeView()).stats.renderers, 2);  // "Far" is past 20
    // The layer number is a bit in the mask as well as an index above. Clearing it takes "Near"
    // away too and leaves "Default far".
    camera.cullingMask &= ~(1u << far);
    EXPECT_EQ(renderer().Plan(camera.MakeView()).stats.renderers, 1);
    camera.cullingMask = 0;
    EXPECT_EQ(renderer().Plan(camera.MakeView()).stats.renderers, 0);
}

TEST_F(CullingTest, RepeatedMeshesShareOneBatchPerMaterial) {
    const View view = Ahead();
    auto red = Paint({1, 0, 0, 1});
    auto blue = Paint({0, 0, 1, 1});
    for (int i = 0; i < 10; ++i)
        MakeRenderer("Red " + std::to_string(i), {i * 0.5f - 2, 0, 0}, "primitive/figure", red);
    for (int i = 0; i < 5; ++i)
        MakeRenderer("Blue " + std::to_string(i), {i * 0.5f - 2, 0, 2}, "primitive/figure", blue);
    // A renderer that changed its own copy leaves its batch.
    MakeRenderer("Odd one", {0, 0, 4}, "primitive/figure", red).MaterialAt().color = {0, 1, 0, 1};
    const DrawList list = renderer().Plan(view);
    ASSERT_EQ(list.opaque.size(), 3u);
    std::vector<std::uint32_t> counts;
    for (const DrawBatch& b : list.opaque)
        counts.push_back(b.instanceCount);
    EXPECT_THAT(counts, ::testing::UnorderedElementsAre(10u, 5u, 1u));
    const std::size_t figure = list.opaque[0].mesh->TriangleCount();
    // All 16 instances, 10 + 5 + 1, use one mesh, so any batch can supply the count.
    EXPECT_EQ(list.stats.triangles, figure * 16 + 1 /* sky */);
    EXPECT_EQ(list.stats.drawCalls, 4);  // three batches and the sky, no sun so no shadow
}

TEST_F(CullingTest, NeighbouringPartsWithOneMaterialDrawAsOneRange) {
    // Three parts, as a model's primitives come from its file.
    MeshBuilder parts;
    parts.Box(Mat4(1));
    Mesh mesh = parts.Take("three parts");
    const auto third = static_cast<std::uint32_t>(mesh.indices.size() / 3);
    // Each pair is first index and index count. The parts lie end to end, which lets neighbours
    // merge into one range: with 36 indices they are {0, 12}, {12, 12} and {24, 12}.
    mesh.submeshes = {{0, third}, {third, third}, {2 * third, third}};
    stage.Get<MeshLibrary>().Add("models/three.gltf", mesh);
    Object& sun = stage.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    const View view = Ahead();
    MakeRenderer("One material", {-1, 0, 0}, "models/three.gltf");
    MeshRenderer& two = MakeRenderer("Two materials", {1, 0, 0}, "models/three.gltf");
    two.SetSharedMaterial(Paint({1, 0, 0, 1}), 1);  // parts 1 and 2 take the second
    const DrawList list = renderer().Plan(view);
    std::vector<std::uint32_t> counts;
    for (const DrawBatch& b : list.opaque)
        counts.push_back(b.indexCount / third);
    // Counted in parts: the first renderer draws 3 at once; the second draws part 0 alone, and
    // parts 1 and 2 together.
    EXPECT_THAT(counts, ::testing::UnorderedElementsAre(3u, 1u, 2u));
    ASSERT_EQ(list.shadow.size(), 1u);  // shadows need no materials: one range, both instances
    EXPECT_EQ(list.shadow[0].indexCount, 3 * third);
    EXPECT_EQ(list.shadow[0].instanceCount, 2u);
}

TEST_F(CullingTest, TransparentSurfacesComeFarthestFirstAndFadedOnesVanish) {
    const View view = Ahead();
    auto glass = Paint({1, 1, 1, 0.5f});
    glass->transparent = true;
    MakeRenderer("Near glass", {0, 0, 0}, "primitive/box", glass);
    MakeRenderer("Far glass", {0, 0, 5}, "primitive/box", glass);
    // Fade 0 drops a renderer from the plan, while 0.5 keeps it in the opaque list with the fade
    // stored in its instance.
    MakeRenderer("Gone", {1, 0, 0}).fade = 0;
    MakeRenderer("Half", {-1, 0, 0}).fade = 0.5f;
    const DrawList list = renderer().Plan(view);
    ASSERT_EQ(list.transparent.size(), 2u);
    // Column 3 of the model matrix is the position, so the glass at z = 5 must come before the one
    // at z = 0.
    EXPECT_GT(list.instances[list.transparent[0].firstInstance].model[3].z,
              list.instances[list.transparent[1].firstInstance].model[3].z);
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.instances[list.opaque[0].firstInstance].fade, 0.5f);
}

TEST_F(CullingTest, DetailLevelsFollowTheShareOfTheScreen) {
    Camera& camera = MakeCamera({0, 1, -5}, {0, 0.5f, 0});
    Object& figure = stage.CreateObject("Figure");
    auto& lod = figure.AddComponent<LodGroup>();
    auto make = [&](const char* name, const char* mesh) -> MeshRenderer& {
        Object& child = stage.CreateObject(name, figure);
        auto& r = child.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        return r;
    };
    MeshRenderer& high = make("High", "primitive/figure");
    MeshRenderer& low = make("Low", "primitive/figure_low");
    // A level pairs the least share of the screen it serves with its renderers. The share shrinks
    // with distance: at 5 metres it is above 0.15, at 30 between the two limits and at 500 below
    // 0.02, where nothing is drawn.
    lod.levels = {{0.15f, {&high}}, {0.02f, {&low}}};
    const auto drawn = [&]() {
        std::vector<std::string> names;
        const DrawList list = renderer().Plan(camera.MakeView());
        for (const DrawBatch& b : list.opaque)
            names.push_back(b.mesh->name);
        return names;
    };
    EXPECT_THAT(drawn(), ::testing::ElementsAre("primitive/figure"));
    camera.GetTransform().SetPosition({0, 1, -30});
    EXPECT_THAT(drawn(), ::testing::ElementsAre("primitive/figure_low"));
    camera.GetTransform().SetPosition({0, 1, -500});
    EXPECT_THAT(drawn(), ::testing::IsEmpty());
}

TEST_F(CullingTest, ShadowCastersOutsideTheViewStillCast) {
    Object& sun = stage.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    const View view = Ahead();
    MakeRenderer("Seen", {0, 0, 0});
    MeshRenderer& tall = MakeRenderer("Tall, just behind the eye", {0, 0, -12});
    tall.GetTransform().SetLocalScale({1, 6, 1});
    MakeRenderer("Not casting", {1, 0, 0}).castShadows = false;
    const DrawList list = renderer().Plan(view);
    ASSERT_TRUE(list.shadowSetup.has_value());
    // Two different pairs make these twos: "Seen" and "Not casting" are in view, while "Seen" and
    // the tall one behind the eye cast.
    EXPECT_EQ(list.stats.renderers, 2);
    ASSERT_EQ(list.shadow.size(), 1u);
    EXPECT_EQ(list.shadow[0].instanceCount, 2u);
    EXPECT_EQ(list.stats.drawCalls, 1 + 2 + 1);  // shadow, two opaque materials, sky
}

}  // namespace
}  // namespace stage
