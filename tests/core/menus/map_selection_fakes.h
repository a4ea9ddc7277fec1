/*
 * Lets the controller tests run downloads synchronously and read the outcome as plain values. A
 * test calls Finish on the downloader, the events run the controller's handlers, and what these
 * tell the selector, panel or screen is appended to a vector. The downloader and the screen
 * recorder share one piece of state, the `loaded` flag, which decides whether asset names can be
 * listed. The fakes live in the test's own fixture and have to outlive the controller that uses
 * them.
 */
#pragma once
/// Fakes for the map-selection controllers: a downloader whose events a test raises and
/// whose bundle it sets, a preview record, a text table and recorders of the selector,
/// the panel and the screen.

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/bundles/i_asset_bundle_download_helper.h"
#include "core/bundles/i_map_asset_bundle_download_helper.h"
#include "core/bundles/i_map_preview_download_helper.h"
#include "core/localization/i_localization_helper.h"
#include "core/map/i_map_preview_asset_bundle_helper.h"
#include "core/menus/i_map_info_view_helper.h"
#include "core/menus/i_map_select_menu_gui_helper.h"
#include "core/menus/i_map_selector_helper.h"

namespace map_selection_fakes {

namespace core = varnholt::kestrane::core;

// One recorded download request. The defaulted comparison lets a test match whole lists of
// requests, so an extra, missing or wrongly versioned one fails.
struct StartCall {
    std::string url;
    std::string versionPath;
    int version;
    friend bool operator==(const StartCall&, const StartCall&) = default;
};

// One object carries all three interfaces because the selector controller receives it as
// IAssetBundleDownloadHelper and hands it on to the panel as IMapAssetBundleDownloadHelper. Tests
// compare the address at the far end, so both must lead to the same fake.
class FakeDownloader : public base::Trackable,
                       public core::IAssetBundleDownloadHelper,
                       public core::IMapAssetBundleDownloadHelper,
                       public core::IMapPreviewDownloadHelper {
public:
    // Only notes the request and raises no event. The transfer stays open until the test calls
    // Finish, which lets a test look at the state in between.
    void StartDownload(const std::string& url, const std::string& path, int version) override {
        starts.push_back({url, path, version});
    }
    float GetDownloadProgress() override { return progress; }
    core::AssetBundleDownloadEventHandler& OnDownloadComplete() override { return complete; }
    core::AssetBundleDownloadEventHandler& OnDownloadStarted() override { return started; }
    std::string GetMapScenePath() override { return "scene"; }
    std::string GetMapRootScenePath() override { return "scene_root"; }
    // Prefixes the name, so a record with scene name `map_2` yields `url/map_2` and the matching
    // directory `dir/map_2`.
    std::string GetDownloadUrl(const std::string& name) override { return "url/" + name; }
    std::string GetBuldVersion() override { return "1.0.0"; }
    std::string GetAssetVersionDirectory(const std::string& name) override { return "dir/" + name; }
    bool IsMapBundleLoaded() override { return loaded; }
    // The overloads by map type use other prefixes than those by name, so a recorded request shows
    // which overload supplied its address.
    std::string GetDownloadUrl(core::MapTypeId type) override {
        return "previews/" + core::MapTypeIdName(type);
    }
    std::string GetAssetVersionDirectory(core::MapTypeId type) override {
        return "previews-dir/" + core::MapTypeIdName(type);
    }

    /// The transfer as the real downloader reports it: started, then ended with or
    /// without a bundle.
    void Finish(bool withBundle) {
        started.Raise();
        // Must be set before `complete` is raised, since handlers of that event may ask at once
        // whether the bundle is there. Assigning rather than only setting it also lets a failed
        // transfer clear the result of an earlier successful one.
        loaded = withBundle;
        complete.Raise();
    }

    std::vector<StartCall> starts;
    // Finish leaves this alone; a test sets it directly to the value it wants reported.
    float progress = 0;
    bool loaded = false;
    core::AssetBundleDownloadEventHandler complete;
    core::AssetBundleDownloadEventHandler started;
};

// A preview record with fixed answers. The scene name and version end up in the download request,
// and the map ID and type are what the profile is asked about when the controller decides whether
// the map is unlocked.
class FakeRecord : public base::Trackable, public core::IMapPreviewAssetBundleHelper {
public:
    int GetAssetBundleVersion() override { return version; }
    core::MapTypeId GetMapType() override { return type; }
    int GetMapId() override { return mapId; }
    std::string GetMapTitle() override { return title; }
    std::string GetMapSceneName() override { return sceneName; }
    // No image data: tests see that images were set, not what they held.
    std::vector<std::vector<std::uint8_t>> GetMapPreviewBytes() override { return {}; }
    std::string GetMapLocalizedTextKey() override { return "DESC"; }
    int GetUnlockTier() override { return 0; }
    void KeepAlive() override {}
    void Destroy() override {}

    // Version and map ID differ on purpose of checking: a request carrying 2 instead of 3 would
    // show that the wrong number was passed on.
    int version = 3;
    core::MapTypeId type = core::MapTypeId::Free;
    int mapId = 2;
    std::string title = "Forest";
    std::string sceneName = "map_2";
};

// Texts whose arrival is under the test's control: raising `complete` plays the part of the
// finished text download.
class FakeTexts : public base::Trackable, public core::ILocalizationHelper {
public:
    core::LocalizationEventHandler& OnDownloadComplete() override { return complete; }
    std::string GetLocalizedValue(const std::string& key) override { return "text:" + key; }
    core::LocalizationEventHandler complete;
};

/// Records every call by name, in order.
class SelectorRecorder : public base::Trackable, public core::IMapSelectorHelper {
public:
    void HandleDownloadStarted() override { calls.push_back("started"); }
    void HandleDownloadComplete() override { calls.push_back("complete"); }
    void EnableProgress() override { calls.push_back("+progress"); }
    void DisableProgress() override { calls.push_back("-progress"); }
    // The amount is dropped, so a test can see that progress was updated but not how far.
    void UpdateProgress(float) override { calls.push_back("progress"); }
    void ShowPreview() override { calls.push_back("preview"); }
    void EnableDownloadButton() override { calls.push_back("+download"); }
    void DisableDownloadButton() override { calls.push_back("-download"); }
    void DisableMapSelector() override { calls.push_back("-select"); }
    void EnableMapSelector() override { calls.push_back("+select"); }
    void DisablePlaceholderView() override { calls.push_back("-placeholder"); }
    // Notes only that a record arrived. Which record it was can be checked through the panel
    // recorder, which keeps the pointer.
    void InitMapPreviewFromAssetBundle(base::Ref<core::IMapPreviewAssetBundleHelper>) override {
        calls.push_back("record");
    }
    void SetMapPreviewImages(const std::vector<std::vector<std::uint8_t>>&) override {
        calls.push_back("images");
    }
    void SetMapTitle(const std::string& title) override { calls.push_back("title " + title); }
    void SetNotAvailable() override { calls.push_back("not-available"); }
    std::vector<std::string> calls;
};

// Keeps the arguments of each opening along with the way it was opened, so a test can check both
// the order and the objects handed over.
class PanelRecorder : public base::Trackable, public core::IMapInfoViewHelper {
public:
    // Plain pointers taken from the references, kept for identity checks only. They own nothing
    // and are valid as long as the fixture's fakes are.
    struct Opened {
        std::string how;
        core::MapTypeId type;
        core::IMapPreviewAssetBundleHelper* record;
        core::IMapAssetBundleDownloadHelper* downloader;
        core::ILocalizationHelper* texts;
    };
    void Play(core::MapTypeId type, base::Ref<core::IMapPreviewAssetBundleHelper> record,
              base::Ref<core::IMapAssetBundleDownloadHelper> downloader,
              base::Ref<core::ILocalizationHelper> texts) override {
        opened.push_back({"play", type, record.Get(), downloader.Get(), texts.Get()});
    }
    void Download(core::MapTypeId type, base::Ref<core::IMapPreviewAssetBundleHelper> record,
                  base::Ref<core::IMapAssetBundleDownloadHelper> downloader,
                  base::Ref<core::ILocalizationHelper> texts) override {
        opened.push_back({"download", type, record.Get(), downloader.Get(), texts.Get()});
    }
    std::vector<Opened> opened;
};

class ScreenRecorder : public base::Trackable, public core::IMapSelectMenuGUIHelper {
public:
    void HandleDownloadComplete(core::MapTypeId type) override {
        calls.push_back("done " + core::MapTypeIdName(type));
    }
    std::optional<std::vector<std::string>> GetAllAssetNames(
        base::Ref<core::IAssetBundleDownloadHelper> downloader) override {
        // The interface has no `loaded` flag, so the recorder looks for the fake behind it. An
        // object of another class, or a bundle that is not loaded, gives an empty optional, which
        // is distinct from a bundle that holds no assets.
        auto* fake = dynamic_cast<FakeDownloader*>(downloader.Get());
        if (fake == nullptr || !fake->loaded)
            return std::nullopt;
        return names;
    }
    void LoadAllAssets(base::Ref<core::IAssetBundleDownloadHelper>, const std::vector<std::string>& loaded,
                       core::MapTypeId type) override {
        // Joins the type and the names with spaces: Free with `a` and `b` becomes `load Free a b`,
        // and an empty list would leave just `load Free`.
        std::string line = "load " + core::MapTypeIdName(type);
        for (const auto& name : loaded)
            line += " " + name;
        calls.push_back(line);
    }
    // Reported for whichever downloader is loaded; the free and premium bundles do not differ in
    // content.
    std::vector<std::string> names{"a", "b"};
    std::vector<std::string> calls;
};

}  // namespace map_selection_fakes
