#pragma once
/// Turns its object about its own forward axis at `rotateSpeed` degrees a game second:
/// the sweep of a radar dish or a searchlight.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class RadarAnimator : public ::stage::Component {
public:
    static void Describe(::stage::Schema<RadarAnimator>& schema);
    void Update() override;

private:
    float rotateSpeed_ = 45;
};

}  // namespace varnholt::kestrane::core::stage_helpers
