#pragma once
/// Marks the point of a destructible obstacle at which attackers aim: its object's
/// position. It has no behaviour and switches itself off at its first frame.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class AttackPointHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<AttackPointHelper>& /*schema*/) {}
    void Start() override { SetEnabled(false); }
};

}  // namespace varnholt::kestrane::core::stage_helpers
