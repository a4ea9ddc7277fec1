#pragma once
/// A label. `style` names a text role of the theme ("body", "title", "button"...)
/// that gives face, size and colour; `size` above 0 overrides the size, and `colour`
/// is multiplied in. `icon` shows the theme's icon of that name instead of `text`.
///
/// `align` is "left", "centre" or "right"; `valign` "top", "middle" or "bottom";
/// `overflow` is "overflow", "truncate", "ellipsis" or "shrink" (see text_layout.h).
/// Labels let the pointer through unless `raycastTarget` is set.

#include <optional>
#include <string>

#include "stage/ui/graphic.h"
#include "stage/ui/text/text_layout.h"
#include "stage/ui/theme.h"

namespace stage::ui {

class Text : public Graphic {
public:
    static void Describe(Schema<Text>& schema);
    Text() { raycastTarget = false; }

    std::string text;
    std::string style = "body";
    std::string icon;
    float size = 0;
    std::string align = "left";
    std::string valign = "middle";
    bool wrap = true;
    std::string overflow = "overflow";
    float lineSpacing = 1.0f;
    bool rich = false;
    /// Shows every character as this one (a password field); empty for none.
    std::string mask;

    void Awake() override;
    void Draw(DrawContext& context) const override;

    void SetText(std::string value) { text = std::move(value); }
    /// A face of its own in place of the theme's (a script the theme's face lacks);
    /// none for the theme's again. The role still gives size and colour.
    void SetFont(std::optional<FontFace> face);
    const std::optional<FontFace>& GetFont() const { return font_; }
    /// Shows a fraction as a whole percentage (0.7 as "70%"): a slider's readout.
    void SetPercent(float fraction);
    /// The text as laid out in its rectangle at the current screen size.
    const TextResult& Layout() const;
    /// What is shown: the text, the icon's text, or the mask repeated.
    std::string Shown() const;

private:
    const TextResult& LayoutAt(float scale, const Theme& theme) const;
    TextSettings Settings(float scale, const Theme& theme, FaceId face, const std::string& shown) const;

    HorizontalAlign horizontal_ = HorizontalAlign::Left;
    VerticalAlign vertical_ = VerticalAlign::Middle;
    Overflow overflow_ = Overflow::Overflow;

    struct Cache {
        std::string shown;
        std::string style;
        Vec2 box;
        float scale;
        float size;
        std::uint64_t generation;
        Vec4 colour;
        std::uint64_t fontGeneration;
        TextResult result;
    };
    std::optional<FontFace> font_;
    std::uint64_t fontGeneration_ = 0;
    mutable std::optional<Cache> cache_;
};

}  // namespace stage::ui
