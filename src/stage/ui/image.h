#pragma once
/// A surface of a widget: a rounded rectangle drawn from the theme (a panel, a track,
/// a cooldown), or a picture (a sprite).
///
/// Without a sprite, `style` names a surface of the theme ("panel", "accent",
/// "field"...), which gives its colour, outline and corner radius, or a sliced frame
/// when the surface names a sprite and the image sets no corner radius of its own.
/// The corner radius stays the same at every size, as the corners of a nine-sliced
/// frame do.
///
/// `sprite` names a picture (see `ImageLibrary` for the three ways) and `type` how it
/// covers the rectangle:
/// - "simple": stretched over it, or fitted inside it keeping its shape with
///   `preserveAspect`;
/// - "sliced": nine-sliced: the sprite's borders keep their size (picture pixels over
///   the sprite's pixels per unit, in canvas units) while the centre stretches, or
///   repeats with `tileCentre`; `fillCentre` false leaves the centre out;
/// - "filled": as simple, cut by the fill below.
/// A sprite's outset (a shadow) is drawn beyond the rectangle, which stays what the
/// pointer hits. `colour` (and the theme surface's colour, with a style) tints it.
///
/// `fill` cuts the image: "horizontal", "vertical" or "radial" (a clockwise sweep from
/// the top), showing `fillAmount` (0 to 1) of it.

#include <optional>
#include <string>

#include "stage/ui/graphic.h"
#include "stage/ui/image_library.h"

namespace stage::ui {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    static void Describe(Schema<Image>& schema);

    std::string style;
    float cornerRadius = -1;  // canvas units; below 0: the style's
    std::string sprite;
    std::string type = "simple";
    bool preserveAspect = false;
    bool fillCentre = true;
    bool tileCentre = false;
    std::string fill = "none";
    float fillAmount = 1;
    bool fillReverse = false;

    void Awake() override;
    void Draw(DrawContext& context) const override;

    /// The sprite this image drew or woke with, if any (its own, or its style's frame).
    const std::optional<Sprite>& GetSprite() const { return sprite_; }
    /// Shows a sprite made in code (a picture from raw pixels) until a sprite is named
    /// again; the image shares the picture, so it lives while either holds it.
    void SetSprite(Sprite made);
    /// Shows no sprite made in code any more (named sprites and styles show again).
    void ClearSprite();

private:
    /// The sprite's name: the image's own, or its style's frame; empty for none.
    std::string WantedSprite(const Theme& theme) const;
    void DrawSprite(DrawContext& context, const Sprite& sprite, Vec4 tint, ImageType type) const;

    FillCut cut_ = FillCut::None;
    ImageType type_ = ImageType::Simple;
    // Images made in code get their sprite or style after waking: the first draw finds it.
    mutable std::optional<Sprite> sprite_;
    mutable std::string spriteName_;
    /// `sprite_` was made in code; naming a sprite ends that.
    mutable bool madeSprite_ = false;
};

}  // namespace stage::ui
