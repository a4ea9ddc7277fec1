/*
 * Opens one selector when two flags stand together: one for the map's bundle, one for its texts.
 * Completion events raise them, and the last to arrive passes the gate in TryReady. The setters
 * attach the peers, then Init or the download button subscribes to the downloader, whose events
 * drive the view from there. The selector and user-data helpers are dereferenced without a check,
 * so both must be set before Init, and the info view helper before a click is handled. The
 * downloader is held through two interface pointers that must change together.
 */
#include "core/menus/map_selector_controller.h"

#include <string>

#include "core/bundles/i_asset_bundle_download_helper.h"
#include "core/bundles/i_map_asset_bundle_download_helper.h"
#include "core/game_config/game_type_id.h"
#include "core/game_config/i_game_config_helper.h"
#include "core/kestrane_exception.h"
#include "core/localization/i_localization_helper.h"
#include "core/map/i_map_preview_asset_bundle_helper.h"
#include "core/menus/i_map_info_view_helper.h"
#include "core/menus/i_map_selector_helper.h"
#include "core/user_data/i_user_data_helper.h"

namespace varnholt::kestrane::core {

void MapSelectorController::SetLocalizationHelper(base::Ref<ILocalizationHelper> texts) {
    // The handler id belongs to the old texts' event, so it is removed while the old pointer is
    // still held.
    if (textsSubscribed_ && localizationHelper_)
        localizationHelper_->OnDownloadComplete().Remove(textsComplete_);
    textsSubscribed_ = false;
    localizationHelper_ = texts;
    if (!texts)
        return;
    // The handler captures `this`, so it must not outlive the controller; Destroy, which the
    // destructor also calls, removes it.
    textsComplete_ = texts->OnDownloadComplete().Add([this] { HandleLocalizationComplete(); });
    textsSubscribed_ = true;
}

void MapSelectorController::SetMapAssetBundleDownloadHelper(
    base::Ref<IAssetBundleDownloadHelper> downloader) {
    // The selector hands its downloader over each time it is enabled, and the panel hides
    // the selectors while it is open: a download started from the panel must still be heard.
    if (downloader && downloader.Get() == assetBundleDownloadHelper_.Get())
        return;
    // Must run before the fields change, because it removes the handlers through the downloader
    // still held.
    UnsubscribeDownloader();
    if (!downloader) {
        assetBundleDownloadHelper_ = nullptr;
        mapAssetBundleDownloadHelper_ = nullptr;
        return;
    }
    // The cast comes before either field is written: after a throw the previous pair is still
    // held, though no longer listened to.
    auto* map = dynamic_cast<IMapAssetBundleDownloadHelper*>(downloader.Get());
    if (map == nullptr)
        throw KestraneException("The Map Asset Bundle Download Helper is not a map downloader.");
    assetBundleDownloadHelper_ = downloader;
    mapAssetBundleDownloadHelper_ = map;
}

void MapSelectorController::SubscribeDownloader() {
    // The selector and the panel's download may both ask: one subscription serves both.
    if (downloaderSubscribed_ || !assetBundleDownloadHelper_)
        return;
    downloadStarted_ =
        assetBundleDownloadHelper_->OnDownloadStarted().Add([this] { HandleDownloadStarted(); });
    downloadComplete_ =
        assetBundleDownloadHelper_->OnDownloadComplete().Add([this] { HandleMapDownloadComplete(); });
    downloaderSubscribed_ = true;
}

void MapSelectorController::UnsubscribeDownloader() {
    if (downloaderSubscribed_ && assetBundleDownloadHelper_) {
        assetBundleDownloadHelper_->OnDownloadStarted().Remove(downloadStarted_);
        assetBundleDownloadHelper_->OnDownloadComplete().Remove(downloadComplete_);
    }
    // Cleared even when there was nothing to remove, so a repeated call does nothing and a later
    // SubscribeDownloader can register again.
    downloaderSubscribed_ = false;
}

// May be called more than once: the cleared flags turn the destructor's later call into a no-op.
// The peers stay set.
void MapSelectorController::Destroy() {
    UnsubscribeDownloader();
    if (textsSubscribed_ && localizationHelper_)
        localizationHelper_->OnDownloadComplete().Remove(textsComplete_);
    textsSubscribed_ = false;
}

// Without a game configuration no map counts as hidden.
bool MapSelectorController::IsHiddenForScenario() {
    return mapType_ == MapTypeId::Free && gameConfigHelper_ &&
           gameConfigHelper_->GetGameType() == GameTypeId::Scenario;
}

void MapSelectorController::Init(base::Ref<IMapPreviewAssetBundleHelper> preview, MapTypeId mapType) {
    mapPreviewAssetBundleHelper_ = preview;
    mapType_ = mapType;
    IMapSelectorHelper& selector = *mapSelectorHelper_;
    IMapPreviewAssetBundleHelper& record = *preview;
    selector.DisablePlaceholderView();
    selector.InitMapPreviewFromAssetBundle(preview);
    selector.SetMapTitle(record.GetMapTitle());

    const bool unlocked = userDataHelper_->MapIsUnlocked(record.GetMapId(), mapType);
    // An unlocked map without a downloader takes neither branch, so the download button keeps its
    // state.
    if (unlocked && assetBundleDownloadHelper_) {
        // Subscribing first means that events raised during StartDownload itself are heard too.
        SubscribeDownloader();
        const std::string name = record.GetMapSceneName();
        assetBundleDownloadHelper_->StartDownload(
            mapAssetBundleDownloadHelper_->GetDownloadUrl(name),
            mapAssetBundleDownloadHelper_->GetAssetVersionDirectory(name), record.GetAssetBundleVersion());
        selector.DisableDownloadButton();
    } else if (!unlocked) {
        selector.EnableDownloadButton();
    }

    // Comes last so that the not-available view is applied after the button changes above.
    if (IsHiddenForScenario())
        selector.SetNotAvailable();
}

void MapSelectorController::HandleMapSelected(MapTypeId mapType) {
    mapInfoViewHelper_->Play(mapType, mapPreviewAssetBundleHelper_, mapAssetBundleDownloadHelper_,
                             localizationHelper_);
}

void MapSelectorController::HandleDownloadButtonClick(MapTypeId mapType) {
    if (!mapPreviewAssetBundleHelper_ || !assetBundleDownloadHelper_)
        return;
    // Init subscribes only for unlocked maps, so for a locked one this is where listening begins,
    // before the panel can start the download.
    SubscribeDownloader();
    mapInfoViewHelper_->Download(mapType, mapPreviewAssetBundleHelper_, mapAssetBundleDownloadHelper_,
                                 localizationHelper_);
}

float MapSelectorController::GetDownloadProgress() {
    return assetBundleDownloadHelper_ ? assetBundleDownloadHelper_->GetDownloadProgress() : 0.0f;
}

void MapSelectorController::HandleDownloadStarted() {
    IMapSelectorHelper& selector = *mapSelectorHelper_;
    selector.HandleDownloadStarted();
    selector.EnableProgress();
    selector.ShowPreview();
    selector.DisableDownloadButton();
}

void MapSelectorController::HandleMapDownloadComplete() {
    // A failed download also ends in completion. Its map has no scene to play, so it
    // stays unselectable and offers the download again.
    if (mapAssetBundleDownloadHelper_ && !mapAssetBundleDownloadHelper_->IsMapBundleLoaded()) {
        // Withdraws an earlier success, so texts that complete later cannot open the selector
        // through TryReady.
        mapAssetReady_ = false;
        IMapSelectorHelper& selector = *mapSelectorHelper_;
        selector.DisableProgress();
        selector.HandleDownloadComplete();
        selector.DisableMapSelector();
        if (!IsHiddenForScenario())
            selector.EnableDownloadButton();
        return;
    }
    mapAssetReady_ = true;
    TryReady();
}

void MapSelectorController::HandleLocalizationComplete() {
    localizationReady_ = true;
    // With no downloader, no bundle completion will arrive, so the texts alone decide.
    if (!assetBundleDownloadHelper_)
        mapAssetReady_ = true;
    TryReady();
}

void MapSelectorController::TryReady() {
    // If the texts finish first, this returns with mapAssetReady_ still false; the bundle's
    // completion then calls again and gets through. The reverse order works the same way.
    if (!localizationReady_ || !mapAssetReady_)
        return;
    IMapSelectorHelper& selector = *mapSelectorHelper_;
    selector.DisableProgress();
    selector.HandleDownloadComplete();
    if (!IsHiddenForScenario())
        selector.EnableMapSelector();
}

}  // namespace varnholt::kestrane::core
