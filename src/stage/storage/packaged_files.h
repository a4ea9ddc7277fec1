#pragma once
/// The read-only files installed with the game (bundles, videos, data the game reads
/// whole), looked up by paths relative to their root folder.
///
/// Relative paths come from content and downloads, so they are checked: an empty or
/// absolute path, one with a ".." that climbs above the root, or one that leaves the
/// root through a symbolic link is refused with a `StorageError` naming it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

class PackagedFiles {
public:
    explicit PackagedFiles(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    /// The full path of a file under the root (which need not exist).
    std::filesystem::path Resolve(std::string_view relativePath) const;
    bool Exists(std::string_view relativePath) const;
    /// The file's bytes, or nothing when it does not exist or cannot be read.
    std::optional<std::string> Read(std::string_view relativePath) const;

private:
    std::filesystem::path root_;
};

}  // namespace stage
