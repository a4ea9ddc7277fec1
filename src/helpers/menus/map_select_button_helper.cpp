#include "helpers/menus/map_select_button_helper.h"

#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

void MapSelectButtonHelper::DisablePlaceholderView() {
    if (placeHolderPanel_)
        placeHolderPanel_->SetActive(false);
}

}  // namespace varnholt::kestrane::core::stage_helpers
