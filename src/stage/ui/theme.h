#pragma once
/// The one look of every screen, read from a data asset ("assets/ui/theme.json"):
/// type, spacing, colours, corner radii, the tints of hover, pressed and disabled
/// states, icons, and the sheet of sprites that frames and icons come from. Widgets name a role ("panel",
/// "accent", "title"...) and the theme fills in the rest, so restyling the game touches only that file.
///
/// Sizes are canvas units (reference pixels); colours are linear 0 to 1 RGBA.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/ui/image_sheet.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage::ui {

/// A face by fontconfig family and style ("Inter", "Semi Bold"), or by a file of the
/// content folder ("ui/fonts/x.otf") when `file` is set.
struct FontFace {
    template <class S>
    static void Describe(S& schema) {
        schema.Field("family", &FontFace::family)
            .Field("style", &FontFace::style)
            .Field("file", &FontFace::file);
    }
    std::string family = "Inter";
    std::string style = "Regular";
    std::string file;
};

/// A text role: face, size and colour.
struct TextStyle {
    template <class S>
    static void Describe(S& schema) {
        schema.Field("bold", &TextStyle::bold)
            .Field("size", &TextStyle::size)
            .Field("colour", &TextStyle::colour);
    }
    bool bold = false;
    float size = 20;
    Vec4 colour{1, 1, 1, 1};
};

struct Icon {
    template <class S>
    static void Describe(S& schema) {
        schema.Field("name", &Icon::name).Field("text", &Icon::text);
    }
    std::string name;
    std::string text;  // UTF-8; fallback fonts supply glyphs the main face lacks
};

/// A surface role: fill, outline and rounding, or a sliced frame of the theme's sheet
/// (`sprite`) tinted by `spriteColour` (by `colour` while that is clear), which then
/// replaces the drawn ones. An image that sets its own corner radius keeps the drawn
/// shape (a dot, a pill).
struct SurfaceStyle {
    template <class S>
    static void Describe(S& schema) {
        schema.Field("colour", &SurfaceStyle::colour)
            .Field("border", &SurfaceStyle::border)
            .Field("borderWidth", &SurfaceStyle::borderWidth)
            .Field("cornerRadius", &SurfaceStyle::cornerRadius)
            .Field("sprite", &SurfaceStyle::sprite)
            .Field("spriteColour", &SurfaceStyle::spriteColour);
    }
    Vec4 colour{1, 1, 1, 1};
    Vec4 border{0, 0, 0, 0};
    float borderWidth = 0;
    float cornerRadius = 0;
    std::string sprite;
    Vec4 spriteColour{0, 0, 0, 0};
    Vec4 SpriteTint() const { return spriteColour.a > 0 ? spriteColour : colour; }
};

class Theme : public DataAsset {
public:
    static void Describe(Schema<Theme>& schema);

    FontFace regular;
    FontFace bold{"Inter", "Semi Bold", ""};

    TextStyle body{false, 20, {0.92f, 0.93f, 0.96f, 1}};
    TextStyle title{true, 40, {1, 1, 1, 1}};
    TextStyle heading{true, 26, {1, 1, 1, 1}};
    TextStyle small{false, 16, {0.62f, 0.66f, 0.74f, 1}};
    TextStyle button{true, 20, {0.10f, 0.07f, 0.05f, 1}};
    TextStyle buttonLight{true, 20, {1, 0.97f, 0.92f, 1}};  // on dark faces
    TextStyle placeholder{false, 20, {0.48f, 0.52f, 0.60f, 1}};

    SurfaceStyle background{{0.06f, 0.07f, 0.10f, 1}, {}, 0, 0};
    SurfaceStyle panel{{0.12f, 0.14f, 0.19f, 0.96f}, {0.24f, 0.27f, 0.35f, 1}, 2, 18};
    SurfaceStyle accent{{0.98f, 0.62f, 0.24f, 1}, {}, 0, 12};
    SurfaceStyle secondary{{0.22f, 0.25f, 0.33f, 1}, {}, 0, 12};
    SurfaceStyle field{{0.08f, 0.09f, 0.13f, 1}, {0.30f, 0.34f, 0.43f, 1}, 2, 10};
    SurfaceStyle track{{0.08f, 0.09f, 0.13f, 1}, {}, 0, 6};
    SurfaceStyle fill{{0.98f, 0.62f, 0.24f, 1}, {}, 0, 6};
    SurfaceStyle knob{{0.97f, 0.96f, 0.93f, 1}, {}, 0, 14};
    SurfaceStyle check{{0.98f, 0.62f, 0.24f, 1}, {}, 0, 6};

    float spacing = 12;
    float padding = 24;
    float caretWidth = 2;

    /// Multiplied into a selectable's target colour in each state.
    Vec4 normalTint{1, 1, 1, 1};
    Vec4 hoverTint{1.08f, 1.08f, 1.08f, 1};
    Vec4 pressedTint{0.80f, 0.80f, 0.80f, 1};
    Vec4 disabledTint{0.55f, 0.55f, 0.58f, 0.55f};
    /// Seconds a tint takes to settle.
    float tintSeconds = 0.08f;

    std::vector<Icon> icons;
    /// The sheet that sprites named without a sheet come from (frames, icons).
    std::shared_ptr<SpriteSheet> sprites;

    /// The role of a surface or text by name; null for an unknown name.
    const SurfaceStyle* Surface(std::string_view role) const;
    const TextStyle* Text(std::string_view role) const;
    /// The text of an icon, or null when the theme has none of that name.
    const std::string* IconText(std::string_view name) const;
};

}  // namespace stage::ui
