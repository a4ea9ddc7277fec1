#pragma once
/// The one test, for every consumer of the pointer in the game (the player input, the
/// input modes, the camera gestures), of whether the pointer is over a widget: the
/// pointer itself, else the first finger on the screen. False while the stage has no
/// user interface. The component carries no state; the test is static and takes the
/// stage, as everything belongs to one.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core::stage_helpers {

class DefaultUIUtils : public ::stage::Component {
public:
    static void Describe(::stage::Schema<DefaultUIUtils>&) {}

    static bool PointerIsOverGUIObject(::stage::Stage& stage);
};

}  // namespace varnholt::kestrane::core::stage_helpers
