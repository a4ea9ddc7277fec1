#pragma once
/// A 128-bit identifier, such as the id of an AI squad or of a game. The empty id
/// (all zero) stands for none. New ids are random version-4 ids drawn from the
/// stage's generator, so that the same seed gives the same ids.

#include <array>
#include <cstdint>
#include <string>

#include "base/random.h"

namespace varnholt::kestrane::core {

class Guid {
public:
    /// The empty id.
    Guid() = default;
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    static Guid New(base::Random& random);

    bool IsEmpty() const { return *this == Guid(); }
    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }
    /// 36 characters: lower-case hexadecimal digits in groups of 8-4-4-4-12.
    std::string ToString() const;

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace varnholt::kestrane::core
