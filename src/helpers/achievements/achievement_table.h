#pragma once
/// The achievements our games service knows, as data ("assets/games/achievements.json"):
/// for each kind of counter the rows in table order, each with its id on the service,
/// its English title and its target. A units-at-rank achievement names the ranks it
/// needs alive at once ("Rank2" x 3). The achievements component builds its table from
/// this; the kind of a row decides how it is counted.

#include <string>
#include <vector>

#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

struct AchievementRow {
    template <class S>
    static void Describe(S& schema) {
        schema.Field("id", &AchievementRow::id)
            .Field("name", &AchievementRow::name)
            .Field("target", &AchievementRow::target);
    }
    std::string id;
    std::string name;
    int target = 0;
};

/// Living units of one rank: the rank's name and how many.
struct RankCondition {
    template <class S>
    static void Describe(S& schema) {
        schema.Field("rank", &RankCondition::rank).Field("count", &RankCondition::count);
    }
    std::string rank;
    int count = 0;
};

struct RankAchievementRow {
    template <class S>
    static void Describe(S& schema) {
        schema.Field("id", &RankAchievementRow::id)
            .Field("name", &RankAchievementRow::name)
            .Field("conditions", &RankAchievementRow::conditions);
    }
    std::string id;
    std::string name;
    std::vector<RankCondition> conditions;
};

class AchievementTable : public ::stage::DataAsset {
public:
    static void Describe(::stage::Schema<AchievementTable>& schema);
    static constexpr const char* kShipped = "games/achievements";

    std::vector<AchievementRow> experienceTier;
    std::vector<AchievementRow> campaigns;
    std::vector<AchievementRow> campaignGamesWon;
    std::vector<AchievementRow> matchGamesWon;
    std::vector<AchievementRow> roundsFired;
    std::vector<AchievementRow> flagsCaptured;
    std::vector<AchievementRow> unitsDestroyed;
    std::vector<AchievementRow> attackWithUnits;
    RankAchievementRow units1AtRank2;
    RankAchievementRow units3AtRank2;
    RankAchievementRow units1AtRank3;
    RankAchievementRow units1AtRank3AndUnits2AtRank2;
};

}  // namespace varnholt::kestrane::core::stage_helpers
