#include "stage/ui/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "stage/ui/theme.h"

namespace stage::ui {

void Image::Describe(Schema<Image>& schema) {
    DescribeGraphic(schema);
    schema.Field("style", &Image::style)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("fill", &Image::fill)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillReverse", &Image::fillReverse);
}
const bool registeredImage = RegisterComponent<Image>("Image");

void Image::Awake() {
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
    if (!style.empty() && !GetTheme().Surface(style))
        throw std::invalid_argument("image style \"" + style + "\" is not a surface of the theme");
}

void Image::Draw(DrawContext& context) const {
    SurfaceStyle surface;
    if (!style.empty())
        if (const SurfaceStyle* themed = context.theme.Surface(style))
            surface = *themed;
    const Vec4 tinted = TintedColour();
    const float radius = cornerRadius >= 0 ? cornerRadius : surface.cornerRadius;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (cut_ != FillCut::None && amount <= 0)
        return;
    DrawQuad& body = context.Quad(CanvasRect(), surface.colour * tinted, radius);
    body.fill = cut_;
    body.fillAmount = amount;
    body.fillReverse = fillReverse;
    if (surface.borderWidth > 0 && surface.border.a > 0) {
        DrawQuad& ring = context.Quad(CanvasRect(), surface.border * tinted, radius);
        ring.borderWidth = std::max(1.0f, std::round(surface.borderWidth * context.scale));
        ring.fill = cut_;
        ring.fillAmount = amount;
        ring.fillReverse = fillReverse;
    }
}

}  // namespace stage::ui
