#pragma once
/// Unpacking a downloaded or packaged bundle (a zip file) into a folder, refusing what an
/// archive from outside must not do: a member whose path leaves the folder (a "..", a
/// leading "/", a drive letter or a backslash), a symbolic link, and anything that would
/// unpack without bound (too many members, a member or a whole larger than the limits,
/// or a member that inflates by more than the allowed ratio). The sizes are checked both
/// as the archive declares them and as the bytes come out, so a lying header is caught
/// too. A refusal throws `BundleError` naming the archive and the member; the folder is
/// then left without anything of it.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace stage {

class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BundleLimits {
    std::size_t maxEntries = 4096;
    std::uint64_t maxEntryBytes = 256ull << 20;
    std::uint64_t maxTotalBytes = 1ull << 30;
    /// Uncompressed over compressed size, for members above `ratioFloorBytes`.
    double maxRatio = 100.0;
    /// Small members (text, tiny pictures) may compress as well as they like.
    std::uint64_t ratioFloorBytes = 1ull << 20;
};

/// True for a relative path of plain names separated by "/" that stays in its folder.
bool IsSafeBundleEntryName(const std::string& name);

/// Unpacks `archive` into `folder` (made when missing) and returns the member files'
/// paths relative to it, in archive order. Throws `BundleError` as above.
std::vector<std::string> UnpackBundle(const std::filesystem::path& archive,
                                      const std::filesystem::path& folder, const BundleLimits& limits = {});

}  // namespace stage
