// Sky, clouds, water, faded glass and many point lights, drawn into an offscreen
// context and checked by the colour of pixels.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "render_fixture.h"
#include "stage/render/environment.h"
#include "stage/render/light.h"
#include "stage/render/offscreen_context.h"
#include "stage/render/render_error.h"
#include "stage/render/renderer.h"

namespace stage {
namespace {

// Renders effects into a 96 by 64 offscreen surface and compares colours at chosen points. Draw
// runs one frame and reads it back; At projects a world point through the camera to find its
// pixel, so the camera must not move between drawing and sampling. The tests mostly compare two
// frames, or two places in one frame, instead of fixing exact colours.
class EffectsRenderTest : public testing::RenderTest {
protected:
    void SetUp() override {
        try {
            context_ = std::make_unique<OffscreenContext>(96, 64);
        } catch (const RenderError& e) {
            GTEST_SKIP() << "no OpenGL context can be made here: " << e.what();
        }
        stage.Get<Renderer>().SetSurface(context_.get(), {.samples = 4, .shadowResolution = 256});
    }
    void TearDown() override {
        // `stage` belongs to the base fixture and outlives context_, so the renderer has to let go
        // of the surface before the context is destroyed.
        if (context_)
            stage.Get<Renderer>().SetSurface(nullptr);
    }
    Image Draw() {
        stage.Get<Renderer>().SetDrawing(true);
        Frames(1);
        return stage.Get<Renderer>().ReadPixels();
    }
    static Image::Pixel At(const Image& image, const Camera& camera, Vec3 world) {
        const Vec3 s = camera.WorldToScreenPoint(world);
        // Screen y counts up from the bottom and image rows down from the top: on 64 rows, y = 0
        // is row 63.
        return image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    }

    std::unique_ptr<OffscreenContext> context_;
};

TEST_F(EffectsRenderTest, TheSkyIsDrawnBehindEverythingAndCloudsCoverIt) {
    MakeCamera({0, 0, 0}, {0, 10, 10});
    auto& environment = stage.CreateObject("Environment").AddComponent<Environment>();
    environment.skyColor = {0.2f, 0.4f, 0.9f};
    environment.cloudColor = {1, 1, 1};
    environment.cloudCover = 0;
    const Image clear = Draw();
    const Image::Pixel blue = clear.At(48, 10);
    EXPECT_GT(blue.b, blue.r + 40) << "a clear sky is blue";

    environment.cloudCover = 1;
    const Image overcast = Draw();
    int greyer = 0;
    for (int x = 4; x < 92; x += 8) {
        const Image::Pixel p = overcast.At(x, 10);
        // Of 11 samples, x = 4 to 84, one counts as cloud when its blue lead over red is less than
        // half the clear sky's: with a lead of 100 before, below 50.
        if (p.b - p.r < (blue.b - blue.r) / 2)
            ++greyer;
    }
    EXPECT_GE(greyer, 8) << "most of an overcast sky is cloud";
}

TEST_F(EffectsRenderTest, FadedGlassLetsMoreThroughAndWaterFadesOutAtItsShore) {
    // Straight down, but for a tiny z offset that keeps the line of sight from running exactly
    // along the up axis, where a look-at has no defined roll.
    Camera& camera = MakeCamera({0, 20, 0.001f}, {0, 0, 0});
    camera.SetClearMode(ClearMode::Color);
    camera.backgroundColor = {0, 0, 1, 1};
    auto white = Paint({1, 1, 1, 1});
    white->unlit = true;
    white->transparent = true;
    MeshRenderer& glass = MakeRenderer("Glass", {-4, 0, 0}, "primitive/box", white);
    glass.GetTransform().SetLocalScale({3, 1, 3});
    const Image solid = Draw();
    glass.fade = 0.5f;
    const Image half = Draw();
    const Image::Pixel full = At(solid, camera, {-4, 0, 0});
    const Image::Pixel faded = At(half, camera, {-4, 0, 0});
    EXPECT_NEAR(faded.r, full.r / 2, 6) << "half the white over black-red background";
    EXPECT_NEAR(faded.b, (full.b + 255) / 2, 6);

    // A water disc over red ground: tinted in the middle, the ground untouched at its shore.
    auto red = Paint({1, 0, 0, 1});
    red->unlit = true;
    MakeRenderer("Ground", {0, -0.5f, 0}, "primitive/plane", red).GetTransform().SetLocalScale({40, 1, 40});
    auto water = Paint({0.1f, 0.4f, 0.6f, 0.8f});
    water->water = true;
    water->transparent = true;
    // Full water within 1 of the centre at x = 4, none from 3 outward. The shore sample at x = 7.5
    // is 3.5 out, so the red ground shows unchanged there.
    water->SetVector("_AlphaCenter", {4, 0, 0, 0});
    water->SetVector("_AlphaRadius", {1, 3, 0, 0});
    MakeRenderer("Water", {4, 0, 0}, "primitive/plane", water).GetTransform().SetLocalScale({8, 1, 8});
    const Image pond = Draw();
    const Image::Pixel ground = At(pond, camera, {0, 0, 6});
    const Image::Pixel middle = At(pond, camera, {4, 0, 0});
    const Image::Pixel shore = At(pond, camera, {7.5f, 0, 0});
    EXPECT_LT(middle.r + 60, ground.r) << "the water hides the ground in its middle";
    EXPECT_NEAR(shore.r, ground.r, 8) << "and shows it at its shore";
    EXPECT_NEAR(shore.b, ground.b, 8);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(EffectsRenderTest, SixPointLightsAtOnceEachLightTheirPatch) {
    Camera& camera = MakeCamera({0, 20, 0.001f}, {0, 0, 0});
    camera.SetClearMode(ClearMode::Color);
    MakeRenderer("Floor", {0, 0, 0}, "primitive/plane", Paint({0.8f, 0.8f, 0.8f, 1}))
        .GetTransform()
        .SetLocalScale({40, 1, 40});
    auto& environment = stage.CreateObject("Environment").AddComponent<Environment>();
    // With no ambient light and no sun made here, what brightens the floor comes from the point
    // lights.
    environment.ambientIntensity = 0;
    const std::vector<Vec3> spots = {{-8, 1, 4}, {0, 1, 4}, {8, 1, 4}, {-8, 1, -4}, {0, 1, -4}, {8, 1, -4}};
    for (const Vec3& spot : spots) {
        Object& object = stage.CreateObject("Flash");
        object.GetTransform().SetPosition(spot);
        auto& light = object.AddComponent<Light>();
        light.SetDirectional(false);
        // Neighbouring spots are 8 apart, so ranges of 2.5 do not overlap. The dark sample at (4,
        // 0, 0) is about 5.7 from the nearest lights.
        light.range = 2.5f;
        light.intensity = 3;
    }
    const Image image = Draw();
    for (const Vec3& spot : spots) {
        const Image::Pixel lit = At(image, camera, {spot.x, 0, spot.z});
        EXPECT_GT(lit.r, 60) << "under the light at " << spot.x << ", " << spot.z;
    }
    const Image::Pixel between = At(image, camera, {4, 0, 0});
    EXPECT_LT(between.r, 10) << "and dark between them";
}

}  // namespace
}  // namespace stage
