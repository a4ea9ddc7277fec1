/*
 * Works out absolute folders for the player's files from the flags or, failing those, the
 * environment. `Resolve` asks `XdgFolder` once per folder, through a replaceable lookup that
 * defaults to the process environment. No disk folder is made.
 */
#include "stage/storage/user_folders.h"

#include <cstdlib>

#include <fmt/format.h>

#include "stage/storage/storage_error.h"

namespace stage {
namespace {
constexpr std::string_view kAppFolder = "kestrane";

std::filesystem::path XdgFolder(const UserFolders::Environment& environment, std::string_view variable,
                                const char* fallbackUnderHome) {
    // An empty variable counts as unset. "/srv/d" gives "/srv/d/kestrane"; a relative "d" drops
    // through to HOME.
    if (std::optional<std::string> value = environment(variable); value && !value->empty()) {
        std::filesystem::path path(*value);
        if (path.is_absolute())
            return path / kAppFolder;
    }
    std::optional<std::string> home = environment("HOME");
    // Reached only when the variable is no use, so HOME may be missing if all three are absolute.
    if (!home || home->empty() || !std::filesystem::path(*home).is_absolute())
        throw StorageError(
            fmt::format("cannot tell where to keep the player's files: {} is not an absolute path "
                        "and HOME is not set to one (use --user-dir)",
                        variable));
    return std::filesystem::path(*home) / fallbackUnderHome / kAppFolder;
}
}  // namespace

std::optional<std::string> UserFolders::ProcessEnvironment(std::string_view name) {
    // A `string_view` need not end in a zero byte, which `getenv` needs, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

UserFolders UserFolders::Resolve(const FolderOptions& options, const Environment& environment) {
    UserFolders folders;
    if (!options.userDir.empty()) {
        // Fixed against the current directory now, so a later change of directory moves nothing.
        // No "kestrane" level is added here, and the environment is not asked.
        const std::filesystem::path root = std::filesystem::absolute(options.userDir).lexically_normal();
        folders.data = root / "data";
        folders.settings = root / "config";
        folders.downloads = root / "cache";
    } else {
        folders.data = XdgFolder(environment, "XDG_DATA_HOME", ".local/share");
        folders.settings = XdgFolder(environment, "XDG_CONFIG_HOME", ".config");
        folders.downloads = XdgFolder(environment, "XDG_CACHE_HOME", ".cache");
    }
    if (!options.packagedDir.empty())
        folders.packaged = std::filesystem::absolute(options.packagedDir).lexically_normal();
    return folders;
}

}  // namespace stage
