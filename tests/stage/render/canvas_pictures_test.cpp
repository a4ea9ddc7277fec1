// Pictures and world canvases drawn for real: a sprite's pixels reach the frame, quads
// of one picture share a draw call, and world and curved canvases show in the 3D view
// behind what stands in front of them, at the size they are seen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "stage/render/canvas_pass.h"
#include "stage/render/canvas_pass_world.h"
#include "stage/render/offscreen_context.h"
#include "stage/render/render_error.h"
#include "stage/render/renderer.h"
#include "stage/ui/canvas.h"
#include "stage/ui/draw_list.h"
#include "stage/ui/text/glyph_atlas.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"
#include "support/temp_folder.h"

namespace stage {
namespace {

// Draws canvases with the real renderer into a 320 by 180 offscreen surface and judges them by the
// pixels read back. SetUp hands the context to the renderer and writes a picture and a sprite
// sheet, which a scene can then name; Draw loads a scene, ticks one frame and returns the image.
// Two tests read no pixels: one feeds draw lists straight to a CanvasPass and counts draw calls,
// the other asks WorldCanvasScale for a number. Where no context can be made, the tests are
// skipped.
class CanvasPicturesTest : public testing::Test {
protected:
    void SetUp() override {
        try {
            context_ = std::make_unique<OffscreenContext>(320, 180);
        } catch (const RenderError& e) {
            GTEST_SKIP() << "no OpenGL context can be made here: " << e.what();
        }
        stage.GetContent().SetRoot(folder.Path());
        std::filesystem::create_directories(folder / "pictures");
        // Left half red, right half blue.
        Image picture{8, 4, {}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(x < 4 ? 255 : 0), 0,
                                                         static_cast<std::uint8_t>(x < 4 ? 0 : 255), 255});
        WritePng(picture, folder / "pictures/halves.png");
        // The rect reads x, y, width, height, so [4, 0, 4, 4] starts at column 4 and takes the
        // blue half.
        stage.GetContent().AddText("assets/sheet.json", R"({"type": "SpriteSheet", "fields": {
            "picture": "pictures/halves.png", "sprites": [{"name": "blue", "rect": [4, 0, 4, 4]}]}})");
        stage.Get<Renderer>().SetSurface(context_.get(), {.samples = 1});
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skip in SetUp too, and then context_ is null and no
        // surface was set.
        if (context_)
            stage.Get<Renderer>().SetSurface(nullptr);
        EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
    }
    // `objects` is the inside of a JSON array: one object, or several joined by commas. The scene
    // stays loaded as "scene" afterwards, so a test that draws another one unloads it first.
    Image Draw(const std::string& objects) {
        stage.GetScenes().LoadFromText("scene", R"({"objects": [)" + objects + "]}");
        stage.Get<Renderer>().SetDrawing(true);
        stage.Tick(1.0f / 60);
        return stage.Get<Renderer>().ReadPixels();
    }
    /// The picture, y up from the bottom left as the canvas counts.
    static Image::Pixel At(const Image& image, int x, int y) { return image.At(x, image.height - 1 - y); }
    static bool Red(Image::Pixel p) { return p.r > 200 && p.g < 40 && p.b < 40; }

    testing_support::TempFolder folder;
    std::unique_ptr<OffscreenContext> context_;
    // Declared last and so destroyed first, while the context and the folder still exist.
    Stage stage;
};

// The eye looks along +z from z = -2. With 60 degrees from top to bottom it sees 2 * d * tan(30)
// metres of height at distance d: about 3.46 at 3 metres, or 52 pixels a metre.
constexpr const char* kCamera = R"({"name": "Camera", "position": [0, 0, -2], "components": [
    {"type": "Camera", "fields": {"fieldOfView": 60, "clear": "color", "backgroundColor": [0, 0, 0, 1]}}]})";

/// A canvas 1 metre square of `space` at `position`, all red.
std::string RedCanvas(const std::string& space, const std::string& position,
                      const std::string& rotation = "[0, 0, 0]") {
    return R"({"name": "Red", "position": )" + position + R"(, "rotation": )" + rotation +
           R"(, "components": [
        {"type": "RectTransform", "fields": {"size": [200, 200]}},
        {"type": "Canvas", "fields": {"space": ")" +
           space + R"(", "unitsPerMetre": 200, "curveRadius": 2}},
        {"type": "Image", "fields": {"colour": [1, 0, 0, 1]}}]})";
}

TEST_F(CanvasPicturesTest, ASpriteShowsItsPartOfThePictureTinted) {
    // The reference resolution equals the surface, so a unit is a pixel. "Whole" stretches 8
    // columns over x = 10 to 90, ten pixels each: x = 20 falls in red column 1 and x = 80 in blue
    // column 7.
    const Image image = Draw(R"({"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [320, 180]}}], "children": [
      {"name": "Whole", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [10, 10], "size": [80, 40]}},
        {"type": "Image", "fields": {"sprite": "pictures/halves.png"}}]},
      {"name": "Blue", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [120, 10], "size": [40, 40]}},
        {"type": "Image", "fields": {"sprite": "sheet#blue", "colour": [0.5, 0.5, 0.5, 1]}}]}]})");
    ASSERT_EQ(image.width, 320);
    EXPECT_TRUE(Red(At(image, 20, 30)));
    EXPECT_GT(At(image, 80, 30).b, 200);
    const auto tinted = At(image, 140, 30);
    EXPECT_NEAR(tinted.b, 128, 12);
    EXPECT_LT(tinted.r, 20);
    EXPECT_LT(At(image, 200, 30).b, 20);
}

TEST_F(CanvasPicturesTest, QuadsOfOnePictureShareADrawCall) {
    // The pass is used here without the renderer, so the test makes the context current itself.
    ASSERT_TRUE(context_->MakeCurrent());
    CanvasPass pass;
    ui::GlyphAtlas atlas;
    auto one = std::make_shared<const Image>(Image{2, 2, std::vector<std::uint8_t>(16, 255)});
    auto two = std::make_shared<const Image>(Image{2, 2, std::vector<std::uint8_t>(16, 128)});
    // Gives each entry a plain quad and, unless it is null, a picture quad on the same rect, so
    // plain and pictured quads are mixed.
    const auto list = [&](std::initializer_list<std::shared_ptr<const Image>> pictures) {
        ui::DrawList l;
        float x = 0;
        for (const auto& picture : pictures) {
            ui::DrawQuad shape;
            shape.rect = {{x, 0}, {x + 10, 10}};
            shape.clip = ui::Unbounded();
            l.quads.push_back(shape);
            if (picture) {
                ui::DrawQuad q = shape;
                q.texture = ui::QuadTexture::Picture;
                q.picture = l.PictureIndex(picture);
                l.quads.push_back(q);
            }
            x += 12;
        }
        return l;
    };
    // Seven quads, four plain and three of one picture: the plain ones do not break the run.
    pass.Draw(list({one, one, nullptr, one}), atlas, 320, 180);
    EXPECT_EQ(pass.LastDrawCalls(), 1);
    // The picture changes twice, and `one` coming back starts a third call instead of joining the
    // first.
    pass.Draw(list({one, two, one}), atlas, 320, 180);
    EXPECT_EQ(pass.LastDrawCalls(), 3);
}

TEST_F(CanvasPicturesTest, WorldAndCurvedCanvasesShowInTheViewBehindWhatIsInFront) {
    for (const std::string space : {"world", "curved"}) {
        SCOPED_TRACE(space);
        Image image = Draw(std::string(kCamera) + "," + RedCanvas(space, "[0, 0, 1]"));
        EXPECT_TRUE(Red(At(image, 160, 90)));
        EXPECT_FALSE(Red(At(image, 5, 5)));
        stage.GetScenes().Unload("scene");
        stage.Tick(1.0f / 60);

        // Seen from behind, a canvas shows nothing.
        image = Draw(std::string(kCamera) + "," + RedCanvas(space, "[0, 0, 1]", "[0, 180, 0]"));
        EXPECT_FALSE(Red(At(image, 160, 90)));
        stage.GetScenes().Unload("scene");
        stage.Tick(1.0f / 60);
    }
    // A box between the eye and the canvas hides it.
    const Image image = Draw(std::string(kCamera) + "," + RedCanvas("world", "[0, 0, 1]") + R"(,
        {"name": "Box", "position": [0, 0, 0], "scale": [0.4, 0.4, 0.4], "components": [
          {"type": "MeshRenderer", "fields": {"mesh": "primitive/box"}}]})");
    EXPECT_FALSE(Red(At(image, 160, 90)));
    // The canvas reaches 26 pixels from the centre, up to y = 116. The box's front face, 1.8
    // metres away with a half side of 0.2, reaches about 17, up to y = 107. So y = 112 is in the
    // strip of canvas showing above the box.
    EXPECT_TRUE(Red(At(image, 160, 112)));
}

TEST_F(CanvasPicturesTest, ACanvasIsDrawnAtTheSizeItIsSeen) {
    stage.GetScenes().LoadFromText(
        "scene", std::string(R"({"objects": [)") + kCamera + "," + RedCanvas("world", "[0, 0, 2]") + "]}");
    stage.Tick(1.0f / 60);
    const auto views = stage.Get<Renderer>().CameraViews();
    auto* canvas = stage.Find("Red")->GetComponent<ui::Canvas>();
    const auto far = WorldCanvasScale(*canvas, views, 4096);
    ASSERT_TRUE(far);
    // Only the canvas moves, from 4 metres off to 2, so the same views serve again; no tick is
    // needed for the new position to count.
    canvas->GetTransform().SetPosition({0, 0, 0});
    const auto near = WorldCanvasScale(*canvas, views, 4096);
    ASSERT_TRUE(near);
    // Half as far is twice as large, to a quarter octave.
    EXPECT_NEAR(std::log2(*near / *far), 1.0, 0.3);
    // No side of its picture passes the largest size.
    EXPECT_FLOAT_EQ(*WorldCanvasScale(*canvas, views, 50), 0.25f);
    canvas->GetTransform().SetPosition({0, 0, -5});
    EXPECT_FALSE(WorldCanvasScale(*canvas, views, 4096));
}

}  // namespace
}  // namespace stage
