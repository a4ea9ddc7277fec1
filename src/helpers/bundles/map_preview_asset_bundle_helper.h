#pragma once
/// One map's preview record, as a preview bundle's scene carries it: the title, scene
/// name, bundle version, preview pictures, description key and unlocking tier.

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_config/map_type_id.h"
#include "core/map/i_map_preview_asset_bundle_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class MapPreviewAssetBundleHelper : public ::stage::Component, public IMapPreviewAssetBundleHelper {
public:
    static void Describe(::stage::Schema<MapPreviewAssetBundleHelper>& schema);

    int GetAssetBundleVersion() override { return assetBundleVersion_; }
    MapTypeId GetMapType() override { return mapType_; }
    int GetMapId() override { return mapId_; }
    std::string GetMapTitle() override { return mapTitle_; }
    std::string GetMapSceneName() override { return mapSceneName_; }
    /// The bytes of each preview picture (content names in "mapPreviewTextures"), in
    /// order; a picture that cannot be read is left out.
    std::vector<std::vector<std::uint8_t>> GetMapPreviewBytes() override;
    /// The content names of the preview pictures, in order.
    const std::vector<std::string>& GetMapPreviewTextureNames() const { return mapPreviewTextures_; }
    std::string GetMapLocalizedTextKey() override { return mapLocalizedTextKey_; }
    int GetUnlockTier() override { return unlockExperienceTier_; }
    /// Carries the record across scene loads into the game.
    void KeepAlive() override;
    void Destroy() override;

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
