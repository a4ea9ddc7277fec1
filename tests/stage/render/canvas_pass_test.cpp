// The user interface drawn for real over an empty frame, checked by pixels: fills,
// rounded corners, fill cuts, clipping and text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "stage/render/offscreen_context.h"
#include "stage/render/render_error.h"
#include "stage/render/renderer.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace stage {
namespace {

class CanvasPassTest : public testing::Test {
protected:
    void SetUp() override {
        try {
            context_ = std::make_unique<OffscreenContext>(640, 360);
        } catch (const RenderError& e) {
            GTEST_SKIP() << "no OpenGL context can be made here: " << e.what();
        }
        stage.Get<Renderer>().SetSurface(context_.get(), {.samples = 4});
    }
    void TearDown() override {
        if (context_)
            stage.Get<Renderer>().SetSurface(nullptr);
        EXPECT_EQ(stage.Log().ErrorCount(), 0u);
    }
    /// The picture, y up from the bottom left as the canvas counts.
    Image::Pixel At(const Image& image, int x, int y) { return image.At(x, image.height - 1 - y); }

    std::unique_ptr<OffscreenContext> context_;
    Stage stage;
};

// A canvas authored at 320x180 on a 640x360 surface: every unit is two pixels.
constexpr const char* kScreen = R"({"objects": [{"name": "Canvas", "components": [
  {"type": "Canvas", "fields": {"referenceResolution": [320, 180]}}], "children": [
  {"name": "Red", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [10, 10], "size": [100, 60]}},
    {"type": "Image", "fields": {"colour": [1, 0, 0, 1], "cornerRadius": 20}}]},
  {"name": "Quarter", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [200, 10], "size": [80, 80]}},
    {"type": "Image", "fields": {"colour": [0, 1, 0, 1], "fill": "radial", "fillAmount": 0.25}}]},
  {"name": "Window", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [10, 100], "size": [50, 50]}},
    {"type": "RectMask"}], "children": [
    {"name": "Wide", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [150, 50]}},
      {"type": "Image", "fields": {"colour": [0, 0, 1, 1]}}]}]},
  {"name": "Label", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [120, 100], "size": [190, 70]}},
    {"type": "Text", "fields": {"text": "WM", "size": 60, "colour": [1, 1, 1, 1], "align": "centre"}}]}
]}]})";

TEST_F(CanvasPassTest, WidgetsDrawOverTheFrameAtTheSurfaceSize) {
    stage.GetScenes().LoadFromText("screen", kScreen);
    stage.Get<Renderer>().SetDrawing(true);
    stage.Tick(1.0f / 60);
    const Image image = stage.Get<Renderer>().ReadPixels();
    ASSERT_EQ(image.width, 640);

    const auto red = At(image, 120, 80);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 15);
    // The rounded corner leaves its very corner empty; an edge's middle is filled.
    EXPECT_LT(At(image, 21, 21).r, 15);
    EXPECT_GT(At(image, 120, 21).r, 240);

    // A quarter sweep clockwise from the top: the top right quarter only.
    EXPECT_GT(At(image, 500, 150).g, 240);
    EXPECT_LT(At(image, 440, 150).g, 15);
    EXPECT_LT(At(image, 500, 40).g, 15);

    // The mask keeps the wide image inside its window.
    EXPECT_GT(At(image, 60, 250).b, 240);
    EXPECT_LT(At(image, 200, 250).b, 15);

    // Text: ink inside the label, nothing outside it.
    int ink = 0;
    for (int y = 200; y < 340; ++y)
        for (int x = 240; x < 620; ++x)
            ink += At(image, x, y).r > 200 ? 1 : 0;
    EXPECT_GT(ink, 1000);
    EXPECT_LT(At(image, 630, 350).r, 15);
}

}  // namespace
}  // namespace stage
