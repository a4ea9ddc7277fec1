#pragma once
/// Where a map's text bundle would be fetched from: its address and the folder of its
/// version file. The game reads the texts packaged with it; nothing fetches bundles.

#include <string>

#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

class ILocalizationAssetDownloadHelper {
public:
    virtual ~ILocalizationAssetDownloadHelper() = default;
    virtual std::string GetDownloadUrl(MapTypeId mapTypeId, const std::string& buildVersion,
                                       const std::string& mapName) = 0;
    virtual std::string GetMapLocalizationVersionDirectory(MapTypeId mapTypeId,
                                                           const std::string& buildVersion,
                                                           const std::string& mapSceneName) = 0;
};

}  // namespace varnholt::kestrane::core
