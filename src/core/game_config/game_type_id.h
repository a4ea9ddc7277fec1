#pragma once
/// The kind of game being set up or played; it decides which builder makes the game.
/// The numbers are stored with the configuration and sent between players.

#include <string>

namespace varnholt::kestrane::core {

enum class GameTypeId {
    Unknown = -1,
    Campaign = 0,
    Match = 1,
    Multiplayer = 2,
    Tutorial = 3,
    Scenario = 4,
    ScenarioEditor = 5,
};

/// The value's name ("ScenarioEditor"); a number without a name gives its digits.
std::string GameTypeIdName(GameTypeId id);

}  // namespace varnholt::kestrane::core
