#pragma once
/// Writing files that must not be lost: the bytes go to a temporary file beside the
/// target, are read back and compared, synced, and only then renamed over the target;
/// the folder is synced too. A failure leaves the old file as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

/// Empty on success, else a sentence that names the file and what went wrong.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace base
