/*
 * Shows a string, an icon or a masked string as glyph quads. Draw and Layout both go through
 * LayoutAt, which lays the text out only when its cached result no longer matches the inputs it
 * compares. Awake parses the alignment and overflow names into enums, and Settings reads those, so
 * changing the strings afterwards has no effect until Awake runs again.
 */
#include "stage/ui/text.h"

#include <fmt/format.h>

#include <stdexcept>

#include "stage/ui/canvas.h"
#include "stage/ui/text/glyph_atlas.h"
#include "stage/ui/theme.h"
#include "stage/ui/ui.h"
#include "stage/world/stage.h"

namespace stage::ui {

void Text::Describe(Schema<Text>& schema) {
    DescribeGraphic(schema);
    schema.Field("text", &Text::text)
        .Field("style", &Text::style)
        .Field("icon", &Text::icon)
        .Field("size", &Text::size)
        .Field("align", &Text::align)
        .Field("valign", &Text::valign)
        .Field("wrap", &Text::wrap)
        .Field("overflow", &Text::overflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("rich", &Text::rich)
        .Field("mask", &Text::mask)
        .Method("SetText", &Text::SetText)
        .Method("SetPercent", &Text::SetPercent);
}
const bool registeredText = RegisterComponent<Text>("Text");

// The cache compares this counter rather than the face itself, so each call forces a new layout,
// even one that sets the same face.
void Text::SetFont(std::optional<FontFace> face) {
    font_ = std::move(face);
    ++fontGeneration_;
}

// The fraction is not clamped: 1.5 shows as "150%".
void Text::SetPercent(float fraction) {
    text = fmt::format("{:.0f}%", fraction * 100);
}

// Unknown names throw here, so a misspelt setting fails when the label wakes and not while it is
// drawn.
void Text::Awake() {
    if (align == "left")
        horizontal_ = HorizontalAlign::Left;
    else if (align == "centre" || align == "center")
        horizontal_ = HorizontalAlign::Centre;
    else if (align == "right")
        horizontal_ = HorizontalAlign::Right;
    else
        throw std::invalid_argument("text align \"" + align + "\" is none of left, centre, right");
    if (valign == "top")
        vertical_ = VerticalAlign::Top;
    else if (valign == "middle")
        vertical_ = VerticalAlign::Middle;
    else if (valign == "bottom")
        vertical_ = VerticalAlign::Bottom;
    else
        throw std::invalid_argument("text valign \"" + valign + "\" is none of top, middle, bottom");
    if (overflow == "overflow")
        overflow_ = Overflow::Overflow;
    else if (overflow == "truncate")
        overflow_ = Overflow::Truncate;
    else if (overflow == "ellipsis")
        overflow_ = Overflow::Ellipsis;
    else if (overflow == "shrink")
        overflow_ = Overflow::Shrink;
    else
        throw std::invalid_argument("text overflow \"" + overflow +
                                    "\" is none of overflow, truncate, ellipsis, shrink");
    const Theme& theme = GetTheme();
    if (!theme.Text(style))
        throw std::invalid_argument("text style \"" + style + "\" is not a text role of the theme");
    if (!icon.empty() && !theme.IconText(icon))
        throw std::invalid_argument("icon \"" + icon + "\" is not in the theme");
}

// An icon takes precedence over both text and mask; if the theme lacks it, the label falls back to
// those.
std::string Text::Shown() const {
    if (!icon.empty())
        if (const std::string* glyphs = GetTheme().IconText(icon))
            return *glyphs;
    if (mask.empty())
        return text;
    std::string shown;
    std::size_t at = 0;
    // Steps by code point and not by byte, so a two-byte "é" is hidden by one mask and not two.
    while (at < text.size()) {
        NextCodepoint(text, at);
        shown += mask;
    }
    return shown;
}

TextSettings Text::Settings(float scale, const Theme& theme, FaceId face, const std::string& shown) const {
    const TextStyle* role = theme.Text(style);
    const TextStyle fallback;
    if (!role)
        role = &fallback;
    TextSettings s;
    s.text = shown;
    s.face = face;
    s.size = size > 0 ? size : role->size;
    s.scale = scale;
    s.box = CanvasRect().Size();
    s.horizontal = horizontal_;
    s.vertical = vertical_;
    s.wrap = wrap;
    s.overflow = overflow_;
    s.lineSpacing = lineSpacing;
    // The tint is left out here and multiplied in by Draw, so a hover fade does not cause a new
    // layout each frame. The label's own colour is part of the result and therefore of the cache
    // comparison.
    s.colour = role->colour * colour;
    s.rich = rich;
    return s;
}

// The returned reference points into cache_ and holds only until a later call lays the text out
// again, for example at another scale.
const TextResult& Text::LayoutAt(float scale, const Theme& theme) const {
    Ui& ui = GetStage().Get<Ui>();
    const std::string shown = Shown();
    const TextStyle* role = theme.Text(style);
    // The effective size goes into the comparison, so a change of the role's size in the theme
    // counts even when the label sets none.
    const float em = size > 0 ? size : (role ? role->size : 20);
    const Vec2 box = CanvasRect().Size();
    const std::uint64_t generation = ui.Atlas().Generation();
    if (cache_ && cache_->shown == shown && cache_->style == style && cache_->box == box &&
        cache_->scale == scale && cache_->size == em && cache_->generation == generation &&
        cache_->colour == colour && cache_->fontGeneration == fontGeneration_)
        return cache_->result;
    // A face set by SetFont wins outright; the role's bold flag only chooses between the theme's
    // two faces.
    const FaceId face = font_ ? ui.Face(*font_) : ui.Face(role && role->bold ? theme.bold : theme.regular);
    TextResult result = LayoutText(ui.Fonts(), ui.Atlas(), Settings(scale, theme, face, shown));
    // Stored under the generation the result reports, since the one read above dates from before
    // the layout. Braced initialisers run from left to right, so that number is read before the
    // result is moved away.
    cache_ = Cache{
        shown, style, box, scale, em, result.atlasGeneration, colour, fontGeneration_, std::move(result)};
    return cache_->result;
}

// A label outside any canvas is laid out at scale 1.
const TextResult& Text::Layout() const {
    Ui& ui = GetStage().Get<Ui>();
    const Canvas* canvas = RootCanvas();
    const float scale = canvas ? ui.ScaleOf(*canvas) : 1.0f;
    return LayoutAt(scale, GetTheme());
}

void Text::Draw(DrawContext& context) const {
    const TextResult& laid = LayoutAt(context.scale, context.theme);
    const Vec2 origin = CanvasRect().min;
    const Vec4 tint = Tint();
    // Glyphs are placed on whole pixels relative to the box; the box itself is snapped.
    const Vec2 snapped = context.ToPixels({origin, origin}).min / context.scale;
    for (const PlacedGlyph& glyph : laid.glyphs) {
        DrawQuad quad;
        // Glyph rectangles are in canvas units relative to the box, so they are moved first and
        // scaled to pixels after: an edge at 4 in a box at 10 lands on pixel 21 at scale 1.5.
        quad.rect = glyph.rect.Moved(snapped).Scaled(context.scale);
        // Rounding both corners keeps each quad's edges on whole pixels.
        quad.rect = {glm::round(quad.rect.min), glm::round(quad.rect.max)};
        quad.uv = glyph.uv;
        quad.colour = glyph.colour * tint;
        // The context's alpha scales only the alpha channel and leaves the colour as it is.
        quad.colour.a *= context.alpha;
        quad.clip = context.clip;
        quad.texture = QuadTexture::Glyphs;
        context.list.quads.push_back(quad);
    }
}

}  // namespace stage::ui
