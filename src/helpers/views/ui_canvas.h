#pragma once
/// Switches the canvas on its own object on and off, for controls to bind
/// ("ShowUI", "HideUI").

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class UICanvas : public ::stage::Component {
public:
    static void Describe(::stage::Schema<UICanvas>& schema);

    void ShowUI();
    void HideUI();
};

}  // namespace varnholt::kestrane::core::stage_helpers
