#pragma once
/// The map-selection screen's downloads: it fetches the free and the premium preview
/// bundles and, as each ends, has the screen load the preview records it holds. A failed
/// bundle has no asset names, so no selector of its type gets a record; the screen is
/// told that the type's download ended either way. Holds its peers without owning them.

#include "base/event.h"
#include "base/ref.h"
#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

class IAssetBundleDownloadHelper;
class IMapPreviewDownloadHelper;
class IMapSelectMenuGUIHelper;

class MapSelectMenuGUIController {
public:
    MapSelectMenuGUIController() = default;
    MapSelectMenuGUIController(const MapSelectMenuGUIController&) = delete;
    MapSelectMenuGUIController& operator=(const MapSelectMenuGUIController&) = delete;
    ~MapSelectMenuGUIController() { Release(); }

    void SetMapSelectMenuGUIHelper(base::Ref<IMapSelectMenuGUIHelper> helper) {
        mapSelectMenuGUIHelper_ = helper;
    }
    /// Each downloader is both a bundle downloader and a preview downloader; it is listened
    /// to until `Release`.
    void SetFreeMapPreviewDownloadHelper(base::Ref<IAssetBundleDownloadHelper> downloader);
    void SetPremiumMapPreviewDownloadHelper(base::Ref<IAssetBundleDownloadHelper> downloader);

    /// Starts both preview downloads.
    void Init();
    /// Stops listening to both downloaders.
    void Release();

private:
    struct Download {
        base::Ref<IAssetBundleDownloadHelper> downloader;
        base::HandlerId completion{};
        bool subscribed = false;
    };

    void SetDownloader(Download& slot, base::Ref<IAssetBundleDownloadHelper> downloader, MapTypeId type);
    static void Unsubscribe(Download& slot);
    void StartDownload(Download& slot, MapTypeId type);
    void HandlePreviewDownloaded(base::Ref<IAssetBundleDownloadHelper> downloader, MapTypeId type);

    base::Ref<IMapSelectMenuGUIHelper> mapSelectMenuGUIHelper_;
    Download freeMapPreviewAssetDownloadHelper_;
    Download premiumMapPreviewAssetDownloadHelper_;
};

}  // namespace varnholt::kestrane::core
