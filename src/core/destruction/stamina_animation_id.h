#pragma once
/// The phase of a unit's health marker: swelling after a change, or shrinking back.

namespace varnholt::kestrane::core {

enum class StaminaAnimationId {
    Expand = 0,
    Contract = 1,
};

}  // namespace varnholt::kestrane::core
