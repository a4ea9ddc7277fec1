#pragma once
/// A picture cut into named sprites (an atlas), read as a data asset
/// ("assets/NAME.json"): the picture's content name and, for each sprite, where it lies
/// in the picture and how it slices. The bake tool writes one for the game's own art.
///
/// Rectangles are picture pixels from the picture's top-left corner; borders and
/// outsets are picture pixels, in the order left, bottom, right, top.

#include <string>
#include <string_view>
#include <vector>

#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage::ui {

struct SpriteRegion {
    template <class S>
    static void Describe(S& schema) {
        schema.Field("name", &SpriteRegion::name)
            .Field("rect", &SpriteRegion::rect)
            .Field("border", &SpriteRegion::border)
            .Field("outset", &SpriteRegion::outset)
            .Field("pixelsPerUnit", &SpriteRegion::pixelsPerUnit);
    }
    std::string name;
    Vec4 rect{0, 0, 0, 0};  // x, y, width, height
    /// The edges a sliced image keeps at their size while the centre stretches.
    Vec4 border{0, 0, 0, 0};
    /// What the picture holds beyond the widget's rectangle (a shadow, a glow).
    Vec4 outset{0, 0, 0, 0};
    /// Picture pixels to a canvas unit: art drawn at three times the reference size is
    /// one pixel to a pixel on a 3840x2160 screen.
    float pixelsPerUnit = 1;
};

class SpriteSheet : public DataAsset {
public:
    static void Describe(Schema<SpriteSheet>& schema);

    std::string picture;  // content name, e.g. "pictures/ui.png"
    std::vector<SpriteRegion> sprites;

    const SpriteRegion* Find(std::string_view name) const;
};

}  // namespace stage::ui
