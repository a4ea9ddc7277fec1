#pragma once
/// The rules of one map selector: it shows the map's preview record, starts the map's
/// download once the player has asked for it (then on every later visit), follows the
/// download and makes the map selectable once both the map's bundle and its texts are
/// there. A download that ended without a bundle leaves the map unselectable and offers
/// the download again. Free maps cannot be played as scenarios: in a Scenario game their
/// selectors give way to the not-available view. Holds its peers without owning them.

#include "base/event.h"
#include "base/ref.h"
#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

class IAssetBundleDownloadHelper;
class IGameConfigHelper;
class ILocalizationHelper;
class IMapAssetBundleDownloadHelper;
class IMapInfoViewHelper;
class IMapPreviewAssetBundleHelper;
class IMapSelectorHelper;
class IUserDataHelper;

class MapSelectorController {
public:
    MapSelectorController() = default;
    MapSelectorController(const MapSelectorController&) = delete;
    MapSelectorController& operator=(const MapSelectorController&) = delete;
    ~MapSelectorController() { Destroy(); }

    void SetMapSelectorHelper(base::Ref<IMapSelectorHelper> helper) { mapSelectorHelper_ = helper; }
    void SetMapInfoViewHelper(base::Ref<IMapInfoViewHelper> helper) { mapInfoViewHelper_ = helper; }
    void SetUserDataHelper(base::Ref<IUserDataHelper> helper) { userDataHelper_ = helper; }
    /// The configuration's game type decides whether free maps are offered.
    void SetGameConfigHelper(base::Ref<IGameConfigHelper> helper) { gameConfigHelper_ = helper; }
    /// The map's texts; their completion is listened to until `Destroy`.
    void SetLocalizationHelper(base::Ref<ILocalizationHelper> texts);
    /// The map's own downloader, which must also be a map downloader; none clears it. The
    /// downloader already held keeps its subscription.
    void SetMapAssetBundleDownloadHelper(base::Ref<IAssetBundleDownloadHelper> downloader);

    /// Shows the record and, for a map the player has unlocked, starts its download.
    void Init(base::Ref<IMapPreviewAssetBundleHelper> preview, MapTypeId mapType);
    /// Opens the information panel to play the map.
    void HandleMapSelected(MapTypeId mapType);
    /// Opens the information panel to download the map, which the panel starts.
    void HandleDownloadButtonClick(MapTypeId mapType);
    /// Makes the map selectable once both its bundle and its texts are there.
    void TryReady();
    /// The map download's share received, 0 to 1; 0 without a downloader.
    float GetDownloadProgress();
    void DownloadComplete() { HandleMapDownloadComplete(); }
    /// The texts' completion, for a table that was ready before it was handed over.
    void HandleLocalizationComplete();
    /// Stops listening to the downloader and the texts.
    void Destroy();

    bool IsLocalizationReady() const { return localizationReady_; }
    bool IsMapAssetReady() const { return mapAssetReady_; }

private:
    void SubscribeDownloader();
    void UnsubscribeDownloader();
    void HandleDownloadStarted();
    void HandleMapDownloadComplete();
    bool IsHiddenForScenario();

    base::Ref<IMapSelectorHelper> mapSelectorHelper_;
    base::Ref<IMapInfoViewHelper> mapInfoViewHelper_;
    base::Ref<IMapPreviewAssetBundleHelper> mapPreviewAssetBundleHelper_;
    base::Ref<IAssetBundleDownloadHelper> assetBundleDownloadHelper_;
    base::Ref<IMapAssetBundleDownloadHelper> mapAssetBundleDownloadHelper_;
    base::Ref<ILocalizationHelper> localizationHelper_;
    base::Ref<IUserDataHelper> userDataHelper_;
    base::Ref<IGameConfigHelper> gameConfigHelper_;
    MapTypeId mapType_ = MapTypeId::None;
    bool localizationReady_ = false;
    bool mapAssetReady_ = false;

    base::HandlerId downloadStarted_{};
    base::HandlerId downloadComplete_{};
    bool downloaderSubscribed_ = false;
    base::HandlerId textsComplete_{};
    bool textsSubscribed_ = false;
};

}  // namespace varnholt::kestrane::core
