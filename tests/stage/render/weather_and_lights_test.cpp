// Rain as one batch around the camera, and the point lights chosen for a view.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "render_fixture.h"
#include "stage/render/lighting.h"
#include "stage/render/rain.h"
#include "stage/render/renderer.h"
#include "stage/world/clock.h"
#include "stage/world/content.h"
#include "stage/world/scenes.h"

namespace stage {
namespace {

class WeatherAndLightsTest : public testing::RenderTest {
protected:
    Renderer& renderer() { return stage.Get<Renderer>(); }
    Rain& MakeRain() {
        Object& object = stage.CreateObject("Rain");
        return object.AddComponent<Rain>();
    }
};

TEST_F(WeatherAndLightsTest, RainFallsAroundTheCameraAsOneBatchAfterTheGlass) {
    Camera& camera = MakeCamera({0, 5, -10}, {0, 0, 0});
    auto glass = Paint({1, 1, 1, 0.5f});
    glass->transparent = true;
    MakeRenderer("Glass", {0, 0, 0}, "primitive/box", glass);
    Rain& rain = MakeRain();
    rain.maxDrops = 400;
    rain.intensity = 0.5f;
    rain.SetCamera(&camera);

    Frames(1);
    DrawList list = renderer().Plan(camera.MakeView());
    ASSERT_EQ(list.transparent.size(), 2u);
    const DrawBatch& streaks = list.transparent[1];
    EXPECT_EQ(streaks.material, rain.GetMaterial());
    EXPECT_GT(streaks.instanceCount, 120u) << "most of the 200 streaks are seen";
    EXPECT_LE(streaks.instanceCount, 200u);
    const Bounds box = rain.Volume(camera.MakeView().eye);
    const Vec3 first = list.instances[streaks.firstInstance].model[3];
    for (std::uint32_t i = 0; i < streaks.instanceCount; ++i) {
        const Vec3 at = list.instances[streaks.firstInstance + i].model[3];
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(at, box.min)) &&
                    glm::all(glm::lessThanEqual(at, box.max)));
    }

    // It falls with game time, and only with game time.
    Frames(6);
    list = renderer().Plan(camera.MakeView());
    const Vec3 later = list.instances[list.transparent[1].firstInstance].model[3];
    EXPECT_NE(first, later);
    stage.GetClock().SetTimeScale(0);
    Frames(6);
    list = renderer().Plan(camera.MakeView());
    EXPECT_EQ(Vec3(list.instances[list.transparent[1].firstInstance].model[3]), later);

    // The box goes with the camera; a dry sky draws nothing.
    camera.GetTransform().SetPosition({100, 5, -10});
    EXPECT_NEAR(rain.Volume({0, 0, 0}).Center().x, 100, 1e-3f);
    rain.SetIntensity(0);
    list = renderer().Plan(camera.MakeView());
    EXPECT_EQ(list.transparent.size(), 0u) << "the glass is out of sight now, and the rain is dry";

    // A count no weather needs is a fault in the data, told and held in bounds.
    stage.GetContent().AddText("scenes/flood.json", R"({"objects": [{"name": "Flood",
        "components": [{"type": "Rain", "fields": {"maxDrops": 2000000000}}]}]})");
    stage.GetScenes().LoadNow("flood");
    EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr("maxDrops 2000000000")));
    EXPECT_EQ(stage.FindObjectsOfType<Rain>().back()->maxDrops, 50000);
}

TEST_F(WeatherAndLightsTest, TheLightsReachingNearestTheEyeAreChosenAndUnseenOnesSkipped) {
    const View view = MakeCamera({0, 0, 0}, {0, 0, 10}).MakeView();
    const std::vector<PointLight> lights = {
        {{0, 0, 40}, 5, {1, 1, 1}},           // far ahead
        {{0, 0, -30}, 5, {9, 9, 9}},          // behind the eye, beyond its reach: unseen
        {{0, 0, 8}, 4, {1, 0.5f, 0}},         // near ahead
        {{0, 0, -3}, 6, {0.2f, 0.2f, 0.2f}},  // behind, but the eye stands in its light
        {{0, 0, -2}, 6, {3, 3, 3}},           // the same, brighter
        {{2, 0, 10}, 0, {5, 5, 5}},           // no range
    };
    const auto positions = [](const std::vector<PointLight>& chosen) {
        std::vector<float> z;
        for (const PointLight& light : chosen)
            z.push_back(light.position.z);
        return z;
    };
    EXPECT_THAT(positions(SelectPointLights(lights, view, 8)), ::testing::ElementsAre(-2, -3, 8, 40));
    EXPECT_THAT(positions(SelectPointLights(lights, view, 2)), ::testing::ElementsAre(-2, -3));
}

}  // namespace
}  // namespace stage
