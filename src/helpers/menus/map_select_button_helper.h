#pragma once
/// A map selector of the map-selection screen: the map of one index within its map type
/// ("mapSelectorIndex", "mapTypeId" in the scene data), whose preview, title and
/// download it shows and which the player picks to play there. The widgets are the
/// subclass's; this part holds what every selector shares, and the text table of the
/// map's preview (`MapPreviewLocalizationHelper`) sits on its object.
///
/// Scene fields (through `DescribeSelector`): "mapSelectorIndex", "mapTypeId" (-1 until
/// set), "placeHolderPanel" (shown while there is no preview).

#include <string>

#include "base/ref.h"
#include "core/game_config/map_type_id.h"
#include "core/menus/i_map_selector_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}

namespace varnholt::kestrane::core::stage_helpers {

class MapSelectButtonHelper : public ::stage::Component, public IMapSelectorHelper {
public:
    template <class T>
    static void DescribeSelector(::stage::Schema<T>& schema) {
        schema.Field("mapSelectorIndex", &MapSelectButtonHelper::mapSelectorIndex_)
            .Field("mapTypeId", &MapSelectButtonHelper::mapTypeId_)
            .Field("placeHolderPanel", &MapSelectButtonHelper::placeHolderPanel_);
    }

    int GetMapSelectorIndex() const { return mapSelectorIndex_; }
    MapTypeId GetMapTypeId() const { return mapTypeId_; }
    /// "map_" and the selector index: the name of the map's scene bundle.
    std::string GetMapSceneName() const { return "map_" + std::to_string(mapSelectorIndex_); }

    void HandleDownloadStarted() override { updateDownloadProgress_ = true; }
    void HandleDownloadComplete() override { updateDownloadProgress_ = false; }
    void EnableDownloadButton() override { DoEnableDownload(); }
    void DisableDownloadButton() override { DoDisableDownload(); }
    void DisablePlaceholderView() override;
    bool IsUpdatingDownloadProgress() const { return updateDownloadProgress_; }

protected:
    virtual void DoEnableDownload() = 0;
    virtual void DoDisableDownload() = 0;

    int mapSelectorIndex_ = 0;
    MapTypeId mapTypeId_ = MapTypeId::None;
    base::Ref<::stage::Object> placeHolderPanel_;
    bool updateDownloadProgress_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
