#pragma once
/// A rounded rectangle: a panel, a button's face, a track, a cooldown.
///
/// `style` names a surface of the theme ("panel", "accent", "field"...), which gives
/// its colour, outline and corner radius; `colour` is multiplied in (white by
/// default). The corner radius stays the same at every size, as the corners of a
/// nine-sliced frame do. `fill` cuts it: "horizontal", "vertical" or "radial" (a
/// clockwise sweep from the top), showing `fillAmount` (0 to 1) of it.

#include <string>

#include "stage/ui/graphic.h"

namespace stage::ui {

class Image : public Graphic {
public:
    static void Describe(Schema<Image>& schema);

    std::string style;
    float cornerRadius = -1;  // canvas units; below 0: the style's
    std::string fill = "none";
    float fillAmount = 1;
    bool fillReverse = false;

    void Awake() override;
    void Draw(DrawContext& context) const override;

private:
    FillCut cut_ = FillCut::None;
};

}  // namespace stage::ui
