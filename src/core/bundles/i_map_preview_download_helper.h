#pragma once
/// The downloader of a map type's preview bundle: its address and version folder.

#include <string>

#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

class IMapPreviewDownloadHelper {
public:
    virtual ~IMapPreviewDownloadHelper() = default;
    virtual std::string GetDownloadUrl(MapTypeId mapTypeId) = 0;
    virtual std::string GetAssetVersionDirectory(MapTypeId mapTypeId) = 0;
};

}  // namespace varnholt::kestrane::core
