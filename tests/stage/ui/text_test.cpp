// Shaping, wrapping, alignment, overflow and fonts that cannot be read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "stage/ui/text/font_library.h"
#include "stage/ui/text/glyph_atlas.h"
#include "stage/ui/text/text_layout.h"
#include "support/temp_folder.h"

namespace {

using stage::Vec2;
using namespace stage::ui;

// Lays out text with a real font library and glyph atlas, without a stage, and checks the glyph
// rectangles, line counts and extents that come back. Most tests go through Lay, which fills in
// the text, face, box and scale and leaves the other settings to the caller. Each test has a fresh
// library and atlas, so no glyph or fallback face is left over from another. The expected sizes
// are loose bounds around the face named in the fixture, so changing that face or the default text
// size can move them.
class TextTest : public testing::Test {
protected:
    FontLibrary fonts;
    GlyphAtlas atlas;
    // Must be declared after `fonts`, since members are built in order. A family that cannot be
    // found throws FontError, which fails every test here before its body runs.
    FaceId face = fonts.FindFamily("Inter", "Regular");

    // The settings come by value, so a caller can reuse its own. Any text, face, box or scale set
    // in them is overwritten.
    TextResult Lay(std::string_view text, Vec2 box, float scale = 1, TextSettings s = {}) {
        s.text = text;
        s.face = face;
        s.box = box;
        s.scale = scale;
        return LayoutText(fonts, atlas, s);
    }
    // Measures the glyph rectangles, not the reported extent, so it shows where the text was
    // really placed. Without glyphs it gives 0.
    static float Right(const TextResult& r) {
        float right = 0;
        for (const auto& g : r.glyphs)
            right = std::max(right, g.rect.max.x);
        return right;
    }
};

TEST_F(TextTest, ShapedWidthGrowsWithTheTextAndKeepsItsSizeAtEveryScale) {
    const TextResult one = Lay("Battle", {0, 0});
    const TextResult two = Lay("Battle Battle", {0, 0});
    EXPECT_GT(one.extent.x, 40);
    EXPECT_LT(one.extent.x, 90);
    EXPECT_EQ(one.glyphs.size(), 6u);
    // More than double because the space adds its own width. It also shows that a box of {0, 0}
    // does not wrap the text.
    EXPECT_GT(two.extent.x, 2 * one.extent.x);
    EXPECT_EQ(one.lines, 1);
    // Kerning: "AV" is narrower than "A" and "V" apart.
    EXPECT_LT(Lay("AV", {0, 0}).extent.x, Lay("A", {0, 0}).extent.x + Lay("V", {0, 0}).extent.x);
    // Drawn at 3 pixels a unit, glyphs are rendered three times as large and the
    // text keeps its size in canvas units (within the rounding of whole pixels).
    const TextResult sharp = Lay("Battle", {0, 0}, 3);
    EXPECT_NEAR(sharp.extent.x, one.extent.x, 2.0f);
    EXPECT_NEAR(sharp.glyphs[0].rect.Height(), one.glyphs[0].rect.Height(), 1.0f);
    // Every glyph edge lands on a whole pixel.
    for (const auto& g : sharp.glyphs) {
        // Multiplying by 3 turns canvas units into pixels: an edge at 4.3333 units is pixel 13,
        // while one at 4.5 would be pixel 13.5 and fail.
        EXPECT_FLOAT_EQ(g.rect.min.x * 3, std::round(g.rect.min.x * 3));
        EXPECT_FLOAT_EQ(g.rect.min.y * 3, std::round(g.rect.min.y * 3));
    }
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndAlignmentPlacesLines) {
    const std::string text = "Hold the bridge until the second wave arrives";
    const TextResult wrapped = Lay(text, {150, 400});
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_LE(wrapped.extent.x, 150.01f);
    // The height is that of the lines, not of the 400 unit box: three lines of 24 would give 72.
    EXPECT_NEAR(wrapped.extent.y, wrapped.lineHeight * wrapped.lines, 1e-3f);
    // No word is split: glyph count is the count of non-space characters.
    EXPECT_EQ(wrapped.glyphs.size(), 38u);
    EXPECT_EQ(Lay(text, {150, 400}, 1, {.wrap = false}).lines, 1);
    // The two newlines in a row leave an empty third line, which is counted.
    EXPECT_EQ(Lay("one\ntwo\n\nfour", {0, 0}).lines, 4);
    // A word longer than the box breaks inside it.
    EXPECT_GE(Lay("Unbreakableworditself", {60, 400}).lines, 2);

    TextSettings right;
    right.horizontal = HorizontalAlign::Right;
    // The tolerance leaves room for the gap between the last glyph's rectangle and the end of its
    // advance.
    EXPECT_NEAR(Right(Lay("Score", {300, 50}, 1, right)), 300, 2.0f);
    TextSettings centre;
    centre.horizontal = HorizontalAlign::Centre;
    centre.vertical = VerticalAlign::Middle;
    const TextResult middle = Lay("Score", {300, 50}, 1, centre);
    // A centred line of width w ends at 150 + w / 2, so one of 50 units ends at 175.
    EXPECT_NEAR(Right(middle), 150 + middle.extent.x / 2, 2.0f);
    // Starting from opposite extremes lets the first glyph set both bounds.
    float low = 1e9f, high = -1e9f;
    for (const auto& g : middle.glyphs) {
        low = std::min(low, g.rect.min.y);
        high = std::max(high, g.rect.max.y);
    }
    EXPECT_GT(low, 5);
    EXPECT_LT(high, 45);
}

TEST_F(TextTest, OverflowModesCutEllipsiseOrShrink) {
    const std::string text = "Reinforcements are on their way to the northern ridge";
    // With the default overflow the text runs on past the bottom of the box and does not count as
    // truncated. The next case shows that one line is all the box holds.
    const TextResult open = Lay(text, {200, 30});
    EXPECT_GT(open.lines, 1);
    EXPECT_FALSE(open.truncated);

    const TextResult cut = Lay(text, {200, 30}, 1, {.overflow = Overflow::Truncate});
    EXPECT_EQ(cut.lines, 1);
    EXPECT_TRUE(cut.truncated);

    // With wrapping off the width decides where to cut. The lower bound of 150 catches an ellipsis
    // placed long before the edge.
    const TextResult dots = Lay(text, {200, 30}, 1, {.wrap = false, .overflow = Overflow::Ellipsis});
    EXPECT_EQ(dots.lines, 1);
    EXPECT_TRUE(dots.truncated);
    EXPECT_LE(dots.extent.x, 200.01f);
    EXPECT_GT(dots.extent.x, 150);

    const TextResult small = Lay(text, {200, 60}, 1, {.overflow = Overflow::Shrink});
    // The result reports the size it settled on, which is how a caller learns that the text was
    // shrunk.
    EXPECT_LT(small.size, 20);
    EXPECT_LE(small.extent.y, 60.01f);
    EXPECT_LE(small.extent.x, 200.01f);
}

TEST_F(TextTest, ColourSpansColourTheirGlyphs) {
    TextSettings s;
    s.rich = true;
    s.colour = {1, 1, 1, 1};
    const TextResult r = Lay("a<color=#ff8000>bc</color>d", {0, 0}, 1, s);
    // The tags leave no glyphs: a, b, c and d remain. An assertion, because the lines below index
    // them.
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[0].colour, stage::Vec4(1, 1, 1, 1));
    // The green byte 80 is 128 in decimal, so 128 / 255 = 0.502. The glyph after the closing tag
    // goes back to the base colour.
    EXPECT_NEAR(r.glyphs[1].colour.g, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(r.glyphs[2].colour, r.glyphs[1].colour);
    EXPECT_EQ(r.glyphs[3].colour, stage::Vec4(1, 1, 1, 1));
    // Without rich text the tags are text.
    EXPECT_GT(Lay("a<color=#ff8000>b", {0, 0}).glyphs.size(), 4u);
}

TEST_F(TextTest, CharactersTheFaceLacksComeFromAFallbackFace) {
    const char32_t knight = 0x265E;
    ASSERT_FALSE(fonts.HasGlyph(face, knight)) << "pick a character the main face lacks";
    // Needs some installed face that has the character, so the assertions around it tell a lack of
    // fonts from a fault in the layout.
    const FaceId other = fonts.FaceFor(face, knight);
    ASSERT_NE(other, face) << "no installed face has the character";
    EXPECT_TRUE(fonts.HasGlyph(other, knight));
    const TextResult r = Lay("Move \xE2\x99\x9E now", {0, 0});
    // Four letters, the fallback glyph and three letters make 8; the two spaces add none.
    EXPECT_EQ(r.glyphs.size(), 8u);
}

TEST_F(TextTest, AMissingOrBrokenFontNamesItsFile) {
    testing_support::TempFolder folder;
    const auto missing = folder / "missing-face.otf";
    const auto broken = folder / "broken-face.otf";
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // LoadFile opens it. The other path is never created.
    std::ofstream(broken) << "this is not a font";
    for (const auto& file : {missing, broken}) {
        try {
            fonts.LoadFile(file);
            // Reached just when nothing is thrown. An exception of another type escapes the catch
            // and fails the test as well.
            ADD_FAILURE() << "no error for " << file;
        } catch (const FontError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(file.string()));
        }
    }
    try {
        fonts.FindFamily("Nonexistent Stencil", "Bold");
        ADD_FAILURE() << "no error for a missing family";
    } catch (const FontError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("Nonexistent Stencil"));
    }
}

TEST_F(TextTest, TheAtlasGrowsWithoutLosingGlyphs) {
    // Far too small for this many glyphs at size 40, so the atlas has to grow in the middle of one
    // layout.
    GlyphAtlas small(128, 64);
    TextSettings s;
    s.text = "The quick brown fox jumps over the lazy dog 0123456789";
    s.face = face;
    s.size = 40;
    const TextResult r = LayoutText(fonts, small, s);
    EXPECT_GT(small.Height(), 64);
    // Texture places are fractions of the atlas, so growth makes older ones stale: row 32 is 0.5
    // of a height of 64 but 0.25 of 128. Equal generations show that the result was worked out
    // after the last growth.
    EXPECT_EQ(r.atlasGeneration, small.Generation()) << "places refer to the atlas as it now is";
    // Each glyph's texture place holds ink.
    for (const auto& g : r.glyphs) {
        const int x = static_cast<int>((g.uv.min.x + g.uv.max.x) * 0.5f * static_cast<float>(small.Width()));
        // Rows run downwards, so the top of the glyph has the smaller row and is found in
        // uv.max.y. Were the two swapped, the loop below would not run and the ink would stay 0.
        const int y0 = static_cast<int>(g.uv.max.y * static_cast<float>(small.Height()));
        const int y1 = static_cast<int>(g.uv.min.y * static_cast<float>(small.Height()));
        // Sums a strip seven columns wide around the glyph's middle, since a single column could
        // fall in a gap of the letter.
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int dx = -3; dx <= 3; ++dx)
                ink += small.At(std::clamp(x + dx, 0, small.Width() - 1), y);
        EXPECT_GT(ink, 0);
    }
}

}  // namespace
