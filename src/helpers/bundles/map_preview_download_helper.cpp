#include "helpers/bundles/map_preview_download_helper.h"

#include "helpers/bundles/content_endpoint.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<MapPreviewDownloadHelper>("MapPreviewDownloadHelper");
}  // namespace

void MapPreviewDownloadHelper::Describe(::stage::Schema<MapPreviewDownloadHelper>&) {}

void MapPreviewDownloadHelper::Awake() {
    ::stage::Object* root = &Owner();
    while (root->Parent())
        root = root->Parent();
    GetStage().KeepAcrossLoads(*root);
}

std::string MapPreviewDownloadHelper::GetDownloadUrl(MapTypeId mapTypeId) {
    return Controller().GetMapPreviewAssetURL(DebugMode(), GetBuldVersion(), mapTypeId, BundleName);
}

std::string MapPreviewDownloadHelper::GetAssetVersionDirectory(MapTypeId mapTypeId) {
    return Controller().GetMapPreviewDirectory(DebugMode(), GetBuldVersion(), mapTypeId, BundleName);
}

std::string MapPreviewDownloadHelper::GetBuldVersion() const {
    return ApplicationVersion();
}

void MapPreviewDownloadHelper::Destroy() {
    GetStage().Destroy(Owner());
}

}  // namespace varnholt::kestrane::core::stage_helpers
