/*
 * Unpacks a zip file in two passes over its members. The first pass reads only the declared names,
 * types and sizes and throws before anything is written; the second writes the files and counts
 * the real bytes against the same limits. Because the second pass uses the names as they stand, it
 * relies on the first having accepted every one of them. A failure while writing removes the whole
 * target folder and passes the exception on.
 */
#include "stage/bundles/bundle_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace stage {

namespace {

namespace fs = std::filesystem;

// Discarding closes the archive without writing anything back to it.
struct CloseArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct CloseEntry {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The unix file type that zip tools store in the upper half of the external attributes.
bool IsSymbolicLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // The shift brings the unix mode down from the upper half: attributes of 0xA1FF0000 give mode
    // 0120777, a link. On another system those bits have no such meaning, so the system is tested
    // first.
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

}  // namespace

bool IsSafeBundleEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    // A colon in second place is refused whatever the first character is, so "a:b.txt" fails as
    // "C:x" does.
    if (name.size() >= 2 && name[1] == ':')
        return false;
    std::stringstream parts(name);
    std::string part;
    // Only a part that is exactly ".." is refused: "a/../b" fails, while "a..b/c" and "..a" pass.
    while (std::getline(parts, part, '/'))
        if (part == "..")
            return false;
    return true;
}

std::vector<std::string> UnpackBundle(const fs::path& archivePath, const fs::path& folder,
                                      const BundleLimits& limits) {
    const std::string named = "The bundle " + archivePath.string();
    int error = 0;
    std::unique_ptr<zip_t, CloseArchive> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        const std::string text = zip_error_strerror(&why);
        zip_error_fini(&why);
        throw BundleError(named + " cannot be opened: " + text);
    }
    // A negative count is tested before the cast, which would turn it into a huge unsigned number.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries)
        throw BundleError(named + " holds " + std::to_string(count) + " members, more than " +
                          std::to_string(limits.maxEntries));

    // Everything is checked as declared before a byte is written.
    std::uint64_t declaredTotal = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            throw BundleError(named + " has an unreadable member " + std::to_string(i));
        const std::string name = stat.name;
        if (!IsSafeBundleEntryName(name))
            throw BundleError(named + " has a member whose path leaves its folder: " + name);
        if (IsSymbolicLink(archive.get(), static_cast<zip_uint64_t>(i)))
            throw BundleError(named + " has a symbolic link: " + name);
        if (stat.size > limits.maxEntryBytes)
            throw BundleError(named + " has a member too large to unpack: " + name);
        // Each size has already passed the limit for one member and the sum is tested after every
        // step, so with the default limits it stays far from wrapping around.
        declaredTotal += stat.size;
        if (declaredTotal > limits.maxTotalBytes)
            throw BundleError(named + " would unpack to more than " + std::to_string(limits.maxTotalBytes) +
                              " bytes");
        // Multiplying instead of dividing copes with a compressed size of 0. With the default
        // limits, 2 MiB packed into 10 KiB is a ratio of about 205 and is refused, while 1 MiB or
        // less is not tested for ratio at all.
        if (stat.size > limits.ratioFloorBytes && (stat.valid & ZIP_STAT_COMP_SIZE) &&
            static_cast<double>(stat.size) > limits.maxRatio * static_cast<double>(stat.comp_size))
            throw BundleError(named + " has a member that inflates beyond bound: " + name);
    }

    std::error_code ignored;
    fs::create_directories(folder);
    std::vector<std::string> files;
    std::uint64_t written = 0;
    try {
        for (zip_int64_t i = 0; i < count; ++i) {
            const auto index = static_cast<zip_uint64_t>(i);
            zip_stat_t stat;
            zip_stat_index(archive.get(), index, 0, &stat);
            const std::string name = stat.name;
            const fs::path target = folder / fs::path(name).lexically_normal();
            // A name ending in "/" is a folder: it is made, but left out of the returned list.
            // Reading the last character is valid because the first pass refused empty names.
            if (name.back() == '/') {
                fs::create_directories(target);
                continue;
            }
            fs::create_directories(target.parent_path());
            std::unique_ptr<zip_file_t, CloseEntry> entry(zip_fopen_index(archive.get(), index, 0));
            if (!entry)
                throw BundleError(named + " cannot read its member " + name);
            std::ofstream out(target, std::ios::binary | std::ios::trunc);
            if (!out)
                throw BundleError(named + ": cannot write " + target.string());
            char buffer[64 * 1024];
            std::uint64_t entryBytes = 0;
            for (;;) {
                const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
                if (n < 0)
                    throw BundleError(named + " has a damaged member " + name + ": " +
                                      zip_file_strerror(entry.get()));
                if (n == 0)
                    break;
                // Both counts grow before the block is written, so a block that would cross a
                // bound never reaches the disk.
                entryBytes += static_cast<std::uint64_t>(n);
                written += static_cast<std::uint64_t>(n);
                // The header may lie about the size: the bytes themselves are counted too.
                if (entryBytes > stat.size || entryBytes > limits.maxEntryBytes ||
                    written > limits.maxTotalBytes)
                    throw BundleError(named + " has a member that unpacks beyond its bound: " + name);
                out.write(buffer, n);
            }
            // A failed write leaves the stream in its failed state, so this one test also catches
            // errors from the loop above.
            if (!out.flush())
                throw BundleError(named + ": cannot write " + target.string());
            files.push_back(name);
        }
    } catch (...) {
        // This also deletes whatever the folder held before the call, so callers should pass one
        // that is used for nothing else.
        fs::remove_all(folder, ignored);
        throw;
    }
    return files;
}

}  // namespace stage
