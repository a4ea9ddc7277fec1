/*
 * Turns a bundle's text into a checked list of names and packs the named files into a zip built in
 * memory. `ParseBundle` refuses bad, repeated or absent names. `PackBundle` reads every file
 * before it touches the zip library, adds them in list order, closes the archive to write it, and
 * reads the bytes back from the same memory source. The failures both detect in files or zip calls
 * are thrown as `BakeError`.
 */
#include "bundle.h"

#include <cstdio>
#include <memory>

#include <fmt/format.h>
#include <zip.h>

#include "source_lines.h"

namespace bake {
namespace {

// Checks the name one segment at a time. Empty segments are refused, so "a//b" and "a/" fail along
// with "a/../b". Backslashes and control characters fail too, as some systems would read a
// backslash as a separator.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '/')
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find('/', start);
        const std::string_view segment = name.substr(start, end == std::string_view::npos ? name.npos : end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (char c : segment)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\')
                return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

// Drops one reference; the source itself goes away with its last one.
struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
// Gives an archive up without writing it, for the paths that throw before it is closed.
struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// 1 January 2020, midnight: a fixed time for every entry.
constexpr zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

}  // namespace

std::vector<std::string> ParseBundle(std::string_view file, std::string_view text) {
    std::vector<std::string> members;
    for (SourceLine& line : SplitLines(file, text)) {
        const std::string& name = line.Keyword();
        if (!IsPlainName(name))
            line.Fail(fmt::format("'{}' is not a content name (segments joined by '/', no '..')", name));
        // The comparison is exact, so two names that differ only in case count as two members.
        for (const std::string& other : members)
            if (other == name)
                line.Fail(fmt::format("'{}' is listed twice", name));
        line.End();
        members.push_back(name);
    }
    if (members.empty())
        throw BakeError(fmt::format("{}: a bundle lists at least one file", file));
    return members;
}

std::string PackBundle(std::string_view file, const std::vector<std::string>& members,
                       const std::filesystem::path& bakedRoot, const std::filesystem::path& sourceRoot) {
    // The zip library is handed pointers into these strings and reads them when the archive is
    // closed, so they must stay alive and unchanged until then.
    std::vector<std::string> contents;
    for (const std::string& member : members) {
        std::filesystem::path path = bakedRoot / member;
        // With an error code a failed lookup counts as "no such file" and does not throw, so the
        // search moves on to the source folder.
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            path = sourceRoot / member;
        if (!std::filesystem::is_regular_file(path, error))
            throw BakeError(fmt::format("{}: '{}' is neither baked nor a source", file, member));
        contents.push_back(ReadFile(path.string()));
    }

    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        throw BakeError(fmt::format("{}: {}", file, zip_error_strerror(&error)));
    // Adds a second reference. An opened archive takes one over and drops it when it closes; the
    // other keeps the buffer alive so the finished bytes can be read.
    zip_source_keep(buffer.get());
    std::unique_ptr<zip_t, ArchiveDiscard> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_source_free(buffer.get());  // the reference the archive would have held
        throw BakeError(fmt::format("{}: {}", file, zip_error_strerror(&error)));
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        zip_source_t* data = zip_source_buffer(archive.get(), contents[i].data(), contents[i].size(), 0);
        const zip_int64_t index =
            data ? zip_file_add(archive.get(), members[i].c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        // A successful add hands `data` to the archive. After a failure it still belongs to this
        // code and is freed here; freeing null does nothing.
        if (index < 0) {
            zip_source_free(data);
            throw BakeError(fmt::format("{}: cannot add '{}': {}", file, members[i], zip_strerror(archive.get())));
        }
        // Without this an entry would carry the time of packing, and the bytes would differ from
        // run to run. The date packs years since 1980, month and day: 40 * 512 + 32 + 1 = 20513.
        zip_file_set_dostime(archive.get(), static_cast<zip_uint64_t>(index), kDosTime, kDosDate, 0);
    }
    if (zip_close(archive.get()) != 0)
        throw BakeError(fmt::format("{}: cannot write the zip: {}", file, zip_strerror(archive.get())));
    // A successful close has already freed the archive, so the pointer is let go without
    // discarding. After a failed close it is still owned, and the deleter discards it.
    archive.release();

    zip_source_t* source = buffer.get();
    std::string bytes;
    if (zip_source_open(source) != 0)
        throw BakeError(fmt::format("{}: cannot read the zip back", file));
    zip_source_seek(source, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(source);
    zip_source_seek(source, 0, SEEK_SET);
    // A negative size is held at 0, as it would otherwise turn into a huge unsigned length.
    bytes.resize(static_cast<std::size_t>(std::max<zip_int64_t>(size, 0)));
    const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (read != size)
        throw BakeError(fmt::format("{}: cannot read the zip back", file));
    return bytes;
}

}  // namespace bake
