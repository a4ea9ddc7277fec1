/*
 * Turns untrusted relative paths into full paths under one root folder and reads the files there.
 * `Exists` and `Read` both go through `Resolve`, so a refused path throws from them too instead of
 * counting as missing. `Resolve` checks the text of the path first and then where its links lead.
 */
#include "stage/storage/packaged_files.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/atomic_file.h"
#include "stage/storage/storage_error.h"

namespace stage {
namespace {
// Compares whole path elements, not characters: "/data/app2" is not within "/data/app", though the
// string starts the same. A path equal to the root counts as within.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}
}  // namespace

PackagedFiles::PackagedFiles(std::filesystem::path root)
    : root_(std::filesystem::absolute(std::move(root)).lexically_normal()) {
    // A trailing separator would leave an empty last element that no child path shares.
    if (!root_.has_filename() && root_.has_parent_path() && root_ != root_.root_path())
        root_ = root_.parent_path();
}

std::filesystem::path PackagedFiles::Resolve(std::string_view relativePath) const {
    auto refuse = [&](std::string_view why) {
        return StorageError(fmt::format("packaged file \"{}\" is refused: {}", relativePath, why));
    };
    if (relativePath.empty())
        throw refuse("the path is empty");
    if (relativePath.find('\0') != std::string_view::npos)
        throw refuse("the path holds a NUL character");
    const std::filesystem::path relative(relativePath);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        throw refuse("the path is absolute");
    // Normalising folds ".." before the check: under "/data", "a/../b" becomes "/data/b" and
    // passes, while "../b" becomes "/b" and is refused.
    std::filesystem::path full = (root_ / relative).lexically_normal();
    if (!full.has_filename())  // "bundles/" or "."
        full = full.parent_path();
    if (!IsWithin(full, root_) || full == root_)
        throw refuse(fmt::format("it leaves the folder {}", root_.string()));
    // Symbolic links may point anywhere; follow what exists of the path and check again.
    std::error_code ec;
    // The root is resolved as well, since it may itself sit behind a link and would then not match
    // the resolved full path.
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root_, ec);
    const std::filesystem::path realFull = ec ? full : std::filesystem::weakly_canonical(full, ec);
    if (!ec && !IsWithin(realFull, realRoot))
        throw refuse(fmt::format("it leads out of the folder {} through a link", root_.string()));
    return full;
}

bool PackagedFiles::Exists(std::string_view relativePath) const {
    std::error_code ec;
    // A folder gives false, as does a failed lookup.
    return std::filesystem::is_regular_file(Resolve(relativePath), ec);
}

std::optional<std::string> PackagedFiles::Read(std::string_view relativePath) const {
    const std::filesystem::path path = Resolve(relativePath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    return base::ReadFile(path);
}

}  // namespace stage
