/*
 * Turns a game type into text through a switch whose cases all return, so only a number outside
 * the enum reaches the end.
 */
#include "core/game_config/game_type_id.h"

namespace varnholt::kestrane::core {

std::string GameTypeIdName(GameTypeId id) {
    switch (id) {
        case GameTypeId::Unknown:
            return "Unknown";
        case GameTypeId::Campaign:
            return "Campaign";
        case GameTypeId::Match:
            return "Match";
        case GameTypeId::Multiplayer:
            return "Multiplayer";
        case GameTypeId::Tutorial:
            return "Tutorial";
        case GameTypeId::Scenario:
            return "Scenario";
        case GameTypeId::ScenarioEditor:
            return "ScenarioEditor";
    }
    // A value cast from 9 comes out as "9".
    return std::to_string(static_cast<int>(id));
}

}  // namespace varnholt::kestrane::core
