// Images that show pictures: how a sprite is found (and the faults that name the file),
// and the quads simple, nine-sliced, tiled and filled images ask to be drawn.

#include <fstream>

#include "stage/render/image.h"
#include "stage/ui/image.h"
#include "stage/ui/ui_fixture.h"
#include "support/temp_folder.h"

namespace ui_test {
namespace {

using stage::Vec2;
using stage::ui::DrawList;
using stage::ui::DrawQuad;
using stage::ui::QuadTexture;
using stage::ui::Rect;

// Puts real PNG files in a temporary folder that serves as the content root, and adds the sheet
// and theme as text. The tests then find sprites by name and check the quads of a built draw list.
class ImageTest : public UiTest {
protected:
    // The folder must exist before the pictures are written, since opening a file for writing
    // creates no directories.
    void SetUp() override {
        stage.GetContent().SetRoot(folder.Path());
        std::filesystem::create_directories(folder / "pictures");
        Picture("pictures/sheet.png", 64, 32);
        Picture("pictures/wide.png", 40, 20);
        // The file exists but holds no PNG, which keeps a picture that can't be decoded apart from
        // one that is missing.
        std::ofstream(folder / "pictures/broken.png") << "not a picture at all";
        // A frame 30 pixels square with borders of 10 and an outset of 2 all round.
        stage.GetContent().AddText("assets/sheet.json", R"({"type": "SpriteSheet", "fields": {
            "picture": "pictures/sheet.png", "sprites": [
            {"name": "frame", "rect": [0, 0, 30, 30], "border": [10, 10, 10, 10], "outset": [2, 2, 2, 2]},
            {"name": "dense", "rect": [32, 0, 30, 30], "border": [12, 12, 12, 12], "pixelsPerUnit": 3},
            {"name": "outside", "rect": [40, 0, 30, 30]},
            {"name": "overfull", "rect": [0, 0, 30, 30], "border": [20, 0, 20, 0]}]}})");
        // The theme names the sheet, so a bare sprite name such as "frame" is looked up there. Its
        // style carries two colours, a dark one for the plain panel and a bluish one for the
        // sprite, which lets a test tell which was drawn.
        stage.GetContent().AddText("assets/theme.json", R"({"type": "Theme", "fields": {"sprites": "sheet",
            "panel": {"colour": [0.1, 0.1, 0.1, 1], "sprite": "frame", "spriteColour": [0.5, 0.5, 1, 1]}}})");
    }
    // Writes an opaque white picture, four bytes a pixel: 64 x 32 takes 8192 bytes. The cast comes
    // first so that the whole product is worked out in size_t.
    void Picture(const std::string& name, int width, int height) {
        stage::Image image{width, height,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
        stage::WritePng(image, folder / name);
    }
    /// A screen with one image of `fields` in a 100 x 60 box at (100, 100).
    void ShowImage(const std::string& fields, Vec2 size = {100, 60}) {
        // Removes the canvas of an earlier call at once, so that a test can show several images in
        // turn and each draw list holds just the newest.
        if (stage::Object* shown = stage.Find("Canvas"))
            stage.DestroyImmediate(*shown);
        // With anchors and pivot all at the bottom left, the position is the box's lower left
        // corner. The default box therefore spans (100, 100) to (200, 160) in canvas units, the
        // numbers the expected quads start from.
        Screen(CanvasObject(
            Box("Image",
                R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [100, 100],
                                   "size": [)" +
                    std::to_string(size.x) + ", " + std::to_string(size.y) + "]",
                R"({"type": "Image", "fields": {)" + fields + "}}"),
            R"(, "theme": "theme")"));
    }
    // Keeps the draw order, because the tests pick quads by index, and drops quads that show no
    // picture, so that the counts cover pictures alone.
    std::vector<DrawQuad> PictureQuads(const DrawList& list) {
        std::vector<DrawQuad> quads;
        for (const DrawQuad& q : list.quads)
            if (q.texture == QuadTexture::Picture)
                quads.push_back(q);
        return quads;
    }

    testing_support::TempFolder folder;
};

TEST_F(ImageTest, ASpriteThatLeadsNowhereIsAnErrorNamingIt) {
    // Each pair is a sprite name and a part of the message it must cause. "outside" runs from
    // pixel 40 to 70 in a picture 64 wide; the side borders of "overfull" add up to 40 pixels in a
    // sprite of 30.
    const std::pair<const char*, const char*> cases[] = {
        {"pictures/missing.png", "pictures/missing.png: no such picture"},
        {"pictures/broken.png", "pictures/broken.png: "},
        {"../secret.png", "../secret.png: not a valid content name"},
        {"nothing", "the sheet \"sheet\" has no sprite \"nothing\""},
        {"nosheet#frame", "nosheet"},
        {"outside", "its rectangle lies outside the picture pictures/sheet.png"},
        {"overfull", "sprite \"overfull\": its borders are wider than it"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        // Errors pile up over the cases, so each is measured against the count before it. Exactly
        // one more means that the last entry belongs to this case.
        const std::size_t before = stage.Log().ErrorCount();
        ShowImage(std::string(R"("sprite": ")") + name + "\"");
        ASSERT_EQ(stage.Log().ErrorCount(), before + 1);
        EXPECT_THAT(stage.Log().Errors().back(), testing::HasSubstr(message));
        EXPECT_THAT(stage.Log().Errors().back(), testing::HasSubstr("Canvas/Image"));
        // Keeps the fixture's tally of expected errors level with the one error each case logs on
        // purpose.
        ++expectedErrors;
    }
}

TEST_F(ImageTest, ASlicedFrameKeepsItsBordersAtTheirSizeAtEveryScale) {
    ShowImage(R"("sprite": "frame", "type": "sliced")");
    for (const float scale : {1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        // Quads are in pixels while borders are in canvas units: at scale 3 a border of 10 units
        // comes out 30 pixels wide.
        ui.SetScreenSize(Vec2(1280, 720) * scale);
        const auto quads = PictureQuads(ui.BuildDrawList());
        ASSERT_EQ(quads.size(), 9u);
        // Bottom row first, left to right; the outset puts the frame 2 units beyond the box.
        const Rect corner = quads[0].rect;
        // The box starts at 100 and the outset moves the frame's edge out to 98; the border of 10
        // then ends at 108.
        EXPECT_EQ(corner, Rect({Vec2(98, 98) * scale, Vec2(108, 108) * scale}));
        EXPECT_EQ(quads[8].rect, Rect({Vec2(192, 152) * scale, Vec2(202, 162) * scale}));
        // The centre stretches over what is left.
        EXPECT_EQ(quads[4].rect, Rect({Vec2(108, 108) * scale, Vec2(192, 152) * scale}));
        // A corner shows the picture's corner: a third of 30 pixels, v counted from the top row.
        EXPECT_NEAR(quads[0].uv.max.x, 10.0f / 64, 1e-6f);
        // The sprite fills rows 0 to 30 of a picture 32 high, so its bottom edge is at v 30/32 and
        // the border above it ends at 20/32: v falls as y rises.
        EXPECT_NEAR(quads[0].uv.min.y, 30.0f / 32, 1e-6f);
        EXPECT_NEAR(quads[0].uv.max.y, 20.0f / 32, 1e-6f);
    }
}

TEST_F(ImageTest, BordersFollowThePicturesDensityAndShrinkWhereTheBoxIsSmall) {
    // 12 pixels at 3 to a unit are 4 units.
    ShowImage(R"("sprite": "dense", "type": "sliced")");
    // This sprite has no outset, so its corner starts at the box itself.
    EXPECT_EQ(PictureQuads(ui.BuildDrawList())[0].rect, Rect({{100, 100}, {104, 104}}));
    // 10 + 10 units of border in a frame 14 + 4 units wide: they shrink to half of it
    // each, and only the four corners are left.
    ShowImage(R"("sprite": "frame", "type": "sliced")", {14, 14});
    const auto quads = PictureQuads(ui.BuildDrawList());
    // The frame is 18 units wide and each border gets 9, so the edges and the centre have no size
    // left and give no quads.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].rect, Rect({{98, 98}, {107, 107}}));
    EXPECT_EQ(quads[3].rect, Rect({{107, 107}, {116, 116}}));
}

TEST_F(ImageTest, TheCentreCanBeLeftOutOrTiled) {
    ShowImage(R"("sprite": "frame", "type": "sliced", "fillCentre": false)");
    EXPECT_EQ(PictureQuads(ui.BuildDrawList()).size(), 8u);

    // The centre of 84 x 44 units in tiles of 10 x 10: 9 columns and 5 rows, the last cut.
    ShowImage(R"("sprite": "frame", "type": "sliced", "tileCentre": true)");
    const auto quads = PictureQuads(ui.BuildDrawList());
    // Eight border quads plus 9 x 5 tiles. A tile is the sprite's middle, 30 - 10 - 10 = 10
    // pixels, at one pixel to a unit.
    ASSERT_EQ(quads.size(), 8u + 45u);
    std::vector<DrawQuad> tiles;
    // A border quad sticks out of the centre rectangle on at least one side, so only tiles pass.
    for (const DrawQuad& q : quads)
        if (q.rect.min.x >= 108 && q.rect.max.x <= 192 && q.rect.min.y >= 108 && q.rect.max.y <= 152)
            tiles.push_back(q);
    ASSERT_EQ(tiles.size(), 45u);
    const DrawQuad& last = tiles.back();
    // The last tile is the top right one. Eight whole columns end at 108 + 80 = 188 and four whole
    // rows at 108 + 40 = 148, which leaves 4 x 4 units.
    EXPECT_EQ(last.rect, Rect({{188, 148}, {192, 152}}));
    // Four units of ten show four tenths of the tile.
    EXPECT_NEAR(last.uv.max.x - last.uv.min.x, 0.4f * 10 / 64, 1e-5f);
}

TEST_F(ImageTest, ASimplePictureKeepsItsShapeAndAFilledOneIsCutOverItsWhole) {
    ShowImage(R"("sprite": "pictures/wide.png", "preserveAspect": true, "colour": [1, 0, 0, 1])", {100, 100});
    auto quads = PictureQuads(ui.BuildDrawList());
    ASSERT_EQ(quads.size(), 1u);
    // A 40 x 20 picture grows 2.5 times to 100 x 50 and is centred, with 25 units free below and
    // above.
    EXPECT_EQ(quads[0].rect, Rect({{100, 125}, {200, 175}}));
    EXPECT_EQ(quads[0].uv, Rect({{0, 1}, {1, 0}}));
    EXPECT_EQ(quads[0].colour, stage::Vec4(1, 0, 0, 1));

    ShowImage(R"("sprite": "frame", "type": "sliced", "fill": "radial", "fillAmount": 0.25)");
    quads = PictureQuads(ui.BuildDrawList());
    ASSERT_EQ(quads.size(), 9u);
    for (const DrawQuad& q : quads) {
        EXPECT_EQ(q.fill, stage::ui::FillCut::Radial);
        EXPECT_FLOAT_EQ(q.fillAmount, 0.25f);
        // All nine quads carry the same rectangle, the box without the outset, so the radial cut
        // runs across them as one shape instead of starting afresh in each.
        EXPECT_EQ(q.fillRect, Rect({{100, 100}, {200, 160}}));
    }
    // An amount of zero leaves no quads at all, not quads of no size.
    ShowImage(R"("sprite": "frame", "fill": "horizontal", "fillAmount": 0)");
    EXPECT_TRUE(PictureQuads(ui.BuildDrawList()).empty());
}

TEST_F(ImageTest, AStylesFrameDrawsForImagesMadeInCodeUnlessTheyRoundTheirOwnCorners) {
    Screen(CanvasObject(Box("Holder", R"("size": [100, 60])"), R"(, "theme": "theme")"));
    auto& image = Find("Canvas/Holder").AddComponent<stage::ui::Image>();
    image.style = "panel";
    auto quads = PictureQuads(ui.BuildDrawList());
    // The image names no sprite and no type of its own, yet the style's frame arrives sliced and
    // in the style's sprite colour.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].colour, stage::Vec4(0.5f, 0.5f, 1, 1));

    // A corner radius on the image rules out the style's picture: what remains is a plain quad in
    // the style's colour.
    image.cornerRadius = 6;
    const DrawList list = ui.BuildDrawList();
    EXPECT_TRUE(PictureQuads(list).empty());
    ASSERT_FALSE(list.quads.empty());
    EXPECT_EQ(list.quads.front().colour, stage::Vec4(0.1f, 0.1f, 0.1f, 1));
}

TEST_F(ImageTest, SpritesOfOneSheetShareOnePicture) {
    Screen(CanvasObject(
        Box("A", R"("size": [40, 40])", R"({"type": "Image", "fields": {"sprite": "frame"}})") + "," +
            Box("B", R"("size": [40, 40])", R"({"type": "Image", "fields": {"sprite": "dense"}})"),
        R"(, "theme": "theme")"));
    const DrawList list = ui.BuildDrawList();
    // The two sprites differ in rectangle and density but lie in one file, so the list holds that
    // picture once and both quads draw from it.
    EXPECT_EQ(list.pictures.size(), 1u);
    EXPECT_EQ(PictureQuads(list).size(), 2u);
}

}  // namespace
}  // namespace ui_test
