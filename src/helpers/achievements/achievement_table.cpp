/*
 * Makes the achievement data loadable: the type is registered under its name during static
 * initialisation, and Describe ties each key of the data to the member that receives it.
 */
#include "helpers/achievements/achievement_table.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterAsset<AchievementTable>("AchievementTable");
}  // namespace

void AchievementTable::Describe(::stage::Schema<AchievementTable>& schema) {
    // The first eight keys fill lists of counter rows, the last four one rank row each. A key has
    // to match the data's spelling; the C++ member behind it can be renamed freely.
    schema.Field("experienceTier", &AchievementTable::experienceTier)
        .Field("campaigns", &AchievementTable::campaigns)
        .Field("campaignGamesWon", &AchievementTable::campaignGamesWon)
        .Field("matchGamesWon", &AchievementTable::matchGamesWon)
        .Field("roundsFired", &AchievementTable::roundsFired)
        .Field("flagsCaptured", &AchievementTable::flagsCaptured)
        .Field("unitsDestroyed", &AchievementTable::unitsDestroyed)
        .Field("attackWithUnits", &AchievementTable::attackWithUnits)
        .Field("units1AtRank2", &AchievementTable::units1AtRank2)
        .Field("units3AtRank2", &AchievementTable::units3AtRank2)
        .Field("units1AtRank3", &AchievementTable::units1AtRank3)
        .Field("units1AtRank3AndUnits2AtRank2", &AchievementTable::units1AtRank3AndUnits2AtRank2);
}

}  // namespace varnholt::kestrane::core::stage_helpers
