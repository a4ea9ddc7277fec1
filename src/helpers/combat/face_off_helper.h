#pragma once
/// Marks the part of a weapon's model that turns toward the target: a turret, a
/// ship's gun, a bomber's hull. It has no behaviour of its own.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class FaceOffHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<FaceOffHelper>& /*schema*/) {}
};

}  // namespace varnholt::kestrane::core::stage_helpers
