// kestrane-drive: plays the game from a script, as a player would, on a simulated clock
// and with no display; draws only the frames it takes pictures of. Fails, naming the
// script's line, on a step that does not hold or on any logged error.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <variant>

#include "core/experience/player_experience_controller.h"
#include "driver.h"
#include "game/application/application.h"
#include "helpers/user_data/binary_user_data_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "script.h"
#include "stage/storage/scratch_user_folders.h"
#include "stage/storage/user_folders.h"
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

/// Writes the script's profile lines into the save that the game reads at start, the way
/// the game itself writes it; nothing when the script has none.
void WriteProfile(const std::vector<drive::Step>& steps, const fs::path& userDir) {
    namespace sh = varnholt::kestrane::core::stage_helpers;
    using varnholt::kestrane::core::MapTypeId;
    std::optional<sh::UserData> record;
    for (const drive::Step& step : steps) {
        const auto* line = std::get_if<drive::Profile>(&step.action);
        if (!line)
            continue;
        if (!record) {
            record.emplace();
            record->Validate();
            record->IsFirstRun = false;
        }
        const MapTypeId mapType = line->mapType == "premium" ? MapTypeId::Premium : MapTypeId::Free;
        const std::string mapKey = sh::UserDataHelper::GetMapMissionKey(line->mapId, mapType);
        switch (line->what) {
            case drive::Profile::What::Tutorials:
                record->CurrentTutorialId = static_cast<int>(line->value);
                break;
            case drive::Profile::What::Experience:
                record->AddExperiencePoints(line->value - record->GetExperiencePoints());
                break;
            case drive::Profile::What::CommandPoints:
                record->AddCommandPoints(line->value - record->GetCommandPoints());
                break;
            case drive::Profile::What::Gold:
                record->PVPCurrencyValue = sh::UserData::PVPCurrency{static_cast<int>(line->value)};
                break;
            case drive::Profile::What::Missions:
                record->UnlockMapMission(mapKey, static_cast<int>(line->value));
                break;
            case drive::Profile::What::Map:
                record->AddMapKey(mapKey);
                break;
        }
    }
    if (!record)
        return;
    // The tier the points reach, as the game stores it when it pays them; a player who has
    // finished a tutorial has been paid for it: at least the first tier.
    int tier = varnholt::kestrane::core::PlayerExperienceController::TierOf(record->GetExperiencePoints());
    if (record->CurrentTutorialId > 0)
        tier = std::max(tier, 1);
    record->SetExperiencePointsTier(tier);
    const stage::UserFolders folders = stage::UserFolders::Resolve({userDir, {}});
    fs::create_directories(folders.data);
    const auto bytes = sh::BinaryUserDataHelper::GetUserDataToBytes(*record);
    const fs::path path = folders.data / sh::BinaryUserDataHelper::DataFilename;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

/// One run of the game, from opening it to quitting it: the failure, or nothing.
std::string RunGame(const game::ApplicationOptions& options, std::span<const drive::Step> steps,
                    const std::string& name, const Flags& flags,
                    std::map<std::string, std::string>& labelMarks) {
    game::Application application;
    application.Open(options);
    stage::Stage& stage = application.GetStage();
    // The first frame lays the scene out, as the game's first frame does.
    stage.Tick(drive::Driver::kFrame);

    drive::Driver driver(stage, std::cout, flags.shots, flags.seed);
    driver.KeepLabelMarksIn(labelMarks);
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
    return failure;
}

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

    // Without a folder named, the run keeps its files in a temporary one: a script never
    // touches the player's own saves.
    const stage::ScratchUserFolders scratch(flags.userDir);
    try {
        WriteProfile(steps, scratch.Path());
    } catch (const std::exception& e) {
        std::cerr << name << ": the profile could not be written: " << e.what() << "\n";
        return 1;
    }

    game::ApplicationOptions options;
    options.screen = game::ApplicationOptions::Screen::Offscreen;
    options.size = *game::Application::ParseSize(flags.size);  // checked with the flags
    options.contentRoot = game::Application::FindContentRoot(flags.content, KESTRANE_SOURCE_CONTENT);
    options.userDir = scratch.Path();
    options.sound = false;
    options.seed = flags.seed;
    options.drawing = false;
    const auto first = std::find_if(steps.begin(), steps.end(), [](const drive::Step& step) {
        return !std::holds_alternative<drive::Profile>(step.action);
    });
    if (first != steps.end()) {
        if (const auto* start = std::get_if<drive::Start>(&first->action))
            options.scene = start->scene;
        else if (std::holds_alternative<drive::Battle>(first->action) ||
                 std::holds_alternative<drive::Tutorial>(first->action))
            options.scene.clear();  // the battle loads its own scenes
    }

    // Each restart ends one run of the game and begins the next with the same folders.
    std::span<const drive::Step> rest(first, steps.end());
    std::map<std::string, std::string> labelMarks;
    for (bool firstRun = true;; firstRun = false) {
        const auto restart = std::find_if(rest.begin(), rest.end(), [](const drive::Step& step) {
            return std::holds_alternative<drive::Restart>(step.action);
        });
        const std::span<const drive::Step> part(rest.begin(), restart);
        if (!firstRun)
            options.scene = game::ApplicationOptions::kFirstScene;
        if (const std::string failure = RunGame(options, part, name, flags, labelMarks); !failure.empty()) {
            std::cerr << failure << "\n";
            return 1;
        }
        if (restart == rest.end())
            return 0;
        rest = std::span<const drive::Step>(restart + 1, rest.end());
    }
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
