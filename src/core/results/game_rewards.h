#pragma once
/// The rewards of a won game, worked out from its total score: command points, stars,
/// gold per star by map type, and the texts of the score breakdown.

#include <string>

#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

struct GameRewards {
    static constexpr int PremiumMapGoldReward = 5;
    static constexpr int FreeMapGoldReward = 3;
    static constexpr int MaxCommandPoints = 99999;

    /// A hundredth of the score, truncated, at most 99999; worked in single precision.
    static int GetCommandPointsReward(float totalScore);
    /// 3 above 2000 command points, 2 above 1000, 1 above 0, else 0.
    static int GetRewardStarCount(int commandPoints);
    /// Gold of a won match: stars times the map type's gold per star.
    static int GetGoldReward(int commandPoints, MapTypeId mapType);
    /// A whole number with thousands separators ("12,345").
    static std::string FormatThousands(long long value);
    /// At least two digits ("07").
    static std::string FormatTwoDigits(long long value);
    /// Minutes and seconds of a game ("04:09"); past an hour the minutes run on ("75:03").
    static std::string FormatGameTime(float seconds);
};

}  // namespace varnholt::kestrane::core
