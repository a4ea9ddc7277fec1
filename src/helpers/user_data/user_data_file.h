#pragma once
/// The bytes of a profile record, the same in the file and in the cloud copy.
///
/// Layout, little-endian: the magic "KRUD", a format version (u16), the length of the
/// body (u32), the body, and a CRC-32 of everything before it (u32). The body holds
/// the record's fields in declared order; an absent map or nested record is a 0 byte,
/// a present one a 1 byte and its contents; texts are a u32 length and their bytes.
/// Reading checks the size, the magic, the version, the checksum and every field, so a
/// copy cut short at any length or with any byte changed is refused, never half read.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "helpers/user_data/user_data.h"

namespace varnholt::kestrane::core::stage_helpers {

struct UserDataFile {
    static constexpr std::uint16_t kVersion = 1;

    static std::vector<std::uint8_t> ToBytes(const UserData& record);
    /// The record, or nothing with `why` saying what is wrong.
    static std::optional<UserData> FromBytes(std::span<const std::uint8_t> bytes, std::string* why = nullptr);
};

}  // namespace varnholt::kestrane::core::stage_helpers
