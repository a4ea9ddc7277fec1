#pragma once
/// Marks a piece of the room's background that the headset view keeps out of sight.
/// With `useDistance` off the game room always hides it; with it on the arena's
/// circle decides, as for unmarked pieces.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class VRHideObject : public ::stage::Component {
public:
    static void Describe(::stage::Schema<VRHideObject>& schema) {
        schema.Field("useDistance", &VRHideObject::useDistance);
    }

    bool useDistance = true;
};

}  // namespace varnholt::kestrane::core::stage_helpers
