#pragma once
/// Where the game keeps the player's files, and where its packaged files are.
///
/// By default the folders follow the XDG base directories: saved data under
/// `$XDG_DATA_HOME/kestrane` (else `~/.local/share/kestrane`), settings under
/// `$XDG_CONFIG_HOME/kestrane` (else `~/.config/kestrane`), downloads under
/// `$XDG_CACHE_HOME/kestrane` (else `~/.cache/kestrane`). A variable holding a relative
/// path is ignored, as XDG asks. `--user-dir DIR` moves all three under DIR
/// (DIR/data, DIR/config, DIR/cache), which keeps tests and second copies apart.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

/// What the program's flags say; `FolderOptions{}` means "follow XDG".
struct FolderOptions {
    /// `--user-dir DIR`: all three player folders under it. Empty: XDG.
    std::filesystem::path userDir;
    /// `--packaged-dir DIR`: the read-only files installed with the game. Empty: the
    /// "packaged" folder of the content root.
    std::filesystem::path packagedDir;
};

struct UserFolders {
    std::filesystem::path data;
    std::filesystem::path settings;
    std::filesystem::path downloads;
    /// Empty when the options named none.
    std::filesystem::path packaged;

    /// Reads an environment variable; absent gives nothing.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;
    static std::optional<std::string> ProcessEnvironment(std::string_view name);

    /// Throws `StorageError` when neither the XDG variables nor HOME say where home is.
    /// Makes no folder: each user creates what it writes.
    static UserFolders Resolve(const FolderOptions& options,
                               const Environment& environment = ProcessEnvironment);
};

}  // namespace stage
