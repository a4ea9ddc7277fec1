#pragma once
/// The base of everything that draws on a canvas (images, text) and that the pointer
/// can hit. The layout pass records, for each graphic, its canvas, the clip of the
/// masks above it and the alpha of the groups above it.

#include <string>

#include "base/ref.h"
#include "stage/ui/draw_list.h"
#include "stage/ui/rect.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {

class Canvas;
class Theme;
class Ui;
class RectTransform;

/// Where and how a graphic draws this frame.
struct DrawContext {
    Ui& ui;
    DrawList& list;
    const Theme& theme;
    float scale = 1;  // pixels per canvas unit
    Rect clip;        // pixels
    float alpha = 1;

    /// A rounded rectangle from canvas units, snapped to whole pixels.
    DrawQuad& Quad(const Rect& canvasRect, Vec4 colour, float radius = 0);
    Rect ToPixels(const Rect& canvasRect) const;
};

class Graphic : public Component {
public:
    Vec4 colour{1, 1, 1, 1};
    bool raycastTarget = true;

    virtual void Draw(DrawContext& context) const = 0;

    /// The state a selectable shows (hover, pressed, disabled), multiplied into `colour`.
    void SetTint(Vec4 tint) { tint_ = tint; }
    Vec4 Tint() const { return tint_; }
    Vec4 TintedColour() const { return colour * tint_; }

    RectTransform* GetRectTransform() const;
    const Rect& CanvasRect() const;

    // ---- what the layout pass recorded
    const Canvas* RootCanvas() const { return canvas_.Get(); }
    const Rect& Clip() const { return clip_; }
    float GroupAlpha() const { return alpha_; }
    bool BlocksPointer() const { return blocks_; }

    /// The theme of the canvas this graphic is on.
    const Theme& GetTheme() const;

    struct LayoutState {
        const Canvas* canvas;
        Rect clip;
        float alpha;
        bool blocks;
    };
    void SetLayoutState(const LayoutState& state);

protected:
    template <class T>
    static void DescribeGraphic(Schema<T>& schema) {
        schema.Field("colour", &T::colour).Field("raycastTarget", &T::raycastTarget);
    }

private:
    Vec4 tint_{1, 1, 1, 1};
    base::Ref<const Canvas> canvas_;
    Rect clip_ = Unbounded();
    float alpha_ = 1;
    bool blocks_ = true;
};

}  // namespace stage::ui
