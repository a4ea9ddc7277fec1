#pragma once
/// A bundle source lists content files, one a line, to pack into one zip (for content
/// hosting and downloads). Each is looked for first among the baked files, then among
/// the sources. Entries keep their content names and carry a fixed time, so the same
/// files always give the same bytes.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// The content names a bundle source lists; throws `BakeError` for a name that is not a
/// plain relative content name (no "..", no leading '/').
std::vector<std::string> ParseBundle(std::string_view file, std::string_view text);

/// The zip's bytes; throws `BakeError` naming the bundle and the member that is missing.
std::string PackBundle(std::string_view file, const std::vector<std::string>& members,
                       const std::filesystem::path& bakedRoot, const std::filesystem::path& sourceRoot);

}  // namespace bake
