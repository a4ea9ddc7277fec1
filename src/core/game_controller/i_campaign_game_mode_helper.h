#pragma once
/// What the campaign mode needs to know to record a won mission.

#include "base/ref.h"
#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

class IArenaHelper;

class ICampaignGameModeHelper {
public:
    virtual ~ICampaignGameModeHelper() = default;
    /// The configured campaign id.
    virtual int GetMapId() = 0;
    virtual MapTypeId GetMapType() = 0;
    /// The first arena of the loaded scenes.
    virtual base::Ref<IArenaHelper> GetCurrentArena() = 0;
    /// The highest arena index of the map; 0 without an arena collection.
    virtual int GetArenaIndexMax() = 0;
};

}  // namespace varnholt::kestrane::core
