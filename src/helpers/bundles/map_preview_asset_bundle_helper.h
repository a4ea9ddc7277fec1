#pragma once
/// One map's preview record, as a preview bundle's scene carries it: the title, scene
/// name, bundle version, preview pictures, description key and unlocking tier.

#include <string>
#include <vector>

#include "core/game_config/map_type_id.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class MapPreviewAssetBundleHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MapPreviewAssetBundleHelper>& schema);

    int GetAssetBundleVersion() const { return assetBundleVersion_; }
    MapTypeId GetMapType() const { return mapType_; }
    int GetMapId() const { return mapId_; }
    const std::string& GetMapTitle() const { return mapTitle_; }
    const std::string& GetMapSceneName() const { return mapSceneName_; }
    /// The bytes of each preview picture (content names in "mapPreviewTextures"), in order.
    std::vector<std::string> GetMapPreviewBytes();
    const std::string& GetMapLocalizedTextKey() const { return mapLocalizedTextKey_; }
    int GetUnlockTier() const { return unlockExperienceTier_; }
    /// Carries the record across scene loads into the game.
    void KeepAlive();
    void Destroy();

private:
    MapTypeId mapType_ = MapTypeId::None;
    int mapId_ = 0;
    int assetBundleVersion_ = 0;
    std::string mapSceneName_;
    std::string mapTitle_;
    std::vector<std::string> mapPreviewTextures_;
    std::string mapLocalizedTextKey_;
    int unlockExperienceTier_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
