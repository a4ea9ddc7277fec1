// kestrane-sim: plays the shipped scenes headless with only AI teams and prints one
// JSON line a game. Exits with 1 when a game logged an error or stalled, 2 on bad flags.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>

#include "game/application/application.h"
#include "simulation.h"
#include "stage/storage/scratch_user_folders.h"

int main(int argc, char** argv) {
    CLI::App app{"Plays whole games between AI teams without a display, one JSON line a game."};
    std::filesystem::path content;
    std::string arena, mode, teams;
    std::uint64_t seed = 1;
    int games = 1, maxRounds = 300;
    bool list = false, trace = false;
    app.add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);
    app.add_option("--arena", arena, "the arena to play (see --list-arenas)");
    app.add_option("--mode", mode, "CaptureTheBase, LastManStanding or MaintainMorale");
    app.add_option("--teams", teams, "the difficulty of each team, in slot order: Elite,Friendly[,...]");
    // With --seed 10 and --games 3 the games play seeds 10, 11 and 12.
    app.add_option("--seed", seed, "the first game's seed; game k plays seed N + k");
    app.add_option("--games", games, "games to play")->check(CLI::Range(1, 1000000));
    app.add_option("--max-rounds", maxRounds, "rounds after which a game stops undecided")
        ->check(CLI::Range(1, 100000));
    app.add_flag("--trace", trace,
                 "writes the stage's log, the AI's chosen actions among it, to standard error");
    app.add_flag("--list-arenas", list, "prints the id of every arena, one a line");
    app.set_version_flag("--version", std::string("kestrane-sim ") + KESTRANE_VERSION);
    app.footer(
        "Each game prints: arena, mode, seed, winner (team id, -1 for none), ended (the game is over; slot 0 "
        "out ends it), rounds, game_seconds, "
        "cpu_seconds, max_frame_ms (processor time of the slowest frame of the turns), errors (logged "
        "errors), stalled "
        "(a turn lasted over 120 game seconds), state_hash (over every turn's positions, health, owners and "
        "resources), rss_mb and max_rss_mb (the process's resident size after the game and its peak so far), "
        "deployed (the units that joined a team after the start, by kind), into_cover (the AI's moves "
        "headed for cover), squads_formed (squads with a member besides the leader, counted at each AI "
        "turn's end), arena_shots (projectiles fired by battleship, mortar, machine_gun, anti_aircraft, "
        "bomber and fly_over, the scenery flight), and first_error when there was one.");
    // On a parse error, and after --help or --version, this macro returns from main with CLI11's
    // own exit code. The checks further down handle what CLI11 was not told to check.
    CLI11_PARSE(app, argc, argv);

    sim::SimOptions options;
    options.content = game::Application::FindContentRoot(content, "content");
    // Comes before the check for needed flags, so that --list-arenas works without --arena, --mode
    // and --teams.
    if (list) {
        for (const std::string& id : sim::ListArenas(options.content))
            std::cout << id << "\n";
        return 0;
    }
    // Every bad value is reported by throwing std::invalid_argument, which ParseTeams does too, so
    // one handler prints the message and returns 2.
    try {
        if (arena.empty() || mode.empty() || teams.empty())
            throw std::invalid_argument("--arena, --mode and --teams are needed (or --list-arenas)");
        // The name is compared with the listing before any game starts, so a misspelt arena ends
        // here as a flag error and not as a failed game.
        const auto arenas = sim::ListArenas(options.content);
        if (std::find(arenas.begin(), arenas.end(), arena) == arenas.end())
            throw std::invalid_argument("--arena: no arena \"" + arena + "\" in " + options.content.string());
        const auto parsed = sim::ParseMode(mode);
        if (!parsed)
            throw std::invalid_argument("--mode: \"" + mode +
                                        "\" is not a mode (CaptureTheBase, LastManStanding, MaintainMorale)");
        options.arena = arena;
        options.mode = *parsed;
        options.teams = sim::ParseTeams(teams);
        options.maxRounds = maxRounds;
        options.trace = trace;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "kestrane-sim: %s\n", e.what());
        return 2;
    }

    // The games keep their profile, services and analytics in a temporary folder: the
    // player's own files are never touched.
    std::optional<stage::ScratchUserFolders> folders;
    // The optional is declared outside the try block so that the folders last until main returns,
    // after the last game. A failure here gives 1, since the flags themselves were fine.
    try {
        folders.emplace();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrane-sim: %s\n", e.what());
        return 1;
    }
    bool failed = false;
    for (int k = 0; k < games; ++k) {
        // Each game gets its own seed and a new stage, so game 12 of a batch can be played alone
        // by passing its seed with --games 1.
        const sim::GameRecord record = sim::PlayGame(options, seed + static_cast<std::uint64_t>(k));
        // std::endl flushes, so a reader sees each line as its game finishes and keeps the earlier
        // ones if a later game crashes.
        std::cout << sim::ToJson(record) << std::endl;
        // Once set, the flag stays set, but the remaining games are still played. A game stopped
        // by the round limit without errors is no failure.
        failed = failed || record.errors > 0 || record.stalled;
    }
    return failed ? 1 : 0;
}
