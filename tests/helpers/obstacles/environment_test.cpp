/*
 * Puts two checks on one stage: a sphere turned inside out beside an untouched one, and a
 * templated dish that turns about its z axis. One run of 30 frames serves both, and the results
 * are read after it.
 */
#include <gtest/gtest.h>

#include "helpers/environment/invert_normals.h"
#include "helpers/environment/radar_animator.h"
#include "obstacle_arena.h"
#include "stage/render/mesh_renderer.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

TEST(Environment, ADomeIsTurnedInsideOutAndARadarSweepsAboutItsForwardAxis) {
    ::stage::Stage stage;
    stage.Log().ClearSinks();
    ::stage::Object& dome = stage.CreateObject("Dome");
    auto& renderer = dome.AddComponent<::stage::MeshRenderer>();
    renderer.SetMesh("primitive/sphere");
    // Takes the same mesh name as the dome and serves as the control: an inversion that edited a
    // shared mesh in place would change both, and the comparisons below would fail.
    auto& other = stage.CreateObject("Ball").AddComponent<::stage::MeshRenderer>();
    other.SetMesh("primitive/sphere");
    dome.AddComponent<InvertNormals>();

    ::stage::Object& radar = stage.CreateObject("Radar");
    stage.GetContent().AddText(
        "templates/test/radar.json",
        R"({"object": {"name": "Dish", "components": [{"type": "RadarAnimator", "fields": {"rotateSpeed": 90}}]}})");
    ::stage::Object& dish = stage.Instantiate("test/radar", &radar);
    // 30 frames of 1/60 s make 0.5 s, and 90 degrees a second over that time gives the 45 expected
    // below.
    obstacle_arena::Tick(stage, 30);

    const ::stage::Mesh& original = *other.GetMesh();
    const ::stage::Mesh& turned = *renderer.GetMesh();
    ASSERT_EQ(turned.indices.size(), original.indices.size());
    EXPECT_EQ(turned.vertices[0].normal, -original.vertices[0].normal);
    // Swapping the first and third index reverses the triangle's winding, so its front face points
    // inwards together with the flipped normal.
    EXPECT_EQ(turned.indices[0], original.indices[2]);
    EXPECT_EQ(turned.indices[2], original.indices[0]);
    EXPECT_NEAR(dish.GetTransform().LocalEulerAngles().z, 45, 0.5f)
        << "90 degrees a second for half a second";
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
