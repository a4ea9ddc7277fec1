#pragma once
/// One map selector of the map-selection screen, as its controller drives it: the map's
/// download (progress, the download button), its preview and title, and whether it can
/// be picked.

#include <cstdint>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/map/i_map_preview_asset_bundle_helper.h"

namespace varnholt::kestrane::core {

class IMapSelectorHelper {
public:
    virtual ~IMapSelectorHelper() = default;
    virtual void HandleDownloadStarted() = 0;
    virtual void HandleDownloadComplete() = 0;
    virtual void EnableProgress() = 0;
    virtual void DisableProgress() = 0;
    /// The share of the map's download received, 0 to 1.
    virtual void UpdateProgress(float progress) = 0;
    virtual void ShowPreview() = 0;
    virtual void EnableDownloadButton() = 0;
    virtual void DisableDownloadButton() = 0;
    virtual void DisableMapSelector() = 0;
    virtual void EnableMapSelector() = 0;
    virtual void DisablePlaceholderView() = 0;
    virtual void InitMapPreviewFromAssetBundle(base::Ref<IMapPreviewAssetBundleHelper> preview) = 0;
    /// The raw data of each preview picture.
    virtual void SetMapPreviewImages(const std::vector<std::vector<std::uint8_t>>& images) = 0;
    virtual void SetMapTitle(const std::string& title) = 0;
    virtual void SetNotAvailable() = 0;
};

}  // namespace varnholt::kestrane::core
