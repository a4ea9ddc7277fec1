#pragma once
/// The reading of a text file: one JSON object (with `//` comments allowed) whose
/// members are text keys and their texts. A value that is not a string counts in its
/// JSON text form.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnholt::kestrane::core::stage_helpers {

/// The members in file order. Throws `std::runtime_error` with the parser's message
/// (line and column) when the text is no JSON object.
std::vector<std::pair<std::string, std::string>> ParseLocalizedTextFile(std::string_view json);

}  // namespace varnholt::kestrane::core::stage_helpers
