#pragma once
/// The map-selection screen, the scene "map_selection_vr": it downloads the free and the
/// premium preview bundles ("freeMapPreviewDownloadHelper", "premiumMapPreviewDownloadHelper")
/// and hands each preview record to the selector of its map id, one record at a time.
/// The download rules are `MapSelectMenuGUIController`'s. When it wakes it finds the
/// scene's map configuration, the kept game configuration and the back button (throwing
/// without either of the last two) and clears the configured mission; going back
/// destroys the preview downloaders.
///
/// `DefaultMapSelectGUIHelper` holds the selectors: "freeMapSelectors" and
/// "premiumMapSelectors", each indexed by map id.

#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/menus/i_map_select_menu_gui_helper.h"
#include "core/menus/map_select_menu_gui_controller.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class BackButtonGUIHelper;
class DefaultMapSelectButtonHelper;
class GameConfigHelper;
class MapConfigHelper;
class MapPreviewAssetBundleHelper;
class MapPreviewDownloadHelper;

class MapSelectMenuGUIHelper : public ::stage::Component, public IMapSelectMenuGUIHelper {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void HandleDownloadComplete(MapTypeId mapType) override { CancelWaitViews(mapType); }
    std::optional<std::vector<std::string>> GetAllAssetNames(
        base::Ref<IAssetBundleDownloadHelper> downloader) override;
    void LoadAllAssets(base::Ref<IAssetBundleDownloadHelper> downloader,
                       const std::vector<std::string>& names, MapTypeId mapType) override;

    virtual void InitMapPreview(MapPreviewAssetBundleHelper& record, MapTypeId mapType) = 0;
    virtual void CancelWaitViews(MapTypeId mapType) = 0;

protected:
    template <class T>
    static void DescribeScreen(::stage::Schema<T>& schema) {
        schema.Field("freeMapPreviewDownloadHelper", &MapSelectMenuGUIHelper::freeMapPreviewDownloadHelper_)
            .Field("premiumMapPreviewDownloadHelper",
                   &MapSelectMenuGUIHelper::premiumMapPreviewDownloadHelper_);
    }

private:
    ::stage::Routine DoLoadAllAssets(base::Ref<IAssetBundleDownloadHelper> downloader,
                                     std::vector<std::string> names, MapTypeId mapType);
    ::stage::Routine DoLoadPreviewAsset(std::string name, MapTypeId mapType);
    void HandleBack();

    MapSelectMenuGUIController mapSelectMenuGUIController_;
    base::Ref<MapPreviewDownloadHelper> freeMapPreviewDownloadHelper_;
    base::Ref<MapPreviewDownloadHelper> premiumMapPreviewDownloadHelper_;
    base::Ref<BackButtonGUIHelper> backButtonGUIHelper_;
    base::Ref<MapConfigHelper> mapConfigHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    base::HandlerId backClick_{};
    ::stage::RoutineHandle loading_;
    /// Set once the player goes back: no preview scene is loaded after that.
    bool goingBack_ = false;
};

class DefaultMapSelectGUIHelper : public MapSelectMenuGUIHelper {
public:
    static void Describe(::stage::Schema<DefaultMapSelectGUIHelper>& schema);

    void InitMapPreview(MapPreviewAssetBundleHelper& record, MapTypeId mapType) override;
    void CancelWaitViews(MapTypeId mapType) override;
    int GetMapIndex() const { return mapIndex_; }

private:
    std::vector<base::Ref<DefaultMapSelectButtonHelper>> freeMapSelectors_;
    std::vector<base::Ref<DefaultMapSelectButtonHelper>> premiumMapSelectors_;
    int mapIndex_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
