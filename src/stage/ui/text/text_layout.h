#pragma once
/// Lays a text out in a box: shaping (with fallback faces for characters the face
/// lacks), line breaks at spaces and at '\n', alignment, and what happens to text that
/// does not fit. Colour spans are written `<color=#rrggbb>...</color>` (or #rrggbbaa)
/// when `rich` is on.
///
/// Sizes come in canvas units with the pixels per canvas unit that the text will be
/// drawn at: glyphs are shaped and placed at the drawn pixel size, so they land on
/// whole pixels at every screen size. Results are canvas units from the box's bottom left.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stage/ui/rect.h"
#include "stage/ui/text/font_library.h"
#include "stage/ui/text/glyph_atlas.h"

namespace stage::ui {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };
/// Text past the box: drawn anyway, cut at whole lines, cut with "…", or made smaller.
enum class Overflow { Overflow, Truncate, Ellipsis, Shrink };

struct TextSettings {
    std::string_view text;
    FaceId face = 0;
    float size = 20;  // canvas units (the em size)
    float scale = 1;  // pixels per canvas unit
    Vec2 box{0, 0};   // canvas units
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    Overflow overflow = Overflow::Overflow;
    float lineSpacing = 1.0f;  // times the face's line height
    Vec4 colour{1, 1, 1, 1};
    bool rich = false;
};

struct PlacedGlyph {
    Rect rect;  // canvas units from the box's bottom left
    Rect uv;
    Vec4 colour;
};

struct TextResult {
    std::vector<PlacedGlyph> glyphs;
    /// Width of the widest line and height of all lines, canvas units.
    Vec2 extent{0, 0};
    int lines = 0;
    float size = 0;  // the size used (smaller than asked when shrunk)
    bool truncated = false;
    /// Caret places: for each byte offset where a character starts (and the end), the
    /// x and the baseline y of the caret, canvas units. Single-line editing uses them.
    struct Caret {
        std::uint32_t byte;
        Vec2 at;
    };
    std::vector<Caret> carets;
    float lineHeight = 0;
    std::uint64_t atlasGeneration = 0;
};

TextResult LayoutText(FontLibrary& fonts, GlyphAtlas& atlas, const TextSettings& settings);

/// Decodes UTF-8; invalid bytes read as U+FFFD, one byte each.
char32_t NextCodepoint(std::string_view text, std::size_t& at);

}  // namespace stage::ui
