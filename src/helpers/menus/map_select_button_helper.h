#pragma once
/// A map selector of the map-selection screen: the map of one index within its map type
/// ("mapSelectorIndex", "mapTypeId" in the scene data), whose preview, title and
/// download it shows and which the player picks to play there. The widgets are the
/// subclass's; this part holds what every selector shares: the rules' controller
/// (`MapSelectorController`), the map's own downloader from the kept register of map
/// downloaders, and the text table of the map's preview (`MapPreviewLocalizationHelper`)
/// on its object.
///
/// Selecting writes the map's scene name ("map_" and the index), the index as campaign
/// and the map type into the kept game configuration, then opens the information panel
/// ("mapInfoViewHelper") to play; the download button opens it to download. Going back
/// destroys the selector's preview record.
///
/// Scene fields (through `DescribeSelector`): "mapSelectorIndex", "mapTypeId" (-1 until
/// set), "placeHolderPanel" (shown while there is no preview), "mapInfoViewHelper".
/// A subclass calls `AwakeSelector` when it wakes; it throws without the profile, the
/// back button or the panel.

#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "core/game_config/map_type_id.h"
#include "core/menus/i_map_selector_helper.h"
#include "core/menus/map_selector_controller.h"
#include "helpers/menus/map_info_view_helper.h"
#include "stage/ui/image_library.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}

namespace varnholt::kestrane::core::stage_helpers {

class BackButtonGUIHelper;
class LocalizationHelper;
class MapAssetBundleDownloadHelper;
class UserDataHelper;

using MapSelectButtonEventHandler = base::Event<base::Ref<IMapPreviewAssetBundleHelper>>;

class MapSelectButtonHelper : public ::stage::Component, public IMapSelectorHelper {
public:
    template <class T>
    static void DescribeSelector(::stage::Schema<T>& schema) {
        schema.Field("mapSelectorIndex", &MapSelectButtonHelper::mapSelectorIndex_)
            .Field("mapTypeId", &MapSelectButtonHelper::mapTypeId_)
            .Field("placeHolderPanel", &MapSelectButtonHelper::placeHolderPanel_)
            .Field("mapInfoViewHelper", &MapSelectButtonHelper::mapInfoViewHelper_)
            .Method("OnMapSelectorClick", &MapSelectButtonHelper::OnMapSelectorClick)
            .Method("OnDownloadButtonClick", &MapSelectButtonHelper::OnDownloadButtonClick);
    }

    int GetMapSelectorIndex() const { return mapSelectorIndex_; }
    MapTypeId GetMapTypeId() const { return mapTypeId_; }
    /// "map_" and the selector index: the name of the map's scene bundle.
    std::string GetMapSceneName() const { return "map_" + std::to_string(mapSelectorIndex_); }

    /// Shows the preview record the screen hands over.
    void Init(base::Ref<IMapPreviewAssetBundleHelper> preview);
    void HandleDownloadStarted() override { updateDownloadProgress_ = true; }
    void HandleDownloadComplete() override { updateDownloadProgress_ = false; }
    void EnableDownloadButton() override { DoEnableDownload(); }
    void DisableDownloadButton() override { DoDisableDownload(); }
    void DisablePlaceholderView() override;
    bool IsUpdatingDownloadProgress() const { return updateDownloadProgress_; }
    void DestroyMapPreview();

    void OnMapSelectorClick();
    void OnDownloadButtonClick();
    void SelectMap();
    /// Hands the selector's preview pictures to the information panel.
    void SetMapInfoPreview();

    MapSelectorController& GetController() { return mapSelectorController_; }
    MapSelectButtonEventHandler OnInit;

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

protected:
    virtual void DoEnableDownload() = 0;
    virtual void DoDisableDownload() = 0;
    void AwakeSelector();

    MapSelectorController mapSelectorController_;
    int mapSelectorIndex_ = 0;
    MapTypeId mapTypeId_ = MapTypeId::None;
    base::Ref<::stage::Object> placeHolderPanel_;
    base::Ref<IMapPreviewAssetBundleHelper> mapPreviewAssetBundleHelper_;
    base::Ref<UserDataHelper> userDataHelper_;
    base::Ref<BackButtonGUIHelper> backButtonGUIHelper_;
    base::Ref<MapAssetBundleDownloadHelper> mapAssetBundleDownloadHelper_;
    base::Ref<MapInfoViewHelper> mapInfoViewHelper_;
    base::Ref<LocalizationHelper> localizationHelper_;
    std::vector<::stage::ui::Sprite> previewSprites_;
    bool updateDownloadProgress_ = false;
    bool selectorAwake_ = false;
    base::HandlerId backClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
