// How long a player waits: the main menu after the splash, and an arena after Play.
//
// Each frame runs the game's own work with drawing off (the drawing is the graphics
// card's, and a software rasteriser here would only measure itself) and counts as the
// longer of its wall time and a display frame (1/60 s): what a player sees pass while
// the game is busy or waiting for the next frame.
//
// MenuAfterSplash: the game started from its first scene with a new profile, frame by
// frame until the main menu is loaded and has run a frame. Counters: menuMs, the wait
// after the splash's own second (aim: at most 1000), openMs, the program's own set-up
// before the first frame, and errors.
//
// ArenaLoad: the Forest match built as Play builds it (its scenes loaded and the arena
// enabled), then frame by frame until the game runs. Counters: loadMs, the build call
// (aim: at most 1000), firstTurnMs, that and the frames until the first turn begins (the
// opening camera flight included: an animation of its own length, not loading), and
// errors.
// Run: build/bin/kestrane-bench --benchmark_filter='MenuAfterSplash|ArenaLoad'

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "game/application/application.h"
#include "game/battle/configured_battle.h"
#include "helpers/user_data/memory_profile.h"
#include "stage/storage/scratch_user_folders.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using varnholt::kestrane::core::PlayerTypeId;

constexpr float kFrame = 1.0f / 60;
/// The splash shows for a second of its own before it moves on.
constexpr double kSplashMs = 1000;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// One frame as the player sees it pass: its work, or the display's frame if longer.
double StepFrame(game::Application& application) {
    const auto start = Clock::now();
    application.Step(kFrame);
    return std::max(Ms(Clock::now() - start), 1000.0 * kFrame);
}

game::ApplicationOptions Options(const std::filesystem::path& userDir) {
    game::ApplicationOptions options;
    options.screen = game::ApplicationOptions::Screen::Offscreen;
    options.contentRoot = std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
    options.userDir = userDir;
    options.sound = false;
    options.drawing = false;
    return options;
}

bool HaveContent(benchmark::State& state) {
    const auto content = std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
    if (std::filesystem::is_regular_file(content / "scenes/splash.json"))
        return true;
    state.SkipWithError("no content beside the program: build it first");
    return false;
}

void MenuAfterSplash(benchmark::State& state) {
    if (!HaveContent(state))
        return;
    for (auto _ : state) {
        const stage::ScratchUserFolders folders{std::filesystem::path()};
        game::ApplicationOptions options = Options(folders.Path());
        options.scene = game::ApplicationOptions::kFirstScene;
        game::Application application;
        const auto open = Clock::now();
        try {
            application.Open(options);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.counters["openMs"] = Ms(Clock::now() - open);
        double waited = 0;
        bool up = false;
        for (int frame = 0; frame < 60 * 30 && !up; ++frame) {
            waited += StepFrame(application);
            up = application.GetStage().GetScenes().IsLoaded("main_menu_vr");
        }
        if (!up) {
            state.SkipWithError("the main menu did not load within 30 s");
            return;
        }
        waited += StepFrame(application);  // the menu's first frame
        state.counters["menuMs"] = std::max(0.0, waited - kSplashMs);
        state.counters["errors"] = static_cast<double>(application.GetStage().Log().ErrorCount());
        application.Quit();
    }
}
BENCHMARK(MenuAfterSplash)->Unit(benchmark::kMillisecond)->Iterations(3);

void ArenaLoad(benchmark::State& state) {
    if (!HaveContent(state))
        return;
    for (auto _ : state) {
        const stage::ScratchUserFolders folders{std::filesystem::path()};
        game::ApplicationOptions options = Options(folders.Path());
        options.scene.clear();
        game::Application application;
        try {
            application.Open(options);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        stage::Stage& stage = application.GetStage();
        varnholt::kestrane::core::stage_helpers::AddProfileKeptInMemory(stage);
        game::BattleSettings settings;
        settings.arenaScene = "arena_forest";
        settings.playerTypes = {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None,
                                PlayerTypeId::None};
        settings.seed = 7;
        game::ConfiguredBattle battle(stage);
        const auto start = Clock::now();
        battle.Start(settings);
        const double load = Ms(Clock::now() - start);
        double waited = load;
        for (int frame = 0; frame < 60 * 60 && !battle.IsRunning(); ++frame)
            waited += StepFrame(application);
        if (!battle.IsRunning()) {
            state.SkipWithError("the game did not start within a minute");
            return;
        }
        state.counters["loadMs"] = load;
        state.counters["firstTurnMs"] = waited;
        state.counters["errors"] = static_cast<double>(stage.Log().ErrorCount());
        application.Quit();
    }
}
BENCHMARK(ArenaLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace bench
