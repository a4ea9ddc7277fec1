// kestrane-drive: plays the game from a script, as a player would, on a simulated clock
// and with no display; draws only the frames it takes pictures of. Fails, naming the
// script's line, on a step that does not hold or on any logged error.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "driver.h"
#include "game/application/application.h"
#include "script.h"
#include "stage/storage/scratch_user_folders.h"
#include "stage/world/stage.h"

namespace {

namespace fs = std::filesystem;

struct Flags {
    fs::path script;
    fs::path userDir;
    std::uint64_t seed = 0x5eed;
    std::string size = "1280x720";
    fs::path shots = ".";
    fs::path content;
};

int Run(const Flags& flags) {
    std::ifstream file(flags.script, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (!file || file.bad()) {
        std::cerr << "kestrane-drive: cannot read the script " << flags.script.string() << "\n";
        return 1;
    }
    const std::string name = flags.script.string();
    std::vector<drive::Step> steps;
    try {
        steps = drive::ParseScript(text.str());
    } catch (const drive::ScriptError& e) {
        std::cerr << name << ":" << e.Line() << ": " << e.what() << "\n";
        return 1;
    }

    game::ApplicationOptions options;
    options.screen = game::ApplicationOptions::Screen::Offscreen;
    options.size = *game::Application::ParseSize(flags.size);  // checked with the flags
    options.contentRoot = game::Application::FindContentRoot(flags.content, KESTRANE_SOURCE_CONTENT);
    // Without a folder named, the run keeps its files in a temporary one: a script never
    // touches the player's own saves.
    const stage::ScratchUserFolders scratch(flags.userDir);
    options.userDir = scratch.Path();
    options.sound = false;
    options.seed = flags.seed;
    if (!steps.empty()) {
        if (const auto* start = std::get_if<drive::Start>(&steps.front().action))
            options.scene = start->scene;
        else if (std::holds_alternative<drive::Battle>(steps.front().action) ||
                 std::holds_alternative<drive::Tutorial>(steps.front().action))
            options.scene.clear();  // the battle loads its own scenes
    }
    options.drawing = false;
    game::Application application;
    application.Open(options);
    stage::Stage& stage = application.GetStage();
    // The first frame lays the scene out, as the game's first frame does.
    stage.Tick(drive::Driver::kFrame);

    drive::Driver driver(stage, std::cout, flags.shots, flags.seed);
    std::string failure;
    if (stage.Log().ErrorCount() > 0)
        failure = name + ":1: an error was logged while the scene loaded: " + stage.Log().Errors().front();
    else
        failure = driver.RunAll(steps, name);
    const std::size_t before = stage.Log().ErrorCount();
    stage.Quit();
    if (failure.empty() && stage.Log().ErrorCount() > before)
        failure = name + ": an error was logged at the end: " + stage.Log().Errors().back();
    application.Quit();
    if (!failure.empty()) {
        std::cerr << failure << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    CLI::App app{"Plays the game from a script, as a player would, with no display.", "kestrane-drive"};
    app.set_version_flag("--version", std::string("kestrane-drive ") + KESTRANE_VERSION);
    app.add_option("SCRIPT", flags.script, "The steps to run")->required()->check(CLI::ExistingFile);
    app.add_option("--user-dir", flags.userDir,
                   "Keep saves, settings and downloads under DIR (by default a fresh temporary folder)");
    app.add_option("--seed", flags.seed, "Seed of the game's random generator");
    app.add_option("--size", flags.size, "Screen size in pixels, WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                return game::Application::ParseSize(value) ? std::string()
                                                           : "'" + value + "' is not a size like 1280x720";
            },
            "WxH"))
        ->capture_default_str();
    app.add_option("--shots", flags.shots, "Write pictures into DIR")->capture_default_str();
    app.add_option("--content", flags.content, "Read scenes and assets from DIR")
        ->check(CLI::ExistingDirectory);
    app.footer(drive::kScriptHelp);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    try {
        return Run(flags);
    } catch (const std::exception& e) {
        std::cerr << "kestrane-drive: " << e.what() << "\n";
        return 1;
    }
}
