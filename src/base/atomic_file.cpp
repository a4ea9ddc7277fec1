/*
 * Replaces a file by renaming a finished temporary over it, and clears up after writers that died
 * on the way. Writer and cleaner agree on two things: the temporary's name, a dot, the target's
 * name and six characters from mkstemp, and a flock that the writer holds until it is done. The
 * cleaner takes a lock it can get at once as the sign that the writer is gone. A change to either
 * has to be made on both sides.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace base {
namespace {
std::string Errno() {
    return std::strerror(errno);
}

// One write may take only part of the bytes: if 4096 of 10000 are taken, the loop goes on with the
// remaining 5904. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    // An empty file sets the fail bit of out, which is not tested, so the result is an empty text
    // and not nothing.
    out << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(out).str();
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return fmt::format("cannot create the folder {}: {}", folder.string(), ec.message());

    // It sits in the target's folder because rename cannot cross file systems. For a.json the name
    // becomes .a.json. plus six characters, which mkstemp writes over the X's in this very buffer.
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return fmt::format("cannot create a temporary file beside {}: {}", path.string(), Errno());
    // Held until the rename, so that another process cleaning up after a crash leaves
    // this temporary file alone (see RemoveLeftoverTemporaries).
    const int lock = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    // The lock belongs to its own open of the file, so closing fd below does not release it. This
    // destructor does, whichever return is taken.
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0)
                ::close(fd);
        }
    } unlock{lock};
    // The reason comes in as finished text, made before close and unlink can change errno.
    auto fail = [&](std::string what) {
        ::close(fd);
        ::unlink(temp.c_str());
        return std::optional<std::string>(fmt::format("cannot write {}: {}", path.string(), what));
    };
    if (!WriteAll(fd, bytes))
        return fail(Errno());
    // Without this sync, a crash after the rename could leave the new name on data that never
    // reached the disk.
    if (::fsync(fd) != 0)
        return fail(Errno());
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fmt::format("cannot write {}: {}", path.string(), Errno());
    }
    std::optional<std::string> back = ReadFile(temp);
    if (!back || *back != bytes) {
        ::unlink(temp.c_str());
        return fmt::format("cannot write {}: the written copy does not read back the same", path.string());
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved before unlink, which may set errno itself.
        std::string why = Errno();
        ::unlink(temp.c_str());
        return fmt::format("cannot replace {}: {}", path.string(), why);
    }
    // The rename is a change to the folder, so the folder needs a sync of its own to outlast a
    // power cut.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string prefix = "." + path.filename().string() + ".";
    constexpr std::size_t kSuffix = 6;  // mkstemp's XXXXXX
    // A folder that is missing or cannot be read sets ec, which ends the loop without an
    // exception.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For a.json the prefix has 8 characters, so only names of 14 match; .a.json.bak has 11
        // and stays.
        if (name.size() != prefix.size() + kSuffix || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // A writer that is still alive holds its lock: only a dead one's file goes.
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // LOCK_NB fails at once instead of waiting for a live writer. That holds for a writer in
        // this process too, since its lock comes from a separate open.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
        ::close(fd);
    }
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, std::string* error) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    // On an error exists returns false, which would look like a free name; testing ec as well
    // brings the error into the loop to be reported. The names run from .corrupt and .corrupt-2 up
    // to .corrupt-1000, after which it gives up.
    for (int n = 2; std::filesystem::exists(aside, ec) || ec; ++n) {
        if (ec || n > 1000) {
            if (error)
                *error = ec ? ec.message() : "too many damaged copies are kept already";
            return std::nullopt;
        }
        aside = path;
        aside += fmt::format(".corrupt-{}", n);
    }
    // A hard link cannot replace an existing name, so a copy kept earlier is never lost,
    // even when another program made it between the check and the move.
    bool moved = ::link(path.c_str(), aside.c_str()) == 0;
    if (!moved && (errno == EPERM || errno == EOPNOTSUPP))  // a file system without hard links
        moved = ::rename(path.c_str(), aside.c_str()) == 0;
    else if (moved && ::unlink(path.c_str()) != 0)
        moved = false;
    if (!moved) {
        const std::string why = Errno();
        if (error)
            *error = why;
        return std::nullopt;
    }
    return aside;
}

}  // namespace base
