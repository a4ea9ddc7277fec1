/*
 * Turns what widgets want drawn, in canvas units, into pixel quads on a draw list, and answers
 * which canvas, theme and rectangle a graphic has. `DrawContext::Quad` fills in the common part of
 * a quad, and its caller completes the rest through the returned reference. `SetLayoutState`
 * stores the canvas that `GetTheme` asks first.
 */
#include "stage/ui/graphic.h"

#include <cmath>

#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/theme.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage::ui {

void CanvasGroup::Describe(Schema<CanvasGroup>& schema) {
    schema.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
void RectMask::Describe(Schema<RectMask>&) {}
const bool registeredGroup = RegisterComponent<CanvasGroup>("CanvasGroup");
const bool registeredMask = RegisterComponent<RectMask>("RectMask");

Rect DrawContext::ToPixels(const Rect& canvasRect) const {
    // Edges are rounded, not sizes, so neighbours stay joined: at scale 1.5, spans 0 to 3 and 3 to
    // 5 become 0 to 5 and 5 to 8.
    return {{std::round(canvasRect.min.x * scale), std::round(canvasRect.min.y * scale)},
            {std::round(canvasRect.max.x * scale), std::round(canvasRect.max.y * scale)}};
}

DrawQuad& DrawContext::Quad(const Rect& canvasRect, Vec4 colour, float radius) {
    DrawQuad quad;
    quad.rect = ToPixels(canvasRect);
    quad.colour = colour;
    quad.colour.a *= alpha;
    quad.clip = clip;
    // At most half the shorter side: a 40 by 20 pixel quad asked for 16 gets 10.
    quad.cornerRadius = std::min(radius * scale, std::min(quad.rect.Width(), quad.rect.Height()) * 0.5f);
    list.quads.push_back(quad);
    // The reference lasts only until the next quad is added, which may move the vector's storage.
    return list.quads.back();
}

std::uint32_t DrawList::PictureIndex(const std::shared_ptr<const stage::Image>& picture) {
    // Pictures match by pointer, not content.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i] == picture)
            return static_cast<std::uint32_t>(i);
    pictures.push_back(picture);
    return static_cast<std::uint32_t>(pictures.size() - 1);
}

void DrawList::Translate(Vec2 pixels) {
    for (DrawQuad& quad : quads) {
        quad.rect = quad.rect.Moved(pixels);
        quad.clip = quad.clip.Moved(pixels);
        // An empty rectangle means the quad's own, so it is left as that mark.
        if (!quad.fillRect.Empty())
            quad.fillRect = quad.fillRect.Moved(pixels);
    }
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

const Rect& Graphic::CanvasRect() const {
    // Static, so that the returned reference outlives the call.
    static const Rect none;
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->CanvasRect() : none;
}

const Theme& Graphic::GetTheme() const {
    if (const Canvas* canvas = canvas_.Get(); canvas && canvas->theme)
        return *canvas->theme;
    // Covers graphics without a recorded canvas, such as before their first layout, and recorded
    // canvases without a theme.
    if (const auto* canvas = GetComponentInParent<Canvas>(true); canvas && canvas->theme)
        return *canvas->theme;
    return GetStage().Get<Ui>().DefaultTheme();
}

void Graphic::SetLayoutState(const LayoutState& state) {
    canvas_ = state.canvas ? base::Ref<const Canvas>(*state.canvas) : base::Ref<const Canvas>();
    clip_ = state.clip;
    alpha_ = state.alpha;
    blocks_ = state.blocks;
}

}  // namespace stage::ui
