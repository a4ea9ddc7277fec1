/*
 * Turns a string into positioned glyph quads and caret places. Colour tags are stripped first,
 * leaving plain text and one colour per byte; each paragraph is then shaped in runs of one face,
 * broken into lines, cut if the overflow mode asks for it, and placed. Byte offsets into the plain
 * text tie the stages together: glyph clusters, colours and carets all use them. Layout works in
 * drawn pixels and divides by the scale on output, and shrinking repeats the whole pass at smaller
 * sizes.
 */
#include "stage/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace stage::ui {

// `at` must be below text.size() on entry, and it moves forward by at least one byte, so loops
// over a text end. For E2 80 A6 the lead byte gives 2, the next makes it 0x80 and the last 0x2026,
// with `at` advanced by 3.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    int extra = 0;
    char32_t value = 0;
    if (first < 0x80) {
        ++at;
        return first;
    } else if ((first & 0xE0) == 0xC0) {
        extra = 1;
        value = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2;
        value = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3;
        value = first & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    // The sequence would run past the end of the text, so its continuation bytes must not be read.
    if (at + extra >= text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so a valid character right after a broken sequence
            // is still decoded.
            ++at;
            return 0xFFFD;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return value;
}

namespace {

struct Glyph {
    FaceId face;
    std::uint32_t index;
    std::uint32_t cluster;
    float advance;
    float offsetX;
    float offsetY;
    bool space;
    bool ellipsis = false;
};

struct Line {
    std::size_t begin;
    std::size_t end;
    float width;  // pixels, trailing spaces left out
};

/// Strips colour tags; `colours` gets the colour of every byte of the plain text.
std::string ParseRich(std::string_view text, Vec4 base, bool rich, std::vector<Vec4>& colours) {
    std::string plain;
    // The bottom entry is the base colour and is never popped, so stack.back() is valid
    // throughout; a closing tag with nothing open stays in the text as typed.
    std::vector<Vec4> stack{base};
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag == "/color" && stack.size() > 1) {
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
                // The prefix is 7 characters, so 13 means six hex digits and 15 means eight.
                if (tag.starts_with("color=#") && (tag.size() == 13 || tag.size() == 15)) {
                    const std::string hex(tag.substr(7));
                    char* end = nullptr;
                    const unsigned long value = std::strtoul(hex.c_str(), &end, 16);
                    if (end && *end == '\0') {
                        const bool alpha = hex.size() == 8;
                        // Six digits get an opaque alpha: ff8000 becomes ff8000ff. The alpha is
                        // then multiplied by the base alpha, so fading the whole text also fades
                        // its coloured spans.
                        const unsigned long rgba = alpha ? value : (value << 8) | 0xFF;
                        stack.push_back({static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
                                         static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
                                         static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
                                         static_cast<float>(rgba & 0xFF) / 255.0f * base.a});
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Anything not taken as a tag lands here, one byte at a time, which keeps `colours`
        // exactly as long as `plain`.
        plain.push_back(text[i]);
        colours.push_back(stack.back());
        ++i;
    }
    return plain;
}

// Appends the glyphs of plain[begin, end) to `out`. Neighbouring characters that resolve to the
// same face are shaped together as one run; a change of face flushes the run before it.
void ShapeParagraph(FontLibrary& fonts, FaceId primary, int pixels, std::string_view plain, std::size_t begin,
                    std::size_t end, std::vector<Glyph>& out) {
    std::vector<FontLibrary::Shaped> shaped;
    std::size_t runStart = begin;
    FaceId runFace = primary;
    std::size_t at = begin;
    auto flush = [&](std::size_t runEnd) {
        if (runEnd <= runStart)
            return;
        shaped.clear();
        fonts.SetPixelSize(runFace, pixels);
        // Passing runStart as the cluster base makes clusters offsets into the whole plain text,
        // not into the run, which the lookup of plain[s.cluster] below depends on.
        fonts.Shape(runFace, plain.substr(runStart, runEnd - runStart), static_cast<std::uint32_t>(runStart),
                    shaped);
        for (const auto& s : shaped)
            out.push_back(
                {runFace, s.glyph, s.cluster, s.advance, s.offsetX, s.offsetY, plain[s.cluster] == ' '});
    };
    while (at < end) {
        const std::size_t charStart = at;
        // Decoding sees the text beyond `end`, but a newline there is no continuation byte, so a
        // broken sequence cannot carry `at` into the next paragraph.
        const char32_t cp = NextCodepoint(plain, at);
        const FaceId face = fonts.FaceFor(primary, cp);
        if (face != runFace) {
            flush(charStart);
            runStart = charStart;
            runFace = face;
        }
    }
    flush(end);
}

// Sums the advances of glyphs[begin, end) without trailing spaces, so spaces at a line's end
// affect neither alignment nor the fit test for the ellipsis. A range of spaces has width 0.
float WidthOf(const std::vector<Glyph>& glyphs, std::size_t begin, std::size_t end) {
    while (end > begin && glyphs[end - 1].space)
        --end;
    float width = 0;
    for (std::size_t i = begin; i < end; ++i)
        width += glyphs[i].advance;
    return width;
}

TextResult LayoutAt(FontLibrary& fonts, GlyphAtlas& atlas, const TextSettings& s, const std::string& plain,
                    const std::vector<Vec4>& colours, float size) {
    TextResult result;
    result.size = size;
    const float scale = s.scale > 0 ? s.scale : 1;
    // Size 20 at scale 1.5 is shaped at 30 pixels; tiny sizes are held at 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(size * scale)));
    fonts.SetPixelSize(s.face, pixels);
    const FaceMetrics metrics = fonts.Metrics(s.face);
    const float lineHeight = std::round(metrics.lineHeight * s.lineSpacing);
    const float ascender = std::round(metrics.ascender);
    const Vec2 box = s.box * scale;

    // Shape every paragraph, then break lines greedily at spaces.
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    std::size_t paragraph = 0;
    // Runs at least once, so an empty text still gives one empty line, and a text ending in a
    // newline gets an empty last line.
    for (;;) {
        std::size_t stop = plain.find('\n', paragraph);
        if (stop == std::string::npos)
            stop = plain.size();
        const std::size_t first = glyphs.size();
        ShapeParagraph(fonts, s.face, pixels, plain, paragraph, stop, glyphs);
        std::size_t lineStart = first;
        std::size_t lastBreak = first;
        float x = 0;
        for (std::size_t i = first; i < glyphs.size(); ++i) {
            // Spaces never start a new line themselves; they hang past the edge. Requiring i >
            // lineStart puts at least one glyph on every wrapped line, however narrow the box.
            const bool breaks = s.wrap && box.x > 0 && !glyphs[i].space &&
                                x + glyphs[i].advance > box.x + 0.01f && i > lineStart;
            if (breaks) {
                // Cuts after the last space, or in mid-word when the line has none. With a 50
                // pixel box and 10 pixel glyphs, "abc defg" overflows at "e": the first line is
                // "abc " with width 30, the next starts at "d", and x restarts at 10 for the "d"
                // already passed.
                const std::size_t cut = lastBreak > lineStart ? lastBreak : i;
                lines.push_back({lineStart, cut, WidthOf(glyphs, lineStart, cut)});
                lineStart = cut;
                while (lineStart < glyphs.size() && lineStart < i && glyphs[lineStart].space)
                    ++lineStart;
                lastBreak = lineStart;
                x = 0;
                for (std::size_t j = lineStart; j < i; ++j)
                    x += glyphs[j].advance;
            }
            x += glyphs[i].advance;
            if (glyphs[i].space)
                lastBreak = i + 1;
        }
        lines.push_back({lineStart, glyphs.size(), WidthOf(glyphs, lineStart, glyphs.size())});
        if (stop >= plain.size())
            break;
        paragraph = stop + 1;
    }

    // What does not fit.
    const bool cuts = s.overflow == Overflow::Truncate || s.overflow == Overflow::Ellipsis;
    if (cuts && box.y > 0) {
        // Half a pixel of slack absorbs rounding: a box of 71.6 with 24 pixel lines holds 3, not
        // 2. One line is kept even when the box is shorter than that.
        const auto fit = static_cast<std::size_t>(std::max(1.0f, std::floor((box.y + 0.5f) / lineHeight)));
        if (lines.size() > fit) {
            lines.resize(fit);
            result.truncated = true;
        }
    }
    if (s.overflow == Overflow::Ellipsis && box.x > 0) {
        const char* dots = "\xE2\x80\xA6";
        const FaceId face = fonts.FaceFor(s.face, 0x2026);
        std::vector<FontLibrary::Shaped> shaped;
        fonts.SetPixelSize(face, pixels);
        fonts.Shape(face, dots, 0, shaped);
        float dotsWidth = 0;
        for (const auto& g : shaped)
            dotsWidth += g.advance;
        for (std::size_t li = 0; li < lines.size(); ++li) {
            Line& line = lines[li];
            const bool last = li + 1 == lines.size();
            // A last line that fits still gets the ellipsis when lines below it were dropped,
            // since that is the only sign of the missing text.
            if (line.width <= box.x + 0.01f && !(last && result.truncated))
                continue;
            while (line.end > line.begin && WidthOf(glyphs, line.begin, line.end) + dotsWidth > box.x + 0.01f)
                --line.end;
            while (line.end > line.begin && glyphs[line.end - 1].space)
                --line.end;
            // The ellipsis glyphs go after the kept ones; later lines index past them.
            const auto insertAt = static_cast<std::ptrdiff_t>(line.end);
            std::vector<Glyph> added;
            // The ellipsis borrows the cluster of the first glyph after the cut and so takes that
            // character's colour; at the end of the text it falls back to the settings' colour.
            const std::uint32_t cluster = line.end < glyphs.size() ? glyphs[line.end].cluster
                                                                   : static_cast<std::uint32_t>(plain.size());
            for (const auto& g : shaped)
                added.push_back({face, g.glyph, cluster, g.advance, g.offsetX, g.offsetY, false, true});
            glyphs.insert(glyphs.begin() + insertAt, added.begin(), added.end());
            const std::size_t extra = added.size();
            line.end += extra;
            for (std::size_t lj = li + 1; lj < lines.size(); ++lj) {
                lines[lj].begin += extra;
                lines[lj].end += extra;
            }
            line.width = WidthOf(glyphs, line.begin, line.end);
            result.truncated = true;
        }
    }

    // Placement, on whole pixels.
    const float total = lineHeight * static_cast<float>(lines.size());
    // y points up from the box's bottom, so `top` is the upper edge of the first line. For Middle,
    // a box of 100 with 48 pixels of lines gives 74, leaving 26 above and below.
    float top = box.y;
    if (s.vertical == VerticalAlign::Middle)
        top = std::round((box.y + total) * 0.5f);
    else if (s.vertical == VerticalAlign::Bottom)
        top = total;
    float widest = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        widest = std::max(widest, line.width);
        float x = 0;
        if (s.horizontal == HorizontalAlign::Centre)
            x = std::round((box.x - line.width) * 0.5f);
        else if (s.horizontal == HorizontalAlign::Right)
            x = std::round(box.x - line.width);
        const float baseline = std::round(top - ascender - lineHeight * static_cast<float>(li));
        float pen = x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = glyphs[i];
            // Ellipsis glyphs stand for no single character, so they get no caret.
            if (!g.ellipsis)
                result.carets.push_back({g.cluster, Vec2(pen, baseline) / scale});
            // The entry is used up before the next Get, which could clear the atlas and leave the
            // reference dangling.
            const GlyphAtlas::Entry& entry = atlas.Get(fonts, g.face, g.index, pixels);
            if (!entry.empty) {
                const Vec2 origin{std::round(pen + g.offsetX + entry.offset.x),
                                  std::round(baseline + g.offsetY + entry.offset.y)};
                PlacedGlyph placed;
                placed.rect = {origin / scale, (origin + entry.size) / scale};
                // Swaps v, because the atlas counts rows downwards while the rect's y points up.
                placed.uv = {{entry.uv.min.x, entry.uv.max.y}, {entry.uv.max.x, entry.uv.min.y}};
                placed.colour = g.cluster < colours.size() ? colours[g.cluster] : s.colour;
                result.glyphs.push_back(placed);
            }
            pen += g.advance;
        }
        const std::uint32_t endByte =
            line.end < glyphs.size() ? glyphs[line.end].cluster : static_cast<std::uint32_t>(plain.size());
        // The last line closes with a caret at the end of the whole text, even when its tail was
        // cut, so an empty text has one as well. A wrapped line's closing caret shares its byte
        // with the first caret of the next line.
        if (li + 1 == lines.size() || result.carets.empty() || result.carets.back().byte != endByte)
            result.carets.push_back(
                {li + 1 == lines.size() ? static_cast<std::uint32_t>(plain.size()) : endByte,
                 Vec2(x + line.width, baseline) / scale});
    }
    result.extent = Vec2(widest, total) / scale;
    result.lines = static_cast<int>(lines.size());
    result.lineHeight = lineHeight / scale;
    result.atlasGeneration = atlas.Generation();
    return result;
}

}  // namespace

TextResult LayoutText(FontLibrary& fonts, GlyphAtlas& atlas, const TextSettings& settings) {
    std::vector<Vec4> colours;
    const std::string plain = ParseRich(settings.text, settings.colour, settings.rich, colours);
    float size = settings.size;
    TextResult result = LayoutAt(fonts, atlas, settings, plain, colours, size);
    if (settings.overflow == Overflow::Shrink) {
        // A box side of zero or less sets no limit in that direction.
        const auto fits = [&](const TextResult& r) {
            return (settings.box.y <= 0 || r.extent.y <= settings.box.y + 0.01f) &&
                   (settings.box.x <= 0 || r.extent.x <= settings.box.x + 0.01f);
        };
        const float smallest = settings.size * 0.25f;
        // Each step takes 8% off and stops before going below a quarter of the asked size, at most
        // 16 steps: 20 goes to 18.4, 16.9 and so on down to about 5.3. The text may still not fit
        // then, and the last layout is returned as it is. Glyphs of the sizes tried on the way
        // stay in the atlas.
        while (!fits(result) && size * 0.92f >= smallest) {
            size *= 0.92f;
            result = LayoutAt(fonts, atlas, settings, plain, colours, size);
        }
    }
    // The atlas may have grown while later glyphs were placed; earlier places moved.
    if (result.atlasGeneration != atlas.Generation())
        result = LayoutAt(fonts, atlas, settings, plain, colours, size);
    return result;
}

}  // namespace stage::ui
