// The achievement rules on a stage with a profile in memory: what each game event and
// profile change reports, recorded by a variant with the shipped table.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/unit/i_unit_command_helper.h"
#include "core/unit/unit_rank.h"
#include "helpers/achievements/achievements_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "support/battle_fakes.h"
#include "support/memory_user_data_store.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using testing::NiceMock;
using testing::Return;

/// The shipped table, with each report recorded instead of sent.
class RecordingAchievements : public helpers::PlatformAchievementsHelper {
public:
    // Nothing is described to the schema, so the recorder offers no field of its own to scene
    // data.
    static void Describe(stage::Schema<RecordingAchievements>&) {}
    std::vector<std::pair<std::string, float>> reports;

protected:
    // Keeps the progress as it came, in percent and possibly above 100. Because this replaces the
    // inherited method, it has to call MarkComplete itself; the flags test reads an entry's
    // Complete afterwards.
    void RegisterAchievement(const std::string& id, float progress) override {
        reports.emplace_back(id, progress);
        MarkComplete(id, progress);
    }
};
// Exists for its initialiser, which registers the component type before main and so before a
// fixture builds a stage.
const bool registered = stage::RegisterComponent<RecordingAchievements>("RecordingAchievements");

/// A unit's rank and sub-units.
class Command : public base::Trackable, public core::IUnitCommandHelper {
public:
    core::UnitRank rank = core::UnitRank::Rank1;
    // Empty by default, which is not the same as holding an empty list. A test that needs a group
    // attack assigns the list itself.
    std::optional<std::vector<base::Ref<core::IUnitHelper>>> subUnits;
    base::Ref<core::IUnitHelper> GetUnit() override { return nullptr; }
    core::UnitRank GetUnitRank() override { return rank; }
    void SetUnitRank(core::UnitRank value) override { rank = value; }
    float GetCommandRange() override { return 0; }
    base::Ref<core::IUnitHelper> GetCommandUnit() override { return nullptr; }
    void SetCommandUnit(base::Ref<core::IUnitHelper>) override {}
    void InitSubUnits(const std::vector<base::Ref<core::IUnitHelper>>&) override {}
    void InitSubUnits() override {}
    std::optional<std::vector<base::Ref<core::IUnitHelper>>> GetCurrentSubUnits() override {
        return subUnits;
    }
    std::vector<base::Ref<core::IUnitHelper>> GetSubUnits() override { return {}; }
    void CancelCurrentSubUnits() override {}
};

/// A unit of a team at a rank.
class RankedUnit : public battle_fakes::UnitStub<base::Trackable> {
public:
    Command command;
    // The command is a member of the unit, so the reference handed out is good only while the unit
    // lives.
    base::Ref<core::IUnitCommandHelper> GetCommandHelper() override { return &command; }
};

class Achievements : public testing::Test {
protected:
    // The register comes first and the profile before the achievements, since a change made
    // through the user helper must reach the recorder. The store and the user helper share one
    // object.
    Achievements() {
        stage.Log().ClearSinks();
        stage.CreateObject("Register").AddComponent<helpers::ReferenceRegisterHelper>();
        stage::Object& profile = stage.CreateObject("Profile");
        store = &profile.AddComponent<profile_fakes::MemoryStore>();
        user = &profile.AddComponent<helpers::UserDataHelper>();
        achievements = &stage.CreateObject("Achievements").AddComponent<RecordingAchievements>();
        // The player's team has id 0, the same id by which Unit() decides who joins it.
        playerTeam.Behave(0);
        // Only a default: the kills test replaces it with null to play without a player team.
        ON_CALL(teams, GetPlayerTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(&playerTeam)));
    }
    // Builds a unit that the fixture owns. Each one sits behind its own pointer, so a reference
    // returned earlier stays valid while the vector grows.
    RankedUnit& Unit(int team, core::UnitRank rank = core::UnitRank::Rank1) {
        auto& unit = *units.emplace_back(std::make_unique<RankedUnit>());
        unit.teamId = team;
        unit.command.rank = rank;
        // Only team 0's units are listed in a team; a unit of another team is known to the rules
        // just through the reference passed to a handler.
        if (team == 0)
            playerTeam.units.emplace_back(&unit);
        return unit;
    }
    /// The reports since the last call, as "id progress" with the progress rounded.
    std::vector<std::string> Reports() {
        std::vector<std::string> lines;
        // Ten times the percentage keeps one decimal as a whole number: 4 flags of 3 are 133.33
        // percent and give 1333, while 1 shot of 10000 is 0.01 percent and gives 0.
        for (const auto& [id, progress] : achievements->reports)
            lines.push_back(id + " " + std::to_string(static_cast<int>(std::lround(progress * 10))));
        // Cleared so that the next call shows only what later events caused.
        achievements->reports.clear();
        return lines;
    }

    // Declared first and so destroyed last, after the units and the mocks. The three raw pointers
    // below refer to components that live on this stage.
    stage::Stage stage{{.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)}};
    profile_fakes::MemoryStore* store = nullptr;
    helpers::UserDataHelper* user = nullptr;
    RecordingAchievements* achievements = nullptr;
    NiceMock<battle_fakes::MockTeam> playerTeam;
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    std::vector<std::unique_ptr<RankedUnit>> units;
};

using Lines = std::vector<std::string>;

// The order of the table counts as well as its size: the first and last entries are checked by
// index, and the flags test picks an entry by its index too.
TEST_F(Achievements, TheTableHasItsThirtyFiveEntriesAndRegistersItself) {
    EXPECT_EQ(helpers::AchievementsHelper::Instance(stage), achievements);
    ASSERT_EQ(achievements->AllAchievementMaps().size(), 35u);
    EXPECT_EQ(achievements->AllAchievementMaps()[0]->AchievementName(), "XP 5");
    EXPECT_EQ(achievements->AllAchievementMaps()[34]->AchievementName(), "1 Rank 3, 2 Rank 2");
    EXPECT_EQ(achievements->AllAchievementMaps()[34]->AchievementAccumulators().size(), 2u);
}

TEST_F(Achievements, FlagsCountInOneGameAndAreReportedOnceReached) {
    achievements->HandleGameStarted();
    // Two flags are 66.7 percent of the smallest goal, so the reports stay empty until the third.
    for (int i = 0; i < 2; ++i)
        achievements->HandleBaseCaptured(teams, 0);
    EXPECT_TRUE(Reports().empty()) << "below 100 nothing is reported";
    achievements->HandleBaseCaptured(teams, 0);
    EXPECT_EQ(Reports(), Lines{"capture_3_flags 1000"});
    achievements->HandleBaseCaptured(teams, 0);
    EXPECT_EQ(Reports(), (Lines{"capture_3_flags 1333", "capture_4_flags 1000"}));
    achievements->HandleBaseCaptured(teams, 2);  // another team's: counts nothing, reports again
    EXPECT_EQ(Reports(), (Lines{"capture_3_flags 1333", "capture_4_flags 1000"}));
    // Starting a game resets the count but not the completion: one flag is 33.3 percent and
    // reports nothing, yet the entry checked below is still complete.
    achievements->HandleGameStarted();
    achievements->HandleBaseCaptured(teams, 0);
    EXPECT_TRUE(Reports().empty()) << "a new game counts from 0";
    EXPECT_TRUE(achievements->AllAchievementMaps()[16]->Complete);  // "Capture 3 Flags"
}

TEST_F(Achievements, KillsAttacksAndRanksOfThePlayersTeamOnly) {
    RankedUnit& attacker = Unit(0, core::UnitRank::Rank3);
    RankedUnit& enemy = Unit(1);
    // Ten kills are handled but only five may count. If the enemy's counted as well, the goal
    // would be reached in the third pass and more than one line would be recorded.
    for (int i = 0; i < 5; ++i) {
        achievements->HandleTargetDestroyed(teams, enemy);  // an enemy's kill counts nothing
        achievements->HandleTargetDestroyed(teams, attacker);
    }
    EXPECT_EQ(Reports(), Lines{"destroy_5_units 1000"});

    // Besides forming the group of three with the attacker, these two join the player's team
    // through Unit(), which gives the turn end below its two Rank2 units.
    attacker.command.subUnits = std::vector<base::Ref<core::IUnitHelper>>{&Unit(0, core::UnitRank::Rank2),
                                                                          &Unit(0, core::UnitRank::Rank2)};
    achievements->HandleCombatStarted(teams, attacker);
    // Both goals report exactly 100 percent, whereas the flag counts run on past it.
    EXPECT_EQ(Reports(), (Lines{"attack_with_2_units 1000", "attack_with_3_units 1000"}));
    // The enemy gets the very same sub-units, so the team is the only difference between the two
    // attacks.
    enemy.command.subUnits = attacker.command.subUnits;
    achievements->HandleCombatStarted(teams, enemy);
    EXPECT_TRUE(Reports().empty());

    // One Rank3 and two Rank2: all but "3 Rank 2"; a third Rank2 without health does not count.
    Unit(0, core::UnitRank::Rank2).valid = false;
    // Another team's Rank2. Counting it, or the one made invalid above, would make three and add a
    // report for that goal.
    Unit(1, core::UnitRank::Rank2);
    achievements->HandleTurnEnded(teams);
    EXPECT_EQ(Reports(),
              (Lines{"units_1_rank_2 1000", "units_1_rank_3 1000", "units_1_rank_3_2_rank_2 1000"}));
    achievements->HandleTurnEnded(teams);
    EXPECT_EQ(Reports().size(), 3u) << "reported again at each turn end while it holds";

    // No player team: nothing counts.
    ON_CALL(teams, GetPlayerTeam()).WillByDefault(Return(nullptr));
    achievements->HandleTurnEnded(teams);
    achievements->HandleCombatStarted(teams, attacker);
    // Team id 0 is not enough by itself: with no player team to compare it with, the capture is
    // ignored.
    achievements->HandleBaseCaptured(teams, 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Achievements, ProfileCountersAreReportedAtEveryChange) {
    store->tier = 10;
    user->SetExperienceTier(10);
    // Unlike the flags, profile counters report below 100 percent too: tier 10 is 200 percent of 5
    // and 2 percent of 500.
    EXPECT_EQ(Reports(), (Lines{"xp_5 2000", "xp_10 1000", "xp_20 500", "xp_100 100", "xp_500 20"}));
    user->IncrementTotalShotsFired();
    // The last line reads 0 only through rounding; the report was still made.
    EXPECT_EQ(Reports(), (Lines{"rounds_50 20", "rounds_200 5", "rounds_1000 1", "rounds_10000 0"}));
    user->IncrementMatchGamesWon();
    EXPECT_EQ(Reports(), (Lines{"matches_won_5 200", "matches_won_20 50", "matches_won_50 20"}));

    // The first campaign counts once its current mission is past 7, on either map type.
    store->missions[{1, core::MapTypeId::Free}] = 7;
    // The mission is written straight into the store, so the check is called by hand.
    achievements->VerifyCampaigns();
    EXPECT_TRUE(Reports().empty());
    // The Free entry stays at 7, so passing the limit on one map type alone completes the
    // campaign.
    store->missions[{1, core::MapTypeId::Premium}] = 8;
    achievements->VerifyCampaigns();
    EXPECT_EQ(Reports(), Lines{"campaigns_1 1000"});
}

}  // namespace
