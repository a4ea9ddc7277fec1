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

/// Removes the temporary files that writes of `path` left behind when the program
/// died before renaming them; a write still under way (in any process) keeps its own.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

/// Renames a damaged file out of the way, beside it, never over another file:
/// "NAME.corrupt", else "NAME.corrupt-2" and so on. The new path, or nothing with
/// `error` saying why it could not be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path,
                                              std::string* error = nullptr);

}  // namespace base
