#pragma once
/// For the programs that are not the game (screenshots, soaks, benchmarks): the player's
/// own saves, settings and downloads stay untouched. For the life of the object the
/// process keeps its files below a folder of its own: the one named, or else a fresh
/// temporary folder, removed with everything in it at the end. The XDG variables of the
/// process point at its "data", "config" and "cache".

#include <filesystem>

namespace stage {

class ScratchUserFolders {
public:
    /// Throws StorageError when no temporary folder can be made.
    explicit ScratchUserFolders(const std::filesystem::path& userDir = {});
    ScratchUserFolders(const ScratchUserFolders&) = delete;
    ScratchUserFolders& operator=(const ScratchUserFolders&) = delete;
    ~ScratchUserFolders();

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    bool temporary_ = false;
};

}  // namespace stage
