/*
 * Runs the free and premium map preview downloads and passes their results to the selection
 * screen. Each downloader sits in its own slot together with its completion subscription, and both
 * slots share the same code, told apart by map type. The setters subscribe and Init starts the
 * downloads, so both downloaders and the screen must be set before Init.
 */
#include "core/menus/map_select_menu_gui_controller.h"

#include "core/bundles/i_asset_bundle_download_helper.h"
#include "core/bundles/i_map_preview_download_helper.h"
#include "core/kestrane_exception.h"
#include "core/menus/i_map_select_menu_gui_helper.h"

namespace varnholt::kestrane::core {

void MapSelectMenuGUIController::SetFreeMapPreviewDownloadHelper(
    base::Ref<IAssetBundleDownloadHelper> downloader) {
    SetDownloader(freeMapPreviewAssetDownloadHelper_, downloader, MapTypeId::Free);
}

void MapSelectMenuGUIController::SetPremiumMapPreviewDownloadHelper(
    base::Ref<IAssetBundleDownloadHelper> downloader) {
    SetDownloader(premiumMapPreviewAssetDownloadHelper_, downloader, MapTypeId::Premium);
}

void MapSelectMenuGUIController::SetDownloader(Download& slot,
                                               base::Ref<IAssetBundleDownloadHelper> downloader,
                                               MapTypeId type) {
    // Must come before the slot is overwritten, since removal needs the old downloader and its
    // completion token.
    Unsubscribe(slot);
    slot.downloader = downloader;
    if (!downloader)
        return;
    // The handler captures this, so the subscription must end before the controller does.
    slot.completion = downloader->OnDownloadComplete().Add(
        [this, downloader, type] { HandlePreviewDownloaded(downloader, type); });
    slot.subscribed = true;
}

void MapSelectMenuGUIController::Unsubscribe(Download& slot) {
    if (slot.subscribed && slot.downloader)
        slot.downloader->OnDownloadComplete().Remove(slot.completion);
    // Clearing the flag makes a repeated call do nothing.
    slot.subscribed = false;
}

// Ends the subscriptions only; the slots keep their downloaders.
void MapSelectMenuGUIController::Release() {
    Unsubscribe(freeMapPreviewAssetDownloadHelper_);
    Unsubscribe(premiumMapPreviewAssetDownloadHelper_);
}

void MapSelectMenuGUIController::Init() {
    StartDownload(freeMapPreviewAssetDownloadHelper_, MapTypeId::Free);
    StartDownload(premiumMapPreviewAssetDownloadHelper_, MapTypeId::Premium);
}

void MapSelectMenuGUIController::StartDownload(Download& slot, MapTypeId type) {
    IAssetBundleDownloadHelper& downloader = *slot.downloader;
    // Addresses and version directories come from a second interface that the same downloader
    // object must also implement.
    auto* previews = dynamic_cast<IMapPreviewDownloadHelper*>(&downloader);
    if (previews == nullptr)
        throw KestraneException("The Map Preview Download Helper was not found in the scene.");
    // The downloader asks the version file for the version; 1 stands when it cannot.
    downloader.StartDownload(previews->GetDownloadUrl(type), previews->GetAssetVersionDirectory(type), 1);
}

void MapSelectMenuGUIController::HandlePreviewDownloaded(base::Ref<IAssetBundleDownloadHelper> downloader,
                                                         MapTypeId type) {
    IMapSelectMenuGUIHelper& screen = *mapSelectMenuGUIHelper_;
    // A failed download yields no names, so loading is skipped, yet the completion call below
    // still runs and ends the wait view.
    if (auto names = screen.GetAllAssetNames(downloader))
        screen.LoadAllAssets(downloader, *names, type);
    screen.HandleDownloadComplete(type);
}

}  // namespace varnholt::kestrane::core
