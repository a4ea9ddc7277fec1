/*
 * Registers the box component by name during static initialisation and binds its centre and size
 * to scene fields.
 */
#include "helpers/obstacles/bounding_box_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

void BoundingBoxHelper::Describe(::stage::Schema<BoundingBoxHelper>& schema) {
    schema.Field("center", &BoundingBoxHelper::center).Field("size", &BoundingBoxHelper::size);
}

namespace {
const bool registered = ::stage::RegisterComponent<BoundingBoxHelper>("BoundingBoxHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
