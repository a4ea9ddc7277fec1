#pragma once
/// Marks the capture circle of a base: its object's local x scale is the circle's
/// diameter in world units.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class CaptureAreaHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<CaptureAreaHelper>&) {}
};

}  // namespace varnholt::kestrane::core::stage_helpers
