/*
 * Turns a total score into command points, the points into stars and the stars into gold, and
 * formats numbers for display. Nothing is stored between calls, so a payout follows from the score
 * and the map type alone.
 */
#include "core/results/game_rewards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace varnholt::kestrane::core {

int GameRewards::GetCommandPointsReward(float totalScore) {
    float hundredth = totalScore * 0.01f;
    // NaN fails every comparison, so it would slip past the cap below and reach the integer cast,
    // which is undefined for it.
    if (std::isnan(hundredth))
        return 0;
    if (hundredth >= static_cast<float>(MaxCommandPoints))
        return MaxCommandPoints;
    // Truncated toward zero; a score far below zero stays within an int.
    return static_cast<int>(std::max(hundredth, -static_cast<float>(MaxCommandPoints)));
}

int GameRewards::GetRewardStarCount(int commandPoints) {
    if (commandPoints > 2000)
        return 3;
    if (commandPoints > 1000)
        return 2;
    if (commandPoints > 0)
        return 1;
    return 0;
}

// A score of 250,000 gives 2500 points, so 3 stars: 15 gold on a Premium map, 9 on others.
int GameRewards::GetGoldReward(int commandPoints, MapTypeId mapType) {
    int perStar = mapType == MapTypeId::Premium ? PremiumMapGoldReward : FreeMapGoldReward;
    return GetRewardStarCount(commandPoints) * perStar;
}

std::string GameRewards::FormatThousands(long long value) {
    bool negative = value < 0;
    // Negating as unsigned also works for the smallest long long, whose magnitude does not fit the
    // signed type.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    int count = 0;
    // Built from the last digit: 1234567 becomes "765,432,1" and is then reversed.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0)
            out.push_back(',');
        out.push_back(*it);
        ++count;
    }
    if (negative)
        out.push_back('-');
    std::reverse(out.begin(), out.end());
    return out;
}

std::string GameRewards::FormatTwoDigits(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld", value);
    return buffer;
}

std::string GameRewards::FormatGameTime(float seconds) {
    // NaN, infinite and negative times read "00:00".
    long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", whole / 60, whole % 60);
    return buffer;
}

}  // namespace varnholt::kestrane::core
