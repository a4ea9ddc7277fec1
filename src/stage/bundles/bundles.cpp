/*
 * Serves bundles from a cache on disk and fills it by transfer. Request either opens a stored
 * copy, which BeginFrame then marks as done, or starts a download whose completion calls Finish.
 * Finish unpacks into a temporary folder, writes the list of members there and renames the folder
 * into place, so the list marks a complete copy. Open rebuilds a bundle from that list alone,
 * without looking at the archive again.
 */
#include "stage/bundles/bundles.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/atomic_file.h"
#include "stage/storage/storage.h"
#include "stage/web/web.h"
#include "stage/web/web_request.h"

namespace stage {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFilesList = "files.txt";

// A 64-bit FNV-1a hash, where the multiplication wraps by design. The zero padding makes every
// result 16 hex digits long. Changing it would orphan all the folders already cached.
std::string Digest(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

std::string LastSegment(std::string_view url) {
    const auto query = url.find_first_of("?#");
    url = url.substr(0, query);
    const auto slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::string VersionFolderName(int version) {
    return "v" + std::to_string(version);
}

}  // namespace

bool AssetBundle::Contains(std::string_view file) const {
    return std::find(files_.begin(), files_.end(), file) != files_.end();
}

std::optional<std::string> AssetBundle::Read(std::string_view file) const {
    // Only names from the member list get past this test, so a caller cannot reach other files
    // with a path of its own.
    if (!loaded_ || !Contains(file))
        return std::nullopt;
    return base::ReadFile(folder_ / "files" / fs::path(file));
}

std::vector<std::string> AssetBundle::ScenePaths() const {
    std::vector<std::string> scenes;
    for (const std::string& file : files_)
        if (file.starts_with("scenes/") && file.ends_with(".json"))
            scenes.push_back(file);
    return scenes;
}

float BundleRequest::Progress() const {
    if (done_)
        return 1.0f;
    return transfer_ ? transfer_->Progress() : 0.0f;
}

Bundles::~Bundles() {
    // The handlers hold a raw pointer to this module; clearing them keeps a transfer that ends
    // later from calling into a destroyed object.
    for (auto& request : running_)
        if (request->transfer_)
            request->transfer_->OnComplete.Clear();
}

fs::path Bundles::CacheFolder() {
    return stage_.Get<Storage>().Folders().downloads / "bundles";
}

fs::path Bundles::AddressFolder(std::string_view url) {
    return CacheFolder() / Digest(url);
}

bool Bundles::IsCached(std::string_view url, int version) {
    std::error_code error;
    return fs::exists(AddressFolder(url) / VersionFolderName(version) / kFilesList, error);
}

std::shared_ptr<AssetBundle> Bundles::Open(std::string_view url, int version) {
    const fs::path folder = AddressFolder(url) / VersionFolderName(version);
    const std::optional<std::string> list = base::ReadFile(folder / kFilesList);
    if (!list)
        return nullptr;
    std::vector<std::string> files;
    std::size_t at = 0;
    while (at < list->size()) {
        // Taking the smaller value turns "not found" into the end of the text, so a last line
        // without a newline still counts. For "a\nb\n" the steps start at 0, 2 and 4, giving "a"
        // and "b".
        const std::size_t end = std::min(list->find('\n', at), list->size());
        if (end > at)
            files.push_back(list->substr(at, end - at));
        at = end + 1;
    }
    return std::make_shared<AssetBundle>(LastSegment(url), folder, std::move(files), version);
}

std::shared_ptr<BundleRequest> Bundles::Request(std::string url, int version) {
    auto request = std::make_shared<BundleRequest>(url, version);
    if (IsCached(url, version)) {
        request->bundle_ = Open(url, version);
        request->fromCache_ = request->bundle_ != nullptr;
    }
    // A copy whose list exists but cannot be read gives no bundle, and the request falls through
    // to a new download.
    if (request->bundle_) {
        ready_.push_back(request);
        return request;
    }
    const fs::path address = AddressFolder(url);
    // The serial number gives two requests for the same address separate download files.
    const fs::path download = address / fmt::format(".download-{}.zip", ++serial_);
    std::error_code error;
    fs::create_directories(address, error);
    WebRequestOptions options;
    options.saveTo = download;
    options.timeoutSeconds = 600.0f;
    request->transfer_ = stage_.Get<Web>().Get(url, options);
    ++transfers_;
    running_.push_back(request);
    // The handler takes a raw pointer because a shared one would form a cycle: the request owns
    // the transfer, which holds the handler. `running_` keeps the request alive until Finish takes
    // it out.
    BundleRequest* raw = request.get();
    request->transfer_->OnComplete.Add(
        [this, raw, download](WebRequest& transfer) { Finish(*raw, transfer, download); });
    return request;
}

std::shared_ptr<BundleRequest> Bundles::LoadFile(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    const auto size = fs::file_size(absolute, error);
    if (error) {
        auto request = std::make_shared<BundleRequest>(absolute.string(), 0);
        request->error_ = "The bundle " + absolute.string() + " cannot be read";
        ready_.push_back(request);
        return request;
    }
    // A packaged file changes only with an installation: its size and time stand for a version.
    const auto stamp = fs::last_write_time(absolute, error).time_since_epoch().count();
    // Dropping one bit of the 32 leaves a value from 0 to 2147483647, which always fits a
    // non-negative int.
    const int version = static_cast<int>(
        static_cast<std::uint32_t>(std::hash<std::string>{}(fmt::format("{}:{}", size, stamp))) >> 1);
    return Request("file://" + absolute.string(), version);
}

void Bundles::Finish(BundleRequest& request, WebRequest& transfer, const fs::path& download) {
    std::error_code ignored;
    const auto keep =
        std::find_if(running_.begin(), running_.end(), [&](const auto& r) { return r.get() == &request; });
    if (keep == running_.end())
        return;
    // Erasing the entry may drop the last other owner, so this copy keeps `request` valid to the
    // end of the method.
    std::shared_ptr<BundleRequest> self = *keep;
    running_.erase(keep);
    request.done_ = true;
    if (!transfer.Succeeded()) {
        request.error_ = transfer.Error();
        fs::remove(download, ignored);
        return;
    }
    const fs::path address = AddressFolder(request.url_);
    // The leading dot keeps this folder out of the sweep below, which deletes names starting with
    // "v".
    const fs::path unpacking = address / fmt::format(".unpack-{}", ++serial_);
    const fs::path target = address / VersionFolderName(request.version_);
    try {
        const std::vector<std::string> files = UnpackBundle(download, unpacking / "files", limits_);
        std::string list;
        for (const std::string& file : files)
            list += file + "\n";
        if (auto failed = base::WriteFileAtomically(unpacking / kFilesList, list))
            throw BundleError(*failed);
        // A folder cannot be renamed onto one that has content, so an earlier copy of the same
        // version has to go first.
        fs::remove_all(target, ignored);
        fs::rename(unpacking, target);
        // The older versions of this address are of no more use.
        for (const auto& entry : fs::directory_iterator(address, ignored))
            if (entry.path() != target && entry.path().filename().string().starts_with("v"))
                fs::remove_all(entry.path(), ignored);
        request.bundle_ = Open(request.url_, request.version_);
        if (!request.bundle_)
            request.error_ = "The bundle from " + request.url_ + " could not be stored";
    } catch (const std::exception& e) {
        request.error_ = e.what();
        fs::remove_all(unpacking, ignored);
    }
    // Reached after success and failure alike, as the archive is not needed once unpacking has
    // been tried.
    fs::remove(download, ignored);
}

void Bundles::BeginFrame() {
    std::vector<std::shared_ptr<BundleRequest>> answering;
    // Cached answers and unreadable files become done here, so a caller never gets a finished
    // request straight from Request or LoadFile.
    answering.swap(ready_);
    for (auto& request : answering)
        request->done_ = true;
}

}  // namespace stage
