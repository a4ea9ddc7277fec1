#pragma once
/// The difficulty at which an AI team plays. Max only bounds the range; like Unknown
/// it names no preset.

namespace varnholt::kestrane::core {

enum class ExpertiseSetting {
    Unknown = -1,
    Friendly = 0,
    Normal = 1,
    Aggressive = 2,
    Elite = 3,
    Max = 4,
};

}  // namespace varnholt::kestrane::core
