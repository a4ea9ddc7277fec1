#pragma once
/// The one random generator of a stage. The same seed gives the same numbers on every
/// machine: the generator and the mapping to ranges are our own, not the standard
/// library's distributions, whose results differ between implementations.

#include <cstdint>

namespace base {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    /// Uniform in [0, 1).
    double NextDouble();
    /// Uniform in [min, max); min when the range is empty.
    float Range(float min, float max);
    /// Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);

private:
    std::uint64_t state_[4]{};
};

}  // namespace base
