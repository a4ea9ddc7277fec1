#pragma once
/// What the widgets ask to be drawn: a list of quads in screen pixels (origin bottom
/// left, y up), in drawing order, for a screen pass or a software painter to draw.
/// Each quad is a rounded rectangle, a run of glyphs or a piece of a picture, clipped
/// to a rectangle, with an optional fill cut (for cooldowns and progress bars).

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/ui/rect.h"

namespace stage {
struct Image;
}

namespace stage::ui {

/// Which picture a quad samples. Glyphs sample the one-channel text atlas as coverage;
/// a picture quad samples `DrawList::pictures[picture]`, tinted by the colour.
enum class QuadTexture : std::uint8_t { None, Glyphs, Picture };

/// A cut of the quad: only the part from the origin up to `amount` (0 to 1) shows.
enum class FillCut : std::uint8_t { None, Horizontal, Vertical, Radial };

struct DrawQuad {
    Rect rect;                // pixels
    Rect uv{{0, 0}, {1, 1}};  // texture coordinates at rect.min and rect.max
    Vec4 colour{1, 1, 1, 1};  // straight (not premultiplied) alpha
    Rect clip;                // pixels; only the part inside shows
    float cornerRadius = 0;   // pixels
    float borderWidth = 0;    // pixels; above 0 draws only a ring of this width
    QuadTexture texture = QuadTexture::None;
    FillCut fill = FillCut::None;
    float fillAmount = 1;
    bool fillReverse = false;  // from the right (or top); radial: counter-clockwise
    std::uint32_t picture = 0;
    /// The rectangle a fill cut measures, when the quad is one piece of a larger
    /// picture (a slice); empty for the quad's own rectangle.
    Rect fillRect;
};

struct DrawList {
    std::vector<DrawQuad> quads;
    /// The pictures that picture quads sample, each once.
    std::vector<std::shared_ptr<const stage::Image>> pictures;
    std::uint32_t PictureIndex(const std::shared_ptr<const stage::Image>& picture);
    /// Moves every quad and clip by `pixels` (whole pixels keep edges sharp).
    void Translate(Vec2 pixels);
    /// Bumped whenever the glyph atlas changed since the last list: the pass uploads it.
    std::uint64_t atlasVersion = 0;
};

}  // namespace stage::ui
