/*
 * Calls the simulation code in process, without a command line. The flag and record tests check
 * parsing, arena listing and JSON output on fixed values. The game tests fill a `SimOptions`, pass
 * it to `PlayGame` with a seed and judge the returned `GameRecord`. Most expectations on a game
 * are bounds, while the repeat test compares two runs of one seed for equal hashes and rounds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "simulation.h"

namespace {

using varnholt::kestrane::core::ExpertiseSetting;
using varnholt::kestrane::core::GameModeId;

TEST(SimulationFlags, ReadTeamsAndModesAndNameWhatTheyRefuse) {
    EXPECT_EQ(sim::ParseTeams("Elite,Friendly"),
              (std::vector{ExpertiseSetting::Elite, ExpertiseSetting::Friendly}));
    EXPECT_EQ(sim::ParseTeams("Normal,Aggressive,Elite,Friendly").size(), 4u);
    // Each row pairs a refused list with the text its message must contain. A wrong number of
    // teams is reported by count, a wrong name in quotes. "Elite,,Friendly" has an empty middle
    // name, which shows as a pair of quotes, and "elite" shows that case matters.
    const struct {
        const char* teams;
        const char* named;
    } refused[] = {{"Elite", "1 teams"},
                   {"Elite,Elite,Elite,Elite,Elite", "5 teams"},
                   {"Elite,Hard", "\"Hard\""},
                   {"Elite,,Friendly", "\"\""},
                   {"elite,Friendly", "\"elite\""}};
    for (const auto& c : refused) {
        // The failure is recorded only if the call returns. An exception of another type is not
        // caught here and reaches the test framework, which fails the test as well.
        try {
            sim::ParseTeams(c.teams);
            ADD_FAILURE() << c.teams << " was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    // Names and modes have to be inverses, since a mode is written by name and read back from it.
    for (GameModeId mode :
         {GameModeId::CaptureTheBase, GameModeId::LastManStanding, GameModeId::MaintainMorale})
        EXPECT_EQ(sim::ParseMode(sim::ModeName(mode)), mode);
    // An unknown mode gives a result that tests as false, unlike an unknown team, which throws.
    EXPECT_FALSE(sim::ParseMode("Tutorial"));
}

TEST(SimulationFlags, ListsTheShippedArenas) {
    const auto arenas = sim::ListArenas(KESTRANE_CONTENT_DIR);
    EXPECT_NE(std::find(arenas.begin(), arenas.end(), "arena_forest"), arenas.end());
    EXPECT_TRUE(std::is_sorted(arenas.begin(), arenas.end()));
    // A content folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(sim::ListArenas("/nonexistent-content").empty());
}

TEST(SimulationRecord, IsOneLineOfJsonWithEveryField) {
    sim::GameRecord record;
    record.arena = "arena_forest";
    record.mode = "LastManStanding";
    record.seed = 12;
    record.winner = 1;
    record.rounds = 40;
    // Short on purpose: the hash has to come out padded to sixteen hex digits, here thirteen zeros
    // and then "abc".
    record.stateHash = 0xabc;
    record.firstError = "a \"quoted\"\nline";
    const std::string line = sim::ToJson(record);
    // Fields set above are matched with their values. "ended", "errors" and "stalled" are left
    // alone, so they also pin the defaults of a new record. Times and memory sizes are matched by
    // key alone.
    for (const char* field : {"\"arena\":\"arena_forest\"", "\"mode\":\"LastManStanding\"", "\"seed\":12",
                              "\"winner\":1", "\"ended\":false", "\"rounds\":40",
                              "\"game_seconds\":", "\"cpu_seconds\":", "\"max_frame_ms\":", "\"errors\":0",
                              "\"stalled\":false", "\"state_hash\":\"0000000000000abc\"",
                              "\"rss_mb\":", "\"max_rss_mb\":", "a \\\"quoted\\\"\\u000aline"})
        EXPECT_NE(line.find(field), std::string::npos) << field << " in " << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

// The two outcomes must stay apart: a game that could not start reports an error with the arena's
// name and leaves `stalled` false.
TEST(SimulationGame, AnArenaThatDoesNotLoadIsAnErrorAndNotAStall) {
    sim::SimOptions options;
    options.content = KESTRANE_CONTENT_DIR;
    options.arena = "arena_nowhere";
    options.teams = {ExpertiseSetting::Elite, ExpertiseSetting::Friendly};
    const sim::GameRecord record = sim::PlayGame(options, 1);
    EXPECT_GT(record.errors, 0u);
    EXPECT_NE(record.firstError.find("arena_nowhere"), std::string::npos) << record.firstError;
    EXPECT_FALSE(record.stalled);
}

}  // namespace

namespace {

// Both games run in one process, so anything the first leaves behind in shared state and the
// second picks up would show as a different hash or round count.
TEST(SimulationGame, TheSameSeedPlaysTheSameGameAlsoAsTheSecondOfAProcess) {
    sim::SimOptions options;
    options.content = KESTRANE_CONTENT_DIR;
    options.arena = "arena_forest";
    options.mode = GameModeId::CaptureTheBase;
    options.teams = {ExpertiseSetting::Elite, ExpertiseSetting::Friendly};
    options.maxRounds = 6;
    const sim::GameRecord first = sim::PlayGame(options, 3);
    const sim::GameRecord second = sim::PlayGame(options, 3);
    EXPECT_EQ(first.errors, 0u) << first.firstError;
    EXPECT_FALSE(first.stalled);
    EXPECT_GE(first.rounds, 1);
    EXPECT_GT(first.gameSeconds, 0);
    // Guards the comparison below: two games in which no turn reached the hash would also have
    // equal hashes and prove nothing.
    EXPECT_NE(first.stateHash, 0xcbf29ce484222325ull) << "no turn was folded in";
    EXPECT_EQ(second.stateHash, first.stateHash);
    EXPECT_EQ(second.rounds, first.rounds);
}

}  // namespace

namespace {

/// Under the sanitizers every game is many times slower: they play the first two only.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t kSampleGames = 2;
#else
// All rows of the table below. With the smaller count only its first two rows run, so the order of
// the rows decides what is still covered: one game of two teams and one of three.
constexpr std::size_t kSampleGames = 6;
#endif

TEST(SimulationGame, ShortGamesOfEveryModeAndTeamCountPlayWithoutStallOrError) {
    // A small sample of the soak's matrix: each mode, two to four teams, every difficulty.
    const struct {
        GameModeId mode;
        const char* teams;
        std::uint64_t seed;
    } games[] = {{GameModeId::LastManStanding, "Elite,Friendly", 11},
                 {GameModeId::CaptureTheBase, "Normal,Aggressive,Elite", 12},
                 {GameModeId::MaintainMorale, "Friendly,Elite", 13},
                 {GameModeId::CaptureTheBase, "Aggressive,Elite,Friendly,Normal", 14},
                 {GameModeId::LastManStanding, "Friendly,Normal,Aggressive", 15},
                 {GameModeId::MaintainMorale, "Elite,Friendly,Normal,Aggressive", 16}};
    // The loop indexes the table by `k`, so raising the sample count without adding rows stops the
    // build instead of reading past the end.
    static_assert(kSampleGames <= std::size(games));
    for (std::size_t k = 0; k < kSampleGames; ++k) {
        sim::SimOptions options;
        options.content = KESTRANE_CONTENT_DIR;
        options.arena = "arena_forest";
        options.mode = games[k].mode;
        options.teams = sim::ParseTeams(games[k].teams);
        options.maxRounds = 25;
        const sim::GameRecord record = sim::PlayGame(options, games[k].seed);
        const std::string game = record.mode + " " + games[k].teams;
        EXPECT_EQ(record.errors, 0u) << game << ": " << record.firstError;
        EXPECT_FALSE(record.stalled) << game;
        EXPECT_GE(record.rounds, 1) << game;
        // The limit is inclusive: a game cut off by it may report exactly 25 rounds.
        EXPECT_LE(record.rounds, options.maxRounds) << game;
        EXPECT_GT(record.maxRssMb, 0) << game;
        EXPECT_GE(record.maxRssMb, record.rssMb) << game << ": the peak is below the size now";
    }
}

}  // namespace

namespace {

// Plays one seeded game and checks that its counters moved and stayed within what the rules of a
// turn allow. The seed is fixed, so a change in AI or weapon timing can move the counts; the loose
// bounds leave room for that.
TEST(SimulationGame, CountsTheKindsDeployedTheMovesIntoCoverTheSquadsAndTheArenaWeaponsShots) {
    // A short game: the arena's weapons fire on their timers, and the AI deploys, takes
    // cover and forms squads within its first rounds.
    sim::SimOptions options;
    options.content = KESTRANE_CONTENT_DIR;
    options.arena = "arena_forest";
    options.mode = GameModeId::CaptureTheBase;
    options.teams = {ExpertiseSetting::Elite, ExpertiseSetting::Aggressive};
    options.maxRounds = 30;
    const sim::GameRecord record = sim::PlayGame(options, 20);
    // Stops the test here, since the counters of a game with errors say nothing.
    ASSERT_EQ(record.errors, 0u) << record.firstError;

    // Every kind and weapon has its entry, and nothing else does.
    ASSERT_EQ(record.deployed.size(), sim::UnitKinds().size());
    // Equal sizes rule out extra entries. The lookups with `at` below throw if one of the weapons
    // they name is missing.
    ASSERT_EQ(record.arenaShots.size(), sim::ArenaWeapons().size());
    int deployed = 0;
    for (const auto& [kind, count] : record.deployed)
        deployed += count;
    // A team deploys at most once a turn, in its own turn.
    EXPECT_GT(deployed, 0);
    // The factor 2 is the number of teams set above. A full game of 30 rounds therefore allows at
    // most 60 deployments, and a third team would need a factor of 3.
    EXPECT_LE(deployed, record.rounds * 2);
    EXPECT_GT(record.intoCover, 0);
    // At most one move a turn heads for cover.
    EXPECT_LE(record.intoCover, record.rounds * 2);
    EXPECT_GT(record.squadsFormed, 0);
    // The ship, whose reach covers the south of the valley, and the two flights, which
    // bomb wherever they fly, each fire several times within the game's minutes; the land
    // guns fire only once an enemy comes within their short reach.
    for (const char* weapon : {"battleship", "bomber", "fly_over"})
        EXPECT_GT(record.arenaShots.at(weapon), 1) << weapon << " in " << record.gameSeconds << " s";

    // The nested objects are matched together with their first key, so this also fixes which kind
    // and which weapon come first in the output.
    const std::string line = sim::ToJson(record);
    for (const char* field : {"\"deployed\":{\"Flamer\":", "\"into_cover\":", "\"squads_formed\":",
                              "\"arena_shots\":{\"anti_aircraft\":"})
        EXPECT_NE(line.find(field), std::string::npos) << field << " in " << line;
}

}  // namespace
