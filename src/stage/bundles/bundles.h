#pragma once
/// Asset bundles on one stage: zip files fetched from an address (http:, https: or file:)
/// and kept unpacked in a cache by address and version under the downloads folder
/// ("bundles/" + a digest of the address + "/v" + version). Asking for an address at a
/// version the cache holds serves the stored copy without any transfer; a new version
/// replaces the older ones of that address once it has been stored whole. A download is
/// unpacked into a folder of its own first and only renamed into place when every member
/// came out, so a cut transfer or a refused archive leaves the cache as it was.
///
/// Requests end in a later frame than the one that made them, with a bundle or an error
/// that names the address; a routine may `co_await` one. Archives are unpacked with the
/// checks of `UnpackBundle`.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "stage/bundles/bundle_archive.h"
#include "stage/world/routine.h"
#include "stage/world/stage.h"

namespace stage {

class WebRequest;

/// An unpacked bundle: its files stay in the cache folder until it is unloaded.
class AssetBundle final : public base::Trackable {
public:
    AssetBundle(std::string name, std::filesystem::path folder, std::vector<std::string> files, int version)
        : name_(std::move(name)), folder_(std::move(folder)), files_(std::move(files)), version_(version) {}

    /// The last segment of its address ("free_arena_forest", "common").
    const std::string& Name() const { return name_; }
    const std::filesystem::path& Folder() const { return folder_; }
    int Version() const { return version_; }
    /// Member files relative to the folder, in archive order.
    const std::vector<std::string>& Files() const { return files_; }
    bool Contains(std::string_view file) const;
    /// A member's bytes; nothing once unloaded or when it is not a member.
    std::optional<std::string> Read(std::string_view file) const;
    /// The members under "scenes/" that are scene files (".json").
    std::vector<std::string> ScenePaths() const;

    bool IsLoaded() const { return loaded_; }
    /// Forgets the bundle: reads give nothing afterwards. The cached files stay.
    void Unload() { loaded_ = false; }

private:
    std::string name_;
    std::filesystem::path folder_;
    std::vector<std::string> files_;
    int version_;
    bool loaded_ = true;
};

class BundleRequest final : public Operation {
public:
    BundleRequest(std::string url, int version) : url_(std::move(url)), version_(version) {}

    const std::string& Url() const { return url_; }
    int Version() const { return version_; }
    bool IsDone() const override { return done_; }
    /// The share of the transfer received, when its length is known; 1 once done.
    float Progress() const override;
    bool Succeeded() const { return done_ && error_.empty(); }
    const std::string& Error() const { return error_; }
    /// Served from the cache, with no transfer.
    bool FromCache() const { return fromCache_; }
    /// The bundle, once succeeded.
    std::shared_ptr<AssetBundle> Bundle() const { return bundle_; }

private:
    friend class Bundles;
    std::string url_;
    int version_;
    bool done_ = false;
    bool fromCache_ = false;
    std::string error_;
    std::shared_ptr<AssetBundle> bundle_;
    std::shared_ptr<WebRequest> transfer_;
};

class Bundles final : public Module {
public:
    explicit Bundles(Stage& stage) : stage_(stage) {}
    ~Bundles() override;

    /// The bundle at `url` in `version`: from the cache when it holds that version, else
    /// downloaded, unpacked and stored.
    std::shared_ptr<BundleRequest> Request(std::string url, int version);
    /// A bundle file on this machine (one packaged with the game), unpacked into the
    /// cache once for each change of the file.
    std::shared_ptr<BundleRequest> LoadFile(const std::filesystem::path& file);
    bool IsCached(std::string_view url, int version);

    /// "bundles" in the downloads folder.
    std::filesystem::path CacheFolder();
    /// The folder of one address in the cache.
    std::filesystem::path AddressFolder(std::string_view url);
    void SetLimits(const BundleLimits& limits) { limits_ = limits; }
    /// Transfers that went over the network (or file:) since the stage began; cache hits
    /// do not count.
    int TransferCount() const { return transfers_; }

    void BeginFrame() override;

private:
    void Finish(BundleRequest& request, WebRequest& transfer, const std::filesystem::path& download);
    std::shared_ptr<AssetBundle> Open(std::string_view url, int version);

    Stage& stage_;
    BundleLimits limits_;
    /// Answered at the start of the next frame.
    std::vector<std::shared_ptr<BundleRequest>> ready_;
    std::vector<std::shared_ptr<BundleRequest>> running_;
    int transfers_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace stage
