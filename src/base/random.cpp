/*
 * Expands one seed into four state words, from which Next draws 64-bit numbers; the other draws
 * are all built on Next.
 */
#include "base/random.h"

namespace base {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances seed through its reference, so the four words differ, even for seed 0. An
    // all-zero state would yield zeros forever.
    for (auto& s : state_)
        s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

double Random::NextDouble() {
    // Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

float Random::Range(float min, float max) {
    if (!(max > min))
        return min;
    float value = min + static_cast<float>((static_cast<double>(max) - min) * NextDouble());
    // Rounding to float can land on max, which is outside the range.
    return value < max ? value : min;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened first, as the span of two ints can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

}  // namespace base
