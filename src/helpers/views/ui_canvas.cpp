/*
 * Offers two scene-bindable methods that enable or disable the canvas component found on the same
 * object. The object itself stays active, and without a canvas both calls do nothing.
 */
#include "helpers/views/ui_canvas.h"

#include "stage/ui/canvas.h"

namespace varnholt::kestrane::core::stage_helpers {

void UICanvas::Describe(::stage::Schema<UICanvas>& schema) {
    schema.Method("ShowUI", &UICanvas::ShowUI).Method("HideUI", &UICanvas::HideUI);
}

namespace {
const bool registered = ::stage::RegisterComponent<UICanvas>("UICanvas");
}

void UICanvas::ShowUI() {
    if (auto* canvas = GetComponent<::stage::ui::Canvas>())
        canvas->SetEnabled(true);
}

void UICanvas::HideUI() {
    if (auto* canvas = GetComponent<::stage::ui::Canvas>())
        canvas->SetEnabled(false);
}

}  // namespace varnholt::kestrane::core::stage_helpers
