// Drawing for real into an offscreen context, checked by the colour of pixels.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "render_fixture.h"
#include "stage/render/light.h"
#include "stage/render/offscreen_context.h"
#include "stage/render/render_error.h"
#include "stage/render/renderer.h"
#include "stage/world/content.h"
#include "support/temp_folder.h"

namespace stage {
namespace {

// Gives each test a 96 by 64 surface with a real OpenGL context behind it. Where none can be made
// the tests are skipped, not failed.
class OffscreenRenderTest : public testing::RenderTest {
protected:
    void SetUp() override {
        try {
            context_ = std::make_unique<OffscreenContext>(96, 64);
        } catch (const RenderError& e) {
            // GTEST_SKIP also returns from SetUp, so the renderer is never handed an empty
            // context, and the test body does not run.
            GTEST_SKIP() << "no OpenGL context can be made here: " << e.what();
        }
        // The renderer gets a plain pointer; the fixture keeps ownership.
        stage.Get<Renderer>().SetSurface(context_.get(), {.samples = 4, .shadowResolution = 512});
    }
    // The renderer must let go of the surface first: context_ belongs to this class and is
    // destroyed before the base's stage, which would leave the renderer with a dangling pointer.
    // After a skip there is no context and nothing to take back.
    void TearDown() override {
        if (context_)
            stage.Get<Renderer>().SetSurface(nullptr);
    }
    Renderer& renderer() { return stage.Get<Renderer>(); }

    std::unique_ptr<OffscreenContext> context_;
};

// Compares each colour channel by itself and ignores alpha. A tolerance of 0 asks for an exact
// match.
bool Near(Image::Pixel p, int r, int g, int b, int tolerance = 40) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

TEST_F(OffscreenRenderTest, ARedCubeInTheMiddleOnABlueClear) {
    Camera& camera = MakeCamera({0, 0, -4}, {0, 0, 0});
    camera.SetClearMode(ClearMode::Color);
    camera.backgroundColor = {0, 0, 1, 1};
    auto red = Paint({1, 0, 0, 1});
    // Unlit, because the scene has no light.
    red->unlit = true;
    MakeRenderer("Cube", {0, 0, 0}, "primitive/box", red);

    // Drawing is off by default: the frame draws nothing.
    Frames(1);
    EXPECT_TRUE(renderer().ReadPixels().rgba.empty());

    renderer().SetDrawing(true);
    Frames(1);
    const Image image = renderer().ReadPixels();
    ASSERT_EQ(image.width, 96);
    ASSERT_EQ(image.height, 64);
    // The middle of a 96 by 64 image falls on the cube; two pixels in from the corner there is
    // only background.
    const Image::Pixel middle = image.At(48, 32), corner = image.At(2, 2);
    // Tone mapping leaves pure red a little short of 255.
    EXPECT_TRUE(Near(middle, 230, 0, 0, 30)) << int(middle.r) << " " << int(middle.g) << " " << int(middle.b);
    // Exact, unlike the cube: the clear colour is expected to reach the image without tone
    // mapping.
    EXPECT_TRUE(Near(corner, 0, 0, 255, 0)) << int(corner.r) << " " << int(corner.g) << " " << int(corner.b);
    ASSERT_EQ(renderer().LastStats().size(), 1u);
    EXPECT_EQ(renderer().LastStats()[0].drawCalls, 1);
    // Six faces of two triangles each.
    EXPECT_EQ(renderer().LastStats()[0].triangles, 12u);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(OffscreenRenderTest, TheSunShadowsTheGroundUnderAFloatingSlab) {
    Object& sun = stage.CreateObject("Sun");
    // The slight z keeps the direction from being exactly parallel to the y axis.
    sun.GetTransform().SetForward(Normalized({0, -1, 0.001f}));  // straight down
    Light& light = sun.AddComponent<Light>();
    light.intensity = 2;
    light.shadowSoftness = 1;
    // From the side and above, so the ground under the slab is in sight.
    Camera& camera = MakeCamera({0, 10, -10}, {1, 0, 0});
    camera.SetClearMode(ClearMode::Color);
    MeshRenderer& ground = MakeRenderer("Ground", {0, 0, 0}, "primitive/plane", Paint({0.8f, 0.8f, 0.8f, 1}));
    ground.GetTransform().SetLocalScale({20, 1, 20});
    MeshRenderer& slab = MakeRenderer("Slab", {2, 3, 0}, "primitive/box", Paint({0.8f, 0.8f, 0.8f, 1}));
    // The box is one unit wide, so the slab covers x from 1.25 to 2.75 and z from -0.75 to 0.75.
    // Under a vertical sun its shadow falls on the same stretch of ground.
    slab.GetTransform().SetLocalScale({1.5f, 0.2f, 1.5f});
    renderer().SetDrawing(true);
    Frames(1);
    const Image image = renderer().ReadPixels();
    ASSERT_FALSE(image.rgba.empty());
    // Finds the pixel that shows a point in the world. Screen y counts up from the bottom and
    // image rows count down from the top, so in a 64-row image a y of 10 is row 53. The point has
    // to be in view.
    const auto at = [&](Vec3 world) {
        const Vec3 s = camera.WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    };
    // The first point lies under the middle of the slab, the second more than four units from its
    // edge.
    const Image::Pixel shaded = at({2, 0, 0}), open = at({-3, 0, 0});
    // Keeps the next check honest, as a ground that is dark all over could say nothing about a
    // shadow.
    EXPECT_GT(open.r, 120);
    EXPECT_LT(shaded.r * 2, open.r) << int(shaded.r) << " in the shadow, " << int(open.r) << " in the sun";
    EXPECT_EQ(renderer().LastStats()[0].shadowDrawCalls, 2);  // two meshes
}

TEST_F(OffscreenRenderTest, ACameraDrawsIntoItsTextureAndStackedCamerasKeepWhatIsBelow) {
    Camera& below = MakeCamera({0, 0, -4}, {0, 0, 0});
    below.SetClearMode(ClearMode::Color);
    below.backgroundColor = {0, 1, 0, 1};
    Camera& above = MakeCamera({0, 0, -4}, {0, 0, 0});
    // The higher depth is drawn later, on top of the first camera's picture.
    above.depth = 1;
    // Clears depth but not colour, so the green stays wherever this camera draws nothing.
    above.SetClearMode(ClearMode::Depth);
    auto white = Paint({1, 1, 1, 1});
    white->unlit = true;
    MakeRenderer("Cube", {0, 0, 0}, "primitive/box", white);
    // With no layers to draw, this camera adds only its clear colour. The cube in the middle can
    // then only come from the upper camera.
    below.cullingMask = 0;  // only the background
    auto texture = std::make_shared<RenderTexture>(RenderTexture{32, 16});
    Camera& mirror = MakeCamera({0, 0, -4}, {0, 0, 0});
    mirror.SetClearMode(ClearMode::Color);
    mirror.backgroundColor = {1, 0, 0, 1};
    mirror.cullingMask = 0;
    mirror.SetTargetTexture(texture);
    renderer().SetDrawing(true);
    Frames(1);
    const Image screen = renderer().ReadPixels();
    ASSERT_FALSE(screen.rgba.empty());
    EXPECT_TRUE(Near(screen.At(2, 2), 0, 255, 0, 0));         // the lower camera's clear
    EXPECT_TRUE(Near(screen.At(48, 32), 230, 230, 230, 30));  // the upper camera's cube
    // Given a texture, ReadPixels reads that and not the surface, so the size is the texture's 32
    // by 16.
    const Image mirrored = renderer().ReadPixels(*texture);
    ASSERT_EQ(mirrored.width, 32);
    EXPECT_TRUE(Near(mirrored.At(16, 8), 255, 0, 0, 0));
    // One entry per camera, counting those that only clear and the one that draws into a texture.
    EXPECT_EQ(renderer().LastStats().size(), 3u);
}

TEST_F(OffscreenRenderTest, AFrameWrittenAsPngReadsBackTheSame) {
    Camera& camera = MakeCamera({0, 0, -4}, {0, 0, 0});
    camera.SetClearMode(ClearMode::Sky);
    MakeRenderer("Figure", {0, -0.5f, 0}, "primitive/figure", Paint({0.9f, 0.7f, 0.1f, 1}));
    renderer().SetDrawing(true);
    Frames(1);
    const Image image = renderer().ReadPixels();
    testing_support::TempFolder folder;
    WritePng(image, folder / "frame.png");
    // The path is what gets opened; the second argument is the name used in messages, as the
    // failing read below shows.
    const Image back = ReadImage(folder / "frame.png", "frame.png");
    EXPECT_EQ(back.width, image.width);
    // PNG is lossless, so every byte must match, alpha included.
    EXPECT_EQ(back.rgba, image.rgba);
    // The folder must already exist: WritePng does not create it.
    EXPECT_THROW(WritePng(image, folder / "no such folder" / "frame.png"), RenderError);
    try {
        ReadImage(folder / "none.png", "textures/none.png");
        ADD_FAILURE();
    } catch (const RenderError& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("textures/none.png: "));
    }
}

TEST_F(OffscreenRenderTest, PicturesTintSurfacesAndAMissingOneIsNamedAndDrawnWhite) {
    testing_support::TempFolder folder;
    stage.GetContent().SetRoot(folder.Path());
    std::filesystem::create_directories(folder / "textures");
    // Two by two pixels of four bytes each, all zero and so transparent black. The loop sets the
    // green and alpha bytes; for pixel 1 these are bytes 5 and 7.
    Image green{2, 2, std::vector<std::uint8_t>(16, 0)};
    for (int i = 0; i < 4; ++i) {
        green.rgba[i * 4 + 1] = 255;
        green.rgba[i * 4 + 3] = 255;
    }
    WritePng(green, folder / "textures/green.png");
    std::ofstream(folder / "textures/broken.png") << "not a picture";

    Camera& camera = MakeCamera({0, 0, -4}, {0, 0, 0});
    camera.SetClearMode(ClearMode::Color);
    camera.backgroundColor = {0, 0, 0, 1};
    // White paint without lighting lets the picture's own colours through, so a pixel shows
    // directly which texture was used.
    const auto unlit = [](const std::string& texture) {
        auto m = Paint({1, 1, 1, 1});
        m->unlit = true;
        m->texture = texture;
        return m;
    };
    // The side boxes reach in to x = 0.7 and the smaller middle one out to 0.4, which keeps a gap
    // between them.
    MakeRenderer("Left", {-1.2f, 0, 0}, "primitive/box", unlit("textures/green.png"));
    MakeRenderer("Middle", {0, 0, 0}, "primitive/box", unlit("textures/missing.png"))
        .GetTransform()
        .SetLocalScale({0.8f, 0.8f, 0.8f});
    MakeRenderer("Right", {1.2f, 0, 0}, "primitive/box", unlit("textures/broken.png"));
    renderer().SetDrawing(true);
    Frames(2);  // each fault is told once
    const Image image = renderer().ReadPixels();
    const auto at = [&](Vec3 world) {
        const Vec3 s = camera.WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    };
    // Sampled on the face towards the camera, at z -0.5, or -0.4 for the box scaled to 0.8.
    EXPECT_TRUE(Near(at({-1.2f, 0, -0.5f}), 0, 230, 0, 30));
    EXPECT_TRUE(Near(at({0, 0, -0.4f}), 230, 230, 230, 30));
    // Exactly two errors after two frames: a texture that failed is not reported again when it is
    // drawn again. Their order is left open.
    EXPECT_THAT(TakeErrors(),
                ::testing::UnorderedElementsAre(::testing::StartsWith("textures/missing.png: "),
                                                ::testing::StartsWith("textures/broken.png: ")));
}

TEST_F(OffscreenRenderTest, AnArenaMaskDimsTheGroundOutsideItsCircle) {
    // Looks down from above; the small z keeps the view from being exactly parallel to the y axis.
    Camera& camera = MakeCamera({0, 20, 0.001f}, {0, 0, 0});
    camera.SetClearMode(ClearMode::Color);
    auto mask = Paint({0.8f, 0.8f, 0.8f, 1});
    mask->unlit = true;
    mask->arenaMask = true;
    mask->SetVector("_Arena_Center", {-2, 0, 0, 0});  // x and z
    // Around x = -2 the circle reaches from x = -7 to x = 3.
    mask->SetFloat("_Arena_Radius", 5);
    MakeRenderer("Ground", {0, 0, 0}, "primitive/plane", mask).GetTransform().SetLocalScale({40, 1, 40});
    renderer().SetDrawing(true);
    Frames(1);
    const Image image = renderer().ReadPixels();
    const auto at = [&](Vec3 world) {
        const Vec3 s = camera.WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    };
    // These lie 0, 4 and 10 units from the centre, against a radius of 5.
    const int inside = at({-2, 0, 0}).g, nearEdge = at({2, 0, 0}).g, outside = at({8, 0, 0}).g;
    EXPECT_GT(inside, 150);
    EXPECT_GT(nearEdge, 150);  // inside, a unit from the rim
    // Less than 70 per cent of the inside, in whole numbers: with 200 inside, the outside must
    // stay below 140.
    EXPECT_LT(outside * 10, inside * 7) << outside << " outside, " << inside << " inside";
}

}  // namespace
}  // namespace stage
