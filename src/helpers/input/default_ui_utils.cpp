/*
 * Answers from the input's own widget test first, and tests the first touch against the user
 * interface only when that says no.
 */
#include "helpers/input/default_ui_utils.h"

#include "stage/input/input.h"
#include "stage/ui/ui.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<DefaultUIUtils>("DefaultUIUtils");
}

bool DefaultUIUtils::PointerIsOverGUIObject(::stage::Stage& stage) {
    const ::stage::ui::Ui* ui = stage.TryGet<::stage::ui::Ui>();
    if (!ui)
        return false;
    const ::stage::Input& input = stage.Get<::stage::Input>();
    if (input.PointerIsOverWidget())
        return true;
    // Taking the front of an empty touch list would be undefined, so the count is tested first.
    if (input.TouchCount() == 0)
        return false;
    const std::array<float, 2> finger = input.Touches().front().position;
    return ui->HitScreen({finger[0], finger[1]}).has_value();
}

}  // namespace varnholt::kestrane::core::stage_helpers
