// The game: a stage on a window (or offscreen), with sound, the player's folders and
// the first scene. The frame runs at the display's pace on the real clock.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "game/application/application.h"
#include "game/battle/configured_battle.h"
#include "server/games/games_store.h"
#include "stage/world/stage.h"

namespace {

namespace fs = std::filesystem;

// The defaults hold for options that are not given. CLI11 writes into these fields by reference,
// so the struct has to outlive the parse. An empty battle means the scene is opened, and zero
// frames means no limit.
struct Flags {
    bool fullscreen = false;
    bool offscreen = false;
    std::string size = "1280x720";
    fs::path userDir;
    fs::path content;
    bool mute = false;
    std::uint64_t seed = 0x5eed;
    std::string scene = game::ApplicationOptions::kFirstScene;
    std::string battle;
    std::int64_t frames = 0;
    std::string name;
};

int Run(const Flags& flags) {
    game::ApplicationOptions options;
    options.screen = flags.offscreen ? game::ApplicationOptions::Screen::HiddenWindow
                                     : game::ApplicationOptions::Screen::Window;
    options.fullscreen = flags.fullscreen;
    // That check runs on text from the command line, not on the default, so a new default in Flags
    // has to parse as well.
    options.size = *game::Application::ParseSize(flags.size);  // checked with the flags
    options.contentRoot = game::Application::FindContentRoot(flags.content, KESTRANE_SOURCE_CONTENT);
    options.userDir = flags.userDir;
    options.sound = !flags.mute;
    options.seed = flags.seed;
    options.playerName = flags.name;
    // The scene flag has a default and is never empty by itself, so a battle has to blank it here;
    // otherwise the first scene would be asked for along with the arena.
    options.scene = flags.battle.empty() ? flags.scene : std::string();
    game::Application application;
    application.Open(options);
    stage::Stage& stage = application.GetStage();
    if (!flags.battle.empty()) {
        // Until the menus can set one up: the player's team against an AI team.
        game::BattleSettings settings;
        settings.arenaScene = flags.battle;
        settings.seed = flags.seed;
        game::ConfiguredBattle(stage).Start(settings);
    }

    using Clock = std::chrono::steady_clock;
    // Taken after Open and the battle's start, so the time they took does not enter the first
    // step, which gets a delta near zero.
    auto last = Clock::now();
    for (std::int64_t frame = 1; !application.QuitRequested(); ++frame) {
        const auto start = Clock::now();
        application.Step(std::chrono::duration<float>(start - last).count());
        // The start is kept, not the end, so the next delta covers the whole frame, its sleep
        // included.
        last = start;
        // Frames count from 1 and the test follows the step: with --frames 3 the quit is requested
        // after the third Step.
        if (flags.frames > 0 && frame >= flags.frames)
            stage.RequestQuit();
        // Presenting waits for the screen where it can; where it does not, keep to the rate.
        const int rate = stage.GetClock().TargetFrameRate();
        // The deadline counts from the frame's start, so the work done is part of it: at a rate of
        // 50 a frame has 20 ms, and after 12 ms of work 8 ms are slept. A deadline already past
        // returns at once. A rate of zero or less would make no sense as a divisor and skips the
        // wait.
        if (rate > 0)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / rate));
    }
    stage.Quit();  // errors of the quit callbacks count too
    // Read between the two quits: after the stage's callbacks have run, and before the application
    // that gave us the stage is shut down.
    const bool clean = stage.Log().ErrorCount() == 0;
    application.Quit();
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    CLI::App app{"Kestrane: a turn-based tabletop war game.", "kestrane"};
    app.set_version_flag("--version", std::string("kestrane ") + KESTRANE_VERSION);
    app.add_flag("--fullscreen", flags.fullscreen, "Fill the screen");
    app.add_option("--size", flags.size, "Window size in points, WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // For CLI11 an empty string accepts the value, and any other text is the error
                // shown to the user.
                return game::Application::ParseSize(value) ? std::string()
                                                           : "'" + value + "' is not a size like 1280x720";
            },
            "WxH"))
        ->capture_default_str();
    app.add_option("--user-dir", flags.userDir, "Keep saves, settings and downloads under DIR");
    app.add_flag("--mute", flags.mute, "Play no sound (sounds still take their time)");
    app.add_option("--seed", flags.seed, "Seed of the game's random generator");
    auto* scene = app.add_option("--scene", flags.scene, "The first scene")->capture_default_str();
    app.add_option("--battle", flags.battle,
                   "Start a battle on this arena instead (arena_forest): your team against the AI")
        ->excludes(scene);
    app.add_option("--content", flags.content, "Read scenes and assets from DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--name", flags.name,
                   "Your name in the games service (unique there: a taken one gets a number)")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // The optional holds the reason for a refusal, so an empty one means the name is
                // accepted.
                const auto refused = server::GamesStore::CheckName(value);
                return refused ? *refused : std::string();
            },
            "NAME"));
    app.add_flag("--offscreen", flags.offscreen, "Draw offscreen, with no window");
    app.add_option("--frames", flags.frames, "Quit after N frames")->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here too, as CLI11 throws for them; exit prints their
        // text and returns 0, while a real mistake gives a nonzero code.
        return app.exit(e);
    }
    try {
        return Run(flags);
    } catch (const std::exception& e) {
        // An exception ends with the same code 1 as a run that logged errors.
        std::cerr << "kestrane: " << e.what() << "\n";
        return 1;
    }
}
