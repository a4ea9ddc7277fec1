/*
 * Draws an image either as a plain rounded rectangle with an optional outline, or as a sprite in
 * one piece, nine slices or tiles. `Awake` turns the text settings into enums and looks up the
 * first sprite. `Draw` then compares the wanted sprite name with the remembered one and looks up
 * again when they differ, which is why the sprite state is mutable. A sprite made in code suspends
 * that lookup until a sprite is named or it is cleared.
 */
#include "stage/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "stage/ui/theme.h"
#include "stage/world/stage.h"

namespace stage::ui {

void Image::Describe(Schema<Image>& schema) {
    DescribeGraphic(schema);
    schema.Field("style", &Image::style)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCentre", &Image::fillCentre)
        .Field("tileCentre", &Image::tileCentre)
        .Field("fill", &Image::fill)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillReverse", &Image::fillReverse);
}
const bool registeredImage = RegisterComponent<Image>("Image");

void Image::Awake() {
    // `fill` and `type` are read only here, so changing either string later has no effect until
    // `Awake` runs again. `fillAmount` and `fillReverse` are read at each draw.
    if (fill == "none")
        cut_ = FillCut::None;
    else if (fill == "horizontal")
        cut_ = FillCut::Horizontal;
    else if (fill == "vertical")
        cut_ = FillCut::Vertical;
    else if (fill == "radial")
        cut_ = FillCut::Radial;
    else
        throw std::invalid_argument("image fill \"" + fill +
                                    "\" is none of none, horizontal, vertical, radial");
    if (type == "simple")
        type_ = ImageType::Simple;
    else if (type == "sliced")
        type_ = ImageType::Sliced;
    else if (type == "filled")
        type_ = ImageType::Filled;
    else
        throw std::invalid_argument("image type \"" + type + "\" is none of simple, sliced, filled");
    const Theme& theme = GetTheme();
    // An unknown style throws here, whereas `Draw` falls back to a default surface for a style set
    // later.
    if (!style.empty() && !theme.Surface(style))
        throw std::invalid_argument("image style \"" + style + "\" is not a surface of the theme");
    sprite_.reset();
    spriteName_ = WantedSprite(theme);
    // An `ImageError` from this lookup leaves `Awake`; the same lookup in `Draw` is caught and
    // logged.
    if (!spriteName_.empty())
        sprite_ = GetStage().Get<ImageLibrary>().Find(spriteName_, theme);
}

void Image::SetSprite(Sprite made) {
    // The name must go, or the next draw would take it as a newly named sprite and drop the made
    // one.
    sprite.clear();
    sprite_ = std::move(made);
    madeSprite_ = true;
}

void Image::ClearSprite() {
    if (!madeSprite_)
        return;
    madeSprite_ = false;
    sprite_.reset();
    // Forgetting the name makes the next draw look up the style's frame again; with the old name
    // kept, the two would match and no frame would return.
    spriteName_.clear();
}

std::string Image::WantedSprite(const Theme& theme) const {
    if (!sprite.empty())
        return sprite;
    const SurfaceStyle* surface = style.empty() ? nullptr : theme.Surface(style);
    // A radius of 0 or more, even 0 itself, counts as the image's own shape and turns the style's
    // frame off.
    return surface && cornerRadius < 0 ? surface->sprite : std::string();
}

void Image::Draw(DrawContext& context) const {
    SurfaceStyle surface;
    if (!style.empty())
        if (const SurfaceStyle* themed = context.theme.Surface(style))
            surface = *themed;
    const Vec4 tinted = TintedColour();
    // A name set after `SetSprite` takes over. The remembered name is cleared because it may equal
    // the new one, in which case the comparison below would see no change and keep the made
    // sprite.
    if (madeSprite_ && !sprite.empty()) {
        madeSprite_ = false;
        spriteName_.clear();
    }
    if (const std::string wanted = WantedSprite(context.theme); !madeSprite_ && wanted != spriteName_) {
        spriteName_ = wanted;
        // Dropped before the lookup, so that a failed one leaves no sprite instead of the previous
        // picture.
        sprite_.reset();
        if (!wanted.empty()) {
            try {
                sprite_ = GetStage().Get<ImageLibrary>().Find(wanted, context.theme);
            } catch (const ImageError& e) {
                // Said once: the name is remembered, and the image draws its plain shape.
                GetStage().Log().Error(e.what());
            }
        }
    }
    if (sprite_) {
        // A style's frame is always sliced; an image's own sprite covers as its type says.
        DrawSprite(context, *sprite_, surface.SpriteTint() * tinted,
                   sprite.empty() && !madeSprite_ ? ImageType::Sliced : type_);
        return;
    }
    const float radius = cornerRadius >= 0 ? cornerRadius : surface.cornerRadius;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // A cut at zero adds no quads, outline included. Without a cut, the amount does not stop the
    // drawing.
    if (cut_ != FillCut::None && amount <= 0)
        return;
    // `body` is completed before the ring is added, since that second `Quad` call may invalidate
    // the reference.
    DrawQuad& body = context.Quad(CanvasRect(), surface.colour * tinted, radius);
    body.fill = cut_;
    body.fillAmount = amount;
    body.fillReverse = fillReverse;
    if (surface.borderWidth > 0 && surface.border.a > 0) {
        DrawQuad& ring = context.Quad(CanvasRect(), surface.border * tinted, radius);
        // A thin outline keeps at least one pixel: width 1 at scale 0.4 would round to 0.
        ring.borderWidth = std::max(1.0f, std::round(surface.borderWidth * context.scale));
        ring.fill = cut_;
        ring.fillAmount = amount;
        ring.fillReverse = fillReverse;
    }
}

namespace {

/// Where one axis of a picture is cut: the canvas positions and texture coordinates of
/// the slice edges, from the low end to the high end.
struct Cuts {
    std::array<float, 4> at;
    std::array<float, 4> uv;
};

/// `low` and `high` are the borders in picture pixels of a side `pixels` long, drawn
/// over [from, to] in canvas units at `perUnit` picture pixels to a unit; borders too
/// wide for the side shrink together, keeping their proportion.
Cuts CutAxis(float from, float to, float low, float high, float pixels, float perUnit, float uvFrom,
             float uvTo) {
    float a = low / perUnit, b = high / perUnit;
    const float length = to - from;
    // Borders of 30 and 30 units on a side of 40 shrink by 2/3 to 20 each, leaving no middle. The
    // texture cuts below still use the full borders, so corners are squeezed, not cropped.
    if (a + b > length && a + b > 0) {
        const float shrink = length / (a + b);
        a *= shrink;
        b *= shrink;
    }
    // Texture units per picture pixel, which also holds for a sprite covering part of a texture:
    // 100 pixels over 0 to 0.5 put a border of 20 at 0.1.
    const float du = (uvTo - uvFrom) / pixels;
    return {{from, from + a, to - b, to}, {uvFrom, uvFrom + low * du, uvTo - high * du, uvTo}};
}

}  // namespace

void Image::DrawSprite(DrawContext& context, const Sprite& s, Vec4 tint, ImageType kind) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (cut_ != FillCut::None && amount <= 0)
        return;
    Rect face = CanvasRect();
    if (kind != ImageType::Sliced && preserveAspect && s.pixels.y > 0 && face.Height() > 0) {
        const float want = s.pixels.x / s.pixels.y;
        const Vec2 size = face.Size();
        // The side that runs out first decides: a 200 by 100 picture in a 100 by 100 face becomes
        // 100 by 50, centred.
        const Vec2 fitted =
            size.x / size.y > want ? Vec2(size.y * want, size.y) : Vec2(size.x, size.x / want);
        const Vec2 centre = face.Centre();
        face = {centre - fitted * 0.5f, centre + fitted * 0.5f};
    }
    // Outsets are in picture pixels, ordered left, bottom, right, top. At 2 pixels per unit, 16
    // becomes 8 canvas units.
    const Vec4 o = s.outset / s.pixelsPerUnit;
    const Rect outer{{face.min.x - o.x, face.min.y - o.y}, {face.max.x + o.z, face.max.y + o.w}};
    const std::uint32_t picture = context.list.PictureIndex(s.picture);
    // Taken from the face without its outset and shared by each piece, so a fill cut runs across
    // all slices as one and the shadow does not shift it.
    const Rect fillPixels = context.ToPixels(face);

    const auto piece = [&](const Rect& where, const Rect& uv) {
        // A border of zero gives slices without area, which add no quad.
        if (where.Empty())
            return;
        DrawQuad& quad = context.Quad(where, tint);
        quad.texture = QuadTexture::Picture;
        quad.picture = picture;
        quad.uv = uv;
        quad.fill = cut_;
        quad.fillAmount = amount;
        quad.fillReverse = fillReverse;
        quad.fillRect = fillPixels;
    };
    // Simple and filled are drawn alike here, as the cut comes from `fill` and not from the type.
    if (kind != ImageType::Sliced) {
        piece(outer, s.uv);
        return;
    }
    // The scale keeps borders whole pixels wide at the canvas's scale, so they stay sharp.
    const Cuts x = CutAxis(outer.min.x, outer.max.x, s.border.x, s.border.z, s.pixels.x, s.pixelsPerUnit,
                           s.uv.min.x, s.uv.max.x);
    const Cuts y = CutAxis(outer.min.y, outer.max.y, s.border.y, s.border.w, s.pixels.y, s.pixelsPerUnit,
                           s.uv.min.y, s.uv.max.y);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect where{{x.at[column], y.at[row]}, {x.at[column + 1], y.at[row + 1]}};
            const Rect uv{{x.uv[column], y.uv[row]}, {x.uv[column + 1], y.uv[row + 1]}};
            if (row != 1 || column != 1) {
                piece(where, uv);
                continue;
            }
            if (!fillCentre)
                continue;
            // One tile is the picture's centre at its natural size: 96 pixels less borders of 16
            // and 16, at 2 per unit, makes 32 units.
            const float tileW = (s.pixels.x - s.border.x - s.border.z) / s.pixelsPerUnit;
            const float tileH = (s.pixels.y - s.border.y - s.border.w) / s.pixelsPerUnit;
            // Tiles too small to count would flood the list: such a centre stretches.
            constexpr float kMostTiles = 4096;
            // The size tests come first and keep the divisions from meeting zero. A centre of 100
            // by 50 units with tiles of 1 by 1 would need 5000, so it stretches.
            if (!tileCentre || tileW <= 0 || tileH <= 0 ||
                (where.Width() / tileW) * (where.Height() / tileH) > kMostTiles) {
                piece(where, uv);
                continue;
            }
            // The small margin keeps rounding error from adding a sliver of a tile at the end.
            for (float ty = where.min.y; ty < where.max.y - 1e-4f; ty += tileH) {
                const float top = std::min(ty + tileH, where.max.y);
                const float v = uv.min.y + (uv.max.y - uv.min.y) * (top - ty) / tileH;
                for (float tx = where.min.x; tx < where.max.x - 1e-4f; tx += tileW) {
                    const float right = std::min(tx + tileW, where.max.x);
                    // The last tile is cropped, not squeezed: tiles of 32 over 80 units give 32,
                    // 32 and 16, the last sampling half the centre's width.
                    const float u = uv.min.x + (uv.max.x - uv.min.x) * (right - tx) / tileW;
                    piece({{tx, ty}, {right, top}}, {uv.min, {u, v}});
                }
            }
        }
}

}  // namespace stage::ui
