#pragma once
/// Headless games between AI teams on the shipped scenes, for soak runs and balance:
/// one stage per game, ticked at 60 simulated frames a second, and a record of how the
/// game went. The record's `stateHash` folds every turn's unit positions, health,
/// base owners and team resources, so two runs of one seed can be compared.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_config/expertise_setting.h"
#include "core/game_controller/game_mode_id.h"

namespace sim {

struct SimOptions {
    std::filesystem::path content;
    /// The arena's scene ("arena_forest").
    std::string arena;
    varnholt::kestrane::core::GameModeId mode = varnholt::kestrane::core::GameModeId::CaptureTheBase;
    /// One entry per playing slot, in slot order: two to four.
    std::vector<varnholt::kestrane::core::ExpertiseSetting> teams;
    int maxRounds = 300;
    /// A turn that lasts longer than this stalls the game.
    double stallSeconds = 120;
    /// Writes every line the stage logs, with the round it came in, to standard error:
    /// the AI's chosen actions among them, to see why a game goes the way it does.
    bool trace = false;
    /// Keeps the processor time of every frame of the turns in the record, for
    /// benchmarks that want more than the slowest.
    bool keepFrameTimes = false;
};

struct GameRecord {
    std::string arena;
    std::string mode;
    std::uint64_t seed = 0;
    int winner = -1;
    /// The game is over: a team won, none is left, or the player's seat (slot 0) is out,
    /// which ends a game as it would for a person there. False for a stall or the limit.
    bool ended = false;
    int rounds = 0;
    double gameSeconds = 0;
    double cpuSeconds = 0;
    double maxFrameMs = 0;
    /// Every frame of the turns, in milliseconds of processor time, when the options ask.
    std::vector<double> frameMs;
    std::size_t errors = 0;
    bool stalled = false;
    std::uint64_t stateHash = 0;
    /// The process's resident size after the game and the largest it has been so far, in
    /// megabytes: over many games of one process the first shows whether memory grows.
    double rssMb = 0;
    double maxRssMb = 0;
    /// The first error logged, or why the game could not start; empty when none.
    std::string firstError;

    // What took part, to show that every part of the AI and the arena plays.
    /// Units that joined a team after the start, by kind (deployed, or dropped from the
    /// air): every kind of the deployment table has an entry.
    std::map<std::string, int> deployed;
    /// AI moves whose destination was a cover point behind an obstacle.
    int intoCover = 0;
    /// Squads with at least one member besides the leader, counted at the end of each AI
    /// turn of their team.
    int squadsFormed = 0;
    /// Projectiles fired by each of the arena's own weapons: "battleship", "mortar",
    /// "machine_gun", "anti_aircraft", "bomber" (the bomber flight, which flies for a
    /// team) and "fly_over" (the scenery flight, which flies for none).
    std::map<std::string, int> arenaShots;
};

/// The unit kinds of the deployment table and the arena weapons, in the order the
/// record lists them.
const std::vector<std::string>& UnitKinds();
const std::vector<std::string>& ArenaWeapons();

/// "CaptureTheBase", "LastManStanding" or "MaintainMorale"; none for anything else.
std::optional<varnholt::kestrane::core::GameModeId> ParseMode(std::string_view text);
std::string ModeName(varnholt::kestrane::core::GameModeId mode);
/// "Elite,Friendly,..." (Friendly, Normal, Aggressive, Elite); throws
/// `std::invalid_argument` naming the part that is not a difficulty, or a count
/// outside two to four.
std::vector<varnholt::kestrane::core::ExpertiseSetting> ParseTeams(std::string_view text);
/// The arenas of the content folder: the scenes named "arena_...", sorted.
std::vector<std::string> ListArenas(const std::filesystem::path& content);

/// Plays one game to its end, to `maxRounds` rounds, or to a stalled turn.
GameRecord PlayGame(const SimOptions& options, std::uint64_t seed);

/// The record as one line of JSON.
std::string ToJson(const GameRecord& record);

}  // namespace sim
