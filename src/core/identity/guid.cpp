/*
 * Makes a random 16-byte identifier from two 64-bit draws and writes it as lowercase hex.
 */
#include "core/identity/guid.h"

namespace varnholt::kestrane::core {

Guid Guid::New(base::Random& random) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t half = 0; half < 2; ++half) {
        std::uint64_t bits = random.Next();
        for (std::size_t i = 0; i < 8; ++i) {
            // Each draw is unpacked lowest byte first, by shifts, so the machine's byte order has
            // no effect.
            bytes[half * 8 + i] = static_cast<std::uint8_t>(bits & 0xff);
            bits >>= 8;
        }
    }
    // Version 4 (random) in the high nibble of byte 6, the standard variant in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    // Only the top two bits are fixed: 0xff becomes 0xbf and 0x00 becomes 0x80.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    return Guid(bytes);
}

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Hyphens before these bytes group the 32 digits as 8-4-4-4-12, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kDigits[bytes_[i] >> 4]);
        text.push_back(kDigits[bytes_[i] & 0x0f]);
    }
    return text;
}

}  // namespace varnholt::kestrane::core
