#pragma once
/// The preview record of one downloadable map: its id, title, scene and pictures. Its
/// title also names the map's multiplayer lobby.

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

class IMapPreviewAssetBundleHelper {
public:
    virtual ~IMapPreviewAssetBundleHelper() = default;
    /// 0 when unset.
    virtual int GetAssetBundleVersion() = 0;
    virtual MapTypeId GetMapType() = 0;
    /// The map's selector index.
    virtual int GetMapId() = 0;
    virtual std::string GetMapTitle() = 0;
    /// The name of the map's scene bundle.
    virtual std::string GetMapSceneName() = 0;
    /// The raw data of each preview picture, one per arena index.
    virtual std::vector<std::vector<std::uint8_t>> GetMapPreviewBytes() = 0;
    virtual std::string GetMapLocalizedTextKey() = 0;
    /// The experience tier that unlocks the map.
    virtual int GetUnlockTier() = 0;
    /// Keeps the record's object across scene loads.
    virtual void KeepAlive() = 0;
    virtual void Destroy() = 0;
};

}  // namespace varnholt::kestrane::core
