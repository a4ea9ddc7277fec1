#pragma once
/// The authored extents of an obstacle for the cover search: a centre and full edge
/// lengths in the obstacle's own space. The obstacle reads it when it wakes.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class BoundingBoxHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<BoundingBoxHelper>& schema);

    ::stage::Vec3 center{0, 0, 0};
    ::stage::Vec3 size{1, 1, 1};
};

}  // namespace varnholt::kestrane::core::stage_helpers
