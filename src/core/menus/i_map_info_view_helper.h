#pragma once
/// The map information panel over the map selection: it opens for one map, either to
/// play it (its bundle is there) or to download it.

#include "base/ref.h"
#include "core/bundles/i_map_asset_bundle_download_helper.h"
#include "core/game_config/map_type_id.h"
#include "core/localization/i_localization_helper.h"
#include "core/map/i_map_preview_asset_bundle_helper.h"

namespace varnholt::kestrane::core {

class IMapInfoViewHelper {
public:
    virtual ~IMapInfoViewHelper() = default;
    virtual void Play(MapTypeId mapType, base::Ref<IMapPreviewAssetBundleHelper> preview,
                      base::Ref<IMapAssetBundleDownloadHelper> mapDownloader,
                      base::Ref<ILocalizationHelper> texts) = 0;
    virtual void Download(MapTypeId mapType, base::Ref<IMapPreviewAssetBundleHelper> preview,
                          base::Ref<IMapAssetBundleDownloadHelper> mapDownloader,
                          base::Ref<ILocalizationHelper> texts) = 0;
};

}  // namespace varnholt::kestrane::core
