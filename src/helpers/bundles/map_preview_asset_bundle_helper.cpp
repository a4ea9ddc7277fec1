/*
 * Holds one map's preview data, filled from scene fields, and reads its pictures from the stage's
 * content when asked. The record can be kept across scene loads and later removed by its owner's
 * object.
 */
#include "helpers/bundles/map_preview_asset_bundle_helper.h"

#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<MapPreviewAssetBundleHelper>("MapPreviewAssetBundleHelper");
}  // namespace

void MapPreviewAssetBundleHelper::Describe(::stage::Schema<MapPreviewAssetBundleHelper>& schema) {
    schema.Field("mapType", &MapPreviewAssetBundleHelper::mapType_)
        .Field("mapId", &MapPreviewAssetBundleHelper::mapId_)
        .Field("assetBundleVersion", &MapPreviewAssetBundleHelper::assetBundleVersion_)
        .Field("mapSceneName", &MapPreviewAssetBundleHelper::mapSceneName_)
        .Field("mapTitle", &MapPreviewAssetBundleHelper::mapTitle_)
        .Field("mapPreviewTextures", &MapPreviewAssetBundleHelper::mapPreviewTextures_)
        .Field("mapLocalizedTextKey", &MapPreviewAssetBundleHelper::mapLocalizedTextKey_)
        .Field("unlockExperienceTier", &MapPreviewAssetBundleHelper::unlockExperienceTier_);
}

std::vector<std::vector<std::uint8_t>> MapPreviewAssetBundleHelper::GetMapPreviewBytes() {
    std::vector<std::vector<std::uint8_t>> pictures;
    // Pictures that fail are skipped without a gap, so positions need not match the list of names:
    // with a, b and c where b is unreadable, c comes back at index 1. No readable picture gives an
    // empty list.
    for (const std::string& name : mapPreviewTextures_)
        if (const auto bytes = GetStage().GetContent().ReadText(name))
            pictures.emplace_back(bytes->begin(), bytes->end());
    return pictures;
}

void MapPreviewAssetBundleHelper::KeepAlive() {
    ::stage::Object* root = &Owner();
    // Climbs to the topmost object, so everything else under that root is kept along with the
    // record.
    while (root->Parent())
        root = root->Parent();
    GetStage().KeepAcrossLoads(*root);
}

void MapPreviewAssetBundleHelper::Destroy() {
    GetStage().Destroy(Owner());
}

}  // namespace varnholt::kestrane::core::stage_helpers
