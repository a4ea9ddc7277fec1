// Picture sources: faults that name file and line, shapes drawn anti-aliased from
// their exact edges, and the sheet that packs them with its sprite asset.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "picture_atlas.h"
#include "picture_source.h"
#include "stage/ui/image_sheet.h"
#include "stage/world/content.h"
#include "stage/world/stage.h"

namespace bake {
namespace {

constexpr const char* kFile = "content/pictures/broken.picture";

TEST(PictureTest, ABrokenSourceNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"circle 1 1 1 fill ffffff\n", ":1: the picture's 'size' comes before its shapes"},
        {"size 10 10\n# a comment\ncircle 5 5 2\n",
         ":3: 'circle' needs a fill, a gradient, a stroke or erase"},
        {"size 10 10\ncircle 5 5 2 fill red\n",
         ":2: 'red' is not a colour (rrggbb or rrggbbaa in hexadecimal)"},
        {"size 10 10\nrect 0 0 0 4 fill ffffff\n", ":2: 'rect' needs a width and a height above zero"},
        {"size 10 10\npolygon 0 0 5 5 fill ffffff\n", ":2: 'polygon' needs at least three corners"},
        {"size 10 10\nline 0 0 5 5 1 radius 2 fill ffffff\n", ":2: 'radius' is not a paint of a shape"},
        {"size 10 10\nborder 1 2 3\n", ":2: 'border' needs"},
        {"size 10 10\nscale 40\n", ":2: 'scale' is at most 8"},
        {"size 1000 10\nscale 8\ncircle 5 5 2 fill ffffff\n", ": a picture is at most 2048 pixels a side"},
        {"size 10 10\nsquare 1\n", ":2: 'square' is not a statement of a picture"},
        {"size 10 10\n", ": a picture needs at least one shape"},
        {"scale 2\n", ": a picture needs a 'size'"},
        {"size 10 10\nborder 6 0 6 0\ncircle 5 5 2 fill ffffff\n",
         ": the borders are wider than the picture"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        try {
            ParsePicture(kFile, text);
            ADD_FAILURE() << "no fault";
        } catch (const BakeError& e) {
            EXPECT_THAT(e.what(), testing::StartsWith(std::string(kFile) + expected));
        }
    }
}

/// The alpha at a point in units from the bottom left (the pixel's centre nearest it).
int Alpha(const Raster& r, double x, double y, double scale) {
    const int px = static_cast<int>(x * scale), py = r.height - 1 - static_cast<int>(y * scale);
    return r.rgba[(static_cast<std::size_t>(py) * r.width + px) * 4 + 3];
}

TEST(PictureTest, ShapesAreDrawnOverEachOtherWithSmoothEdges) {
    const Raster r = DrawPicture(ParsePicture(kFile, R"(
size 20 10
scale 2
rect 0 0 10 10 radius 4 fill ff0000
circle 15 5 4 fill 00ff00 stroke 0000ff 1
circle 15 5 1.5 erase
polygon 2 2 8 2 5 8 fill ffffff80
)"));
    ASSERT_EQ(r.width, 40);
    ASSERT_EQ(r.height, 20);
    // The rounded corner is clear, the middle of an edge covered.
    EXPECT_EQ(Alpha(r, 0.2, 0.2, 2), 0);
    EXPECT_EQ(Alpha(r, 5, 0.2, 2), 255);
    // Erased at the circle's centre; filled inside it; outside, nothing.
    EXPECT_EQ(Alpha(r, 15, 5, 2), 0);
    EXPECT_EQ(Alpha(r, 17, 5, 2), 255);
    EXPECT_EQ(Alpha(r, 19.9, 9.9, 2), 0);
    // Half-covered pixels along the edge: some lie strictly between clear and solid.
    int partial = 0;
    for (std::size_t i = 3; i < r.rgba.size(); i += 4)
        partial += r.rgba[i] > 20 && r.rgba[i] < 235 ? 1 : 0;
    EXPECT_GT(partial, 20);
    // Half-transparent white over red.
    const std::size_t at = (static_cast<std::size_t>(r.height - 1 - 8) * r.width + 10) * 4;
    EXPECT_EQ(r.rgba[at + 3], 255);
    EXPECT_NEAR(r.rgba[at + 1], 128, 3);
    EXPECT_EQ(r.rgba[at], 255);
    // The stroke is blue, on the circle's edge.
    const std::size_t edge = (static_cast<std::size_t>(r.height - 1 - 10) * r.width + 38) * 4;
    EXPECT_GT(r.rgba[edge + 2], 200);
}

TEST(PictureTest, TheSheetHoldsEveryPictureApartAndItsAssetSaysWhere) {
    const std::vector<PictureSource> pictures = {
        ParsePicture("content/pictures/frame.picture",
                     "size 30 20\nscale 2\nborder 5 6 7 8\noutset 1 2 3 4\nrect 0 0 30 20 fill ffffff\n"),
        ParsePicture("content/pictures/dot.picture", "size 8 8\ncircle 4 4 4 fill ffffff\n"),
    };
    const Atlas atlas = PackAtlas(pictures, "pictures/ui.png");
    stage::Stage stage;
    stage.GetContent().AddText("assets/pictures/ui.json", atlas.asset);
    const auto sheet = stage.GetContent().Asset<stage::ui::SpriteSheet>("pictures/ui");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->picture, "pictures/ui.png");
    const stage::ui::SpriteRegion* frame = sheet->Find("frame");
    const stage::ui::SpriteRegion* dot = sheet->Find("dot");
    ASSERT_TRUE(frame && dot);
    EXPECT_EQ(frame->rect.z, 60);
    EXPECT_EQ(frame->rect.w, 40);
    EXPECT_EQ(frame->border, stage::Vec4(10, 12, 14, 16));
    EXPECT_EQ(frame->outset, stage::Vec4(2, 4, 6, 8));
    EXPECT_FLOAT_EQ(frame->pixelsPerUnit, 2);
    EXPECT_FLOAT_EQ(dot->pixelsPerUnit, 3);
    // Apart, with room for smaller mipmaps between them.
    const auto apart = [](stage::Vec4 a, stage::Vec4 b) {
        return a.x + a.z + 4 <= b.x || b.x + b.z + 4 <= a.x || a.y + a.w + 4 <= b.y || b.y + b.w + 4 <= a.y;
    };
    EXPECT_TRUE(apart(frame->rect, dot->rect));
    // The frame's pixels are where the asset says, solid white.
    const auto pixel = [&](int x, int y) {
        return &atlas.sheet.rgba[(static_cast<std::size_t>(y) * atlas.sheet.width + x) * 4];
    };
    EXPECT_EQ(pixel(static_cast<int>(frame->rect.x) + 30, static_cast<int>(frame->rect.y) + 20)[3], 255);
    EXPECT_EQ(pixel(static_cast<int>(frame->rect.x) - 2, static_cast<int>(frame->rect.y) + 20)[3], 0);

    EXPECT_THROW(PackAtlas({pictures[1], pictures[1]}, "pictures/ui.png"), BakeError);
}

}  // namespace
}  // namespace bake
