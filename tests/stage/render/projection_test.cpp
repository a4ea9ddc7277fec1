// Projection and picking: world to screen and back, without a drawing context.

#include <gtest/gtest.h>

#include "render_fixture.h"
#include "stage/render/view.h"

namespace stage {
namespace {

class ProjectionTest : public testing::RenderTest {};

TEST_F(ProjectionTest, PointsAheadLandWhereTheyShouldWithScreenYUp) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});  // looks along +z
    camera.SetPixelSize(800, 600);
    struct Case {
        Vec3 world;
        bool right, above;
    };
    const Vec3 center = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(center.x, 400, 1e-3);
    EXPECT_NEAR(center.y, 300, 1e-3);
    EXPECT_NEAR(center.z, 10, 1e-4);  // distance in front of the eye
    for (const Case& c : {Case{{1, 1, 0}, true, true}, Case{{-1, 1, 0}, false, true},
                          Case{{1, -1, 0}, true, false}, Case{{-2, -3, 5}, false, false}}) {
        const Vec3 screen = camera.WorldToScreenPoint(c.world);
        EXPECT_EQ(screen.x > 400, c.right) << c.world.x << "," << c.world.y;
        EXPECT_EQ(screen.y > 300, c.above) << c.world.x << "," << c.world.y;
    }
    // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
    const float top = 10 * std::tan(glm::radians(camera.fieldOfView / 2));
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 0}).y, 600, 1e-2);
}

TEST_F(ProjectionTest, ScreenPointsTurnIntoRaysThroughTheWorldPointsTheyShow) {
    Camera& camera = MakeCamera({3, 8, -6}, {0, 0, 0});
    camera.SetPixelSize(1280, 720);
    for (const Vec3 world : {Vec3(0, 0, 0), Vec3(1.5f, 0.2f, 2), Vec3(-4, 1, 3)}) {
        const Vec3 screen = camera.WorldToScreenPoint(world);
        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
        // The world point lies on the ray, in front of its origin.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0);
        EXPECT_LT(glm::length(ray.At(along) - world), 1e-3f);
    }
    // The middle of the screen looks straight ahead.
    const Ray middle = camera.ScreenPointToRay({640, 360, 0});
    EXPECT_LT(glm::length(middle.direction - camera.GetTransform().Forward()), 1e-4f);
}

TEST_F(ProjectionTest, OrthographicAndSubRectangleViews) {
    Camera& camera = MakeCamera({0, 10, 0}, {0, 0, 0});  // looks down
    camera.SetPixelSize(400, 200);
    camera.orthographicSize = 5;
    camera.rect = {0.5f, 0, 0.5f, 1};  // the right half
    // Straight down, so distance does not shrink anything: 5 units up the screen is its top.
    const Vec3 center = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(center.x, 300, 1e-3);
    EXPECT_NEAR(center.y, 100, 1e-3);
    const Ray ray = camera.ScreenPointToRay({300, 150, 0});
    EXPECT_LT(glm::length(ray.direction - Vec3(0, -1, 0)), 1e-4f);
    EXPECT_NEAR(ray.origin.x, 0, 1e-3);
    EXPECT_NEAR(std::abs(ray.origin.z), 2.5f, 1e-3);  // half of the 5-unit half height
}

}  // namespace
}  // namespace stage
