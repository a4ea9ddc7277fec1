/*
 * Adds a small turn about the local z axis each frame, scaled by the frame's game time.
 */
#include "helpers/environment/radar_animator.h"

#include "stage/world/clock.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void RadarAnimator::Describe(::stage::Schema<RadarAnimator>& schema) {
    schema.Field("rotateSpeed", &RadarAnimator::rotateSpeed_);
}

void RadarAnimator::Update() {
    // At 45 degrees a second, a frame of 0.02 s turns the object 0.9 degrees.
    GetTransform().Rotate({0, 0, rotateSpeed_ * GetStage().GetClock().DeltaTime()});
}

namespace {
const bool registered = ::stage::RegisterComponent<RadarAnimator>("RadarAnimator");
}

}  // namespace varnholt::kestrane::core::stage_helpers
