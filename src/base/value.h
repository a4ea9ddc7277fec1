#pragma once
/// A typed value as remote calls and replicated properties carry it: 32-bit integers
/// and floats, booleans, texts, three-float vectors and arrays of these.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace base {

using Vec3Value = std::array<float, 3>;

using Value =
    std::variant<std::monostate, bool, std::int32_t, float, std::string, Vec3Value, std::vector<std::int32_t>,
                 std::vector<float>, std::vector<std::string>, std::vector<bool>>;

/// The type's name, for error messages ("int", "float[]", ...).
const char* ValueTypeName(const Value& value);

/// False for a value that holds a NaN or an infinity anywhere.
bool IsFinite(const Value& value);

}  // namespace base
