// kestrane-shot: loads a scene (engine and game components alike), runs it a few frames without drawing,
// draws the last one offscreen and writes it as a PNG. Needs no display. Fails on any logged error.
// A scene may start a fight for the picture with AttackOnStartHelper (attack_on_start.cpp), and
// send the arena's drop aircraft and vehicles on their way with TrafficOnStartHelper
// (traffic_on_start.cpp).

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/game_controller/game_mode_id.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "game/application/application.h"
#include "game/battle/configured_battle.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/debug/debug_panel_toggle_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/powerups/kit_powerup_selector_helper.h"
#include "helpers/powerups/xml_powerups_database_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/render/draw_list.h"
#include "stage/render/image.h"
#include "stage/render/offscreen_context.h"
#include "stage/render/renderer.h"
#include "stage/storage/scratch_user_folders.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

#include "shot_profile.h"

// Makes one picture from the command line, in an order that matters. The options are parsed, a
// stage is made over an offscreen context and the scene or battle is loaded; the profile,
// configuration and added scenes follow, so that scenes loaded late find what was set up before
// them. Simulated input and the requested frames then advance the game in steps of a sixtieth of a
// second, and one last tick is drawn, read back and written. Steps that miss something they need
// throw, and the handler at the end turns that into a message and exit code 1.
int main(int argc, char** argv) {
    CLI::App app{"Draws one frame of a scene into a PNG file, without a display."};
    // Empty: the baked content beside the program, else "content" here.
    std::filesystem::path content;
    std::string scene;
    std::filesystem::path output;
    // The 120 frames come to two seconds of game time, as each tick advances the stage by 1/60
    // second.
    int width = 1280, height = 720, frames = 120, samples = 4;
    app.add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);
    std::string battle;
    auto* sceneOption = app.add_option("--scene", scene, "the scene to load (\"showcase\")");
    app.add_option("--battle", battle,
                   "starts a match on this arena instead, the player's team against an AI team, and draws "
                   "through the game camera")
        ->excludes(sceneOption);
    // Read in the battle branch alone; with --scene it changes nothing.
    bool noHud = false;
    app.add_flag("--no-hud", noHud,
                 "with --battle: leaves the game's screens out and draws the arena alone, as its preview "
                 "pictures show it");
    // The transformer swaps the word typed for the enum value, so `mode` can be bound to its
    // option directly. A new mode needs an entry here and a mention in the option's help.
    std::map<std::string, varnholt::kestrane::core::GameModeId> modes{
        {"capture", varnholt::kestrane::core::GameModeId::CaptureTheBase},
        {"last-man", varnholt::kestrane::core::GameModeId::LastManStanding},
        {"morale", varnholt::kestrane::core::GameModeId::MaintainMorale}};
    varnholt::kestrane::core::GameModeId mode = varnholt::kestrane::core::GameModeId::CaptureTheBase;
    app.add_option("--mode", mode, "the battle's game mode: capture, last-man or morale")
        ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case));
    // Left empty when the option is absent, and then the slots keep the defaults of
    // `BattleSettings`. When given there are exactly four names, slot by slot.
    std::vector<std::string> players;
    app.add_option("--players", players,
                   "with --battle: who plays the four slots, e.g. AI AI AI AI (Human, AI or None; the "
                   "player's team against one AI team unless given)")
        ->expected(4)
        ->check(CLI::IsMember({"Human", "AI", "None"}, CLI::ignore_case));
    std::vector<std::string> addedScenes;
    app.add_option("--add-scene", addedScenes, "a scene loaded beside it (repeatable)");
    app.add_option("--out", output, "the PNG file to write")->required();
    app.add_option("--width", width, "pixels across")->check(CLI::Range(16, 8192));
    app.add_option("--height", height, "pixels down")->check(CLI::Range(16, 8192));
    app.add_option("--frames", frames, "frames to run before the one drawn")->check(CLI::Range(0, 100000));
    app.add_option("--samples", samples, "multisampling")->check(CLI::Range(1, 16));
    std::string camera;
    app.add_option("--camera", camera, "draws through the camera on this object alone");
    // `expected(2)` makes the parser refuse any other count, so a coordinate list is either empty
    // or holds X and Y. That is why the code below tests `empty()` and then reads both elements.
    std::vector<float> pointer;
    bool press = false;
    app.add_option("--pointer", pointer, "puts the mouse at X Y, pixels from the top left")->expected(2);
    app.add_flag("--press", press, "holds the mouse button down at the pointer");
    std::vector<std::string> kit;
    app.add_option(
        "--kit", kit,
        "the powerup ids packed in the player's kit (up to three): with --battle for its game, with "
        "--scene once the scene has loaded (it must bring the kit and the powerup table)");
    int swipes = 0;
    app.add_option(
           "--swipes", swipes,
           "after the scenes have loaded, swipes leftwards this many times across the middle of the "
           "screen (a fifth of its width in a quarter of a second, then two seconds to settle), as a player "
           "turns a carousel; before --click")
        ->check(CLI::Range(0, 20));
    std::vector<float> click;
    app.add_option(
           "--click", click,
           "after the scenes have loaded and run a frame, clicks the mouse at X Y (pixels from the top "
           "left)")
        ->expected(2);
    bool holdUnit = false;
    app.add_flag("--hold-unit", holdUnit,
                 "with --battle: once the player's turn has begun, holds the mouse button down on the "
                 "player's first unit");
    std::vector<float> dragFrom;
    app.add_option("--drag-from", dragFrom,
                   "after the frames, presses at X Y (pixels from the top left) and drags to --pointer, "
                   "still held when drawn")
        ->expected(2);
    int pay = 0;
    app.add_option(
           "--pay", pay,
           "in a battle, gives the player's team that much oil and provisions once the frames have run, "
           "and begins its turn afresh")
        ->check(CLI::Range(0, 1000));
    std::string gameType;
    // Unlike the player names, these are matched with their case: the name is later compared as it
    // stands with what `GameTypeIdName` returns.
    app.add_option("--game-type", gameType,
                   "the next game's type in the start-up scene's configuration, for set-up screens: "
                   "Campaign, Match, Multiplayer, Tutorial, Scenario or ScenarioEditor")
        ->check(
            CLI::IsMember({"Campaign", "Match", "Multiplayer", "Tutorial", "Scenario", "ScenarioEditor"}));
    std::string mapScene;
    app.add_option("--map-scene", mapScene,
                   "the next game's map scene in the start-up scene's configuration (a free map), for set-up "
                   "screens");
    // -1 stands for no profile. The range check starts at 0, so the command line can't ask for it,
    // and tier 0 remains a real choice.
    int tier = -1;
    app.add_option("--tier", tier,
                   "a player profile in memory at this experience tier, made before --add-scene scenes load "
                   "(for screens that read the profile, such as \"powerup_select\")")
        ->check(CLI::Range(0, 100));
    bool debugTools = false;
    bool batches = false;
    app.add_flag("--batches", batches,
                 "lists the draw calls of each view of the drawn frame: pass, mesh, material, instances");
    app.add_flag("--debug-tools", debugTools, "shows the debug tools, as F3 does");
    std::filesystem::path userDir;
    app.add_option("--user-dir", userDir,
                   "keeps saves, settings and downloads under DIR (by default a fresh temporary folder, so "
                   "that the player's own are never touched)");
    app.set_version_flag("--version", std::string("kestrane-shot ") + KESTRANE_VERSION);
    // Returns from `main` by itself on a bad option, and also after --help or --version, so no
    // folders, context or stage are made in those cases.
    CLI11_PARSE(app, argc, argv);

    try {
        // Must come before the stage, so that the folders are in place when the stage is made, and
        // must be a named variable: a temporary would be destroyed at the end of this line. Locals
        // are destroyed in reverse order, so it also outlasts the stage.
        const stage::ScratchUserFolders folders(userDir);
        // The context outlives the stage, whose renderer frees its GL objects in it.
        stage::OffscreenContext context(width, height);
        stage::StageOptions options;
        options.contentRoot = game::Application::FindContentRoot(content, "content");
        stage::Stage stage(options);
        auto& renderer = stage.Get<stage::Renderer>();
        renderer.SetSurface(&context, {.samples = samples});
        // The options exclude each other, so after this check exactly one of the two names is set,
        // and `battle.empty()` is enough to choose the branch below.
        if (battle.empty() && scene.empty())
            throw std::runtime_error("--scene or --battle is needed");
        // Looks both helpers up when called, not when defined, so the scene that brings them must
        // be loaded first. The two branches below call it at different moments for that reason.
        auto packKit = [&stage, &kit] {
            auto* selector =
                varnholt::kestrane::core::stage_helpers::KitPowerupSelectorHelper::Instance(stage);
            auto* database =
                varnholt::kestrane::core::stage_helpers::XMLPowerupsDatabaseHelper::Instance(stage);
            if (!selector || !database)
                throw std::runtime_error("the start-up scene has no powerup kit or database");
            for (const std::string& id : kit)
                selector->AddPowerup(database->FindPowerupById(id));
        };
        if (battle.empty()) {
            stage.GetScenes().LoadNow(scene);
            // Here the loaded scene itself has to bring the kit and the powerup table; otherwise
            // `packKit` throws.
            if (!kit.empty())
                packKit();
        } else {
            game::BattleSettings settings;
            settings.arenaScene = battle;
            if (noHud)
                settings.guiScene.clear();
            settings.gameMode = mode;
            // Slot i of the match takes the i-th name. The option's check ignores case but leaves
            // the text as typed, so "HUMAN" arrives here unchanged and is lowered before
            // comparing. What is neither "human" nor "ai" can only be "none" by then.
            for (std::size_t i = 0; i < players.size(); ++i) {
                using varnholt::kestrane::core::PlayerTypeId;
                const std::string& who = players[i];
                settings.playerTypes[i] = CLI::detail::to_lower(who) == "human" ? PlayerTypeId::Human
                                          : CLI::detail::to_lower(who) == "ai"  ? PlayerTypeId::AI
                                                                                : PlayerTypeId::None;
            }
            // The kit has to be packed before the battle starts, but its helpers live in the
            // start-up scene. That scene is therefore loaded ahead of `Start`, additively, and
            // only when there is a kit to pack.
            if (!kit.empty()) {
                stage.GetScenes().LoadNow(settings.startupScene, stage::LoadMode::Additive);
                packKit();
            }
            game::ConfiguredBattle(stage).Start(settings);
        }
        // Comes before the added scenes, since a screen that reads the profile while loading would
        // otherwise find none.
        if (tier >= 0)
            shot::AddProfile(stage, tier);
        if (!gameType.empty() || !mapScene.empty()) {
            using varnholt::kestrane::core::GameTypeId;
            auto* config = varnholt::kestrane::core::stage_helpers::GameConfigHelper::Instance(stage);
            if (!config)
                throw std::runtime_error(
                    "--game-type and --map-scene need the start-up scene's configuration");
            // Finds the enum value by its name, walking the numbers from 0 up to `ScenarioEditor`.
            // A type numbered after that one would not be found until the bound is raised.
            for (int type = 0; type <= static_cast<int>(GameTypeId::ScenarioEditor); ++type)
                if (GameTypeIdName(static_cast<GameTypeId>(type)) == gameType)
                    config->SetGameType(static_cast<GameTypeId>(type));
            // Either option may be given alone. The map type is set together with the name, so a
            // map chosen here counts as a free one.
            if (!mapScene.empty()) {
                config->SetMapSceneName(mapScene);
                config->SetMapType(varnholt::kestrane::core::MapTypeId::Free);
            }
        }
        for (const std::string& added : addedScenes)
            stage.GetScenes().LoadNow(added, stage::LoadMode::Additive);
        // Runs after the added scenes so that their cameras are switched too. The name must equal
        // the object's own name, not its path.
        if (!camera.empty()) {
            bool found = false;
            for (auto* view : stage.FindObjectsOfType<stage::Camera>(true)) {
                view->SetEnabled(view->Owner().Name() == camera);
                // Keeps a match found earlier in the loop. When several objects share the name,
                // the camera on each of them stays enabled.
                found = found || view->Owner().Name() == camera;
            }
            if (!found)
                throw std::runtime_error("the scene has no camera on an object named \"" + camera + "\"");
        }
        // Sixty ticks are one second of game time, spent once even when both swipes and a click
        // are asked for.
        if (swipes > 0 || !click.empty())
            for (int i = 0; i < 60; ++i)  // the scenes settle first
                stage.Tick(1.0f / 60);
        // At a width of 1280 the finger path starts at x = 768 and covers 256 pixels, ending at
        // 512. The 15 moves take a tick each, a quarter of a second. The height needs no flipping,
        // as the middle is the same from the top and from the bottom.
        for (int swipe = 0; swipe < swipes; ++swipe) {
            auto& input = stage.Get<stage::Input>();
            const float y = static_cast<float>(height) / 2;
            const float from = static_cast<float>(width) * 0.6f;
            const float by = static_cast<float>(width) / 5;
            input.Feed(stage::MouseMoveEvent{{from, y}});
            stage.Tick(1.0f / 60);
            input.Feed(stage::MouseButtonEvent{0, true, {from, y}});
            stage.Tick(1.0f / 60);
            for (int i = 1; i <= 15; ++i) {
                input.Feed(stage::MouseMoveEvent{{from - by * static_cast<float>(i) / 15, y}});
                stage.Tick(1.0f / 60);
            }
            // Released at the point of the last move, so the release adds no jump. The first of
            // the 120 settling ticks takes this event in, and together they last two seconds.
            input.Feed(stage::MouseButtonEvent{0, false, {from - by, y}});
            for (int i = 0; i < 120; ++i)
                stage.Tick(1.0f / 60);
        }
        // At the default height of 720, --click 100 50 becomes the point (100, 670). Move, press
        // and release each get a tick of their own, so the game sees a frame with the button down
        // before the one where it comes up.
        if (!click.empty()) {
            // Input takes pixels from the bottom left.
            const std::array<float, 2> at{click[0], static_cast<float>(height) - click[1]};
            auto& input = stage.Get<stage::Input>();
            input.Feed(stage::MouseMoveEvent{at});
            stage.Tick(1.0f / 60);
            input.Feed(stage::MouseButtonEvent{0, true, at});
            stage.Tick(1.0f / 60);
            input.Feed(stage::MouseButtonEvent{0, false, at});
            stage.Tick(1.0f / 60);
        }
        if (holdUnit) {
            namespace helpers = varnholt::kestrane::core::stage_helpers;
            auto* manager = helpers::GameManagerHelper::Instance(stage);
            // A missing manager also leaves `turns` null, so the one check below covers both, and
            // `manager` can be used further down without another.
            auto* turns = manager ? manager->GetTurnControllerHelper() : nullptr;
            if (!turns)
                throw std::runtime_error("--hold-unit needs a battle");
            // Waits for team 0 to be the active one, for at most 1800 ticks, which is 30 seconds
            // of game time; without the limit a turn that never came would hang the program.
            for (int i = 0; i < 1800 && turns->GetActiveTeamId() != 0; ++i)
                stage.Tick(1.0f / 60);
            base::Ref<varnholt::kestrane::core::IUnitHelper> unit;
            // `!unit` keeps the first unit that passes `Validate` and lets the rest go by.
            for (const auto& candidate : turns->GetTeam(0)->GetTeamUnits())
                if (!unit && candidate && candidate->Validate())
                    unit = candidate;
            auto* view = dynamic_cast<varnholt::core::stage::CameraHelper*>(manager->GetCameraHelper().Get());
            if (!unit || !view)
                throw std::runtime_error("the player's team has no unit to hold, or there is no game camera");
            // This point goes to the input as it is, without the flip that typed coordinates get.
            // It is worked out once, from the camera's pose at this moment; the pointer does not
            // follow if the camera or the unit moves during the frames below.
            const stage::Vec3 at =
                view->GetCamera()->WorldToScreenPoint(stage::ToVec3(unit->GetTargetPointXYZ()));
            auto& input = stage.Get<stage::Input>();
            input.Feed(stage::MouseMoveEvent{{at.x, at.y}});
            // No release follows, so the button is still down through the frames and in the
            // picture.
            input.Feed(stage::MouseButtonEvent{0, true, {at.x, at.y}});
        }
        // Checked before the frames are run, so a missing end point fails early, and the drag
        // below can read both elements of `pointer`.
        if (!dragFrom.empty() && pointer.size() != 2)
            throw std::runtime_error("--drag-from needs --pointer, where the drag ends");
        // With --drag-from the pointer is the end of the drag, so the mouse isn't put there
        // beforehand. --press is looked at only in here and has no effect without --pointer or
        // along with a drag.
        if (!pointer.empty() && dragFrom.empty()) {
            // Input takes pixels from the bottom left.
            const std::array<float, 2> at{pointer[0], static_cast<float>(height) - pointer[1]};
            auto& input = stage.Get<stage::Input>();
            input.Feed(stage::MouseMoveEvent{at});
            if (press)
                input.Feed(stage::MouseButtonEvent{0, true, at});
        }
        if (debugTools) {
            auto* tools =
                stage.FindObjectOfType<varnholt::kestrane::core::stage_helpers::DebugPanelToggleHelper>();
            if (!tools)
                throw std::runtime_error("the scenes hold no debug tools (they come with \"preload\")");
            tools->Toggle();
        }
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
        // Done after the frames, so the match has had time to set up its teams; with --frames 0
        // that time is missing. The resources go in before the turn is begun again, so the turn
        // starts with them already there.
        if (pay > 0) {
            auto* manager = varnholt::kestrane::core::stage_helpers::GameManagerHelper::Instance(stage);
            auto* turns = manager ? manager->GetTurnControllerHelper() : nullptr;
            base::Ref<varnholt::kestrane::core::ITeamHelper> team = turns ? turns->GetPlayerTeam() : nullptr;
            if (!team)
                throw std::runtime_error("--pay needs a battle with a player's team");
            team->AddResourceDelta("oil", pay);
            team->AddResourceDelta("provisions", pay);
            turns->SetActiveTeamId(team->GetTeamId());
            stage.Tick(1.0f / 60);
        }
        if (!dragFrom.empty()) {
            const std::array<float, 2> from{dragFrom[0], static_cast<float>(height) - dragFrom[1]};
            const std::array<float, 2> to{pointer[0], static_cast<float>(height) - pointer[1]};
            auto& input = stage.Get<stage::Input>();
            input.Feed(stage::MouseMoveEvent{from});
            input.Feed(stage::MouseButtonEvent{0, true, from});
            stage.Tick(1.0f / 60);
            // Moves in twenty equal steps, one a tick, so the game sees a drag and not a jump:
            // from x = 100 to x = 300 the first step is 110 and the twentieth lands on 300. The
            // button isn't released, which keeps the drag held in the picture.
            for (int i = 1; i <= 20; ++i) {
                input.Feed(stage::MouseMoveEvent{
                    {from[0] + (to[0] - from[0]) * i / 20, from[1] + (to[1] - from[1]) * i / 20}});
                stage.Tick(1.0f / 60);
            }
        }
        // Switched on just for the tick that is kept. That tick advances the game as well, so the
        // picture shows the state one step after the --frames ticks and any payment or drag.
        renderer.SetDrawing(true);
        stage.Tick(1.0f / 60);
        const stage::Image image = renderer.ReadPixels();
        if (image.rgba.empty())
            throw std::runtime_error("nothing was drawn: the scene has no enabled camera");
        stage::WritePng(image, output);
        if (batches) {
            const std::vector<stage::View> views = renderer.CameraViews();
            const std::vector<stage::DrawList> lists = renderer.Plan(views);
            for (std::size_t i = 0; i < lists.size(); ++i) {
                // Prints a line for each batch of one pass. The brackets hold the first index and
                // the number of indices, so [300+36] covers indices 300 to 335. A dash means no
                // mesh or no material, and a material without an asset name is shown as the
                // model's.
                const auto list = [&](const char* pass, const std::vector<stage::DrawBatch>& drawn) {
                    for (const stage::DrawBatch& batch : drawn)
                        std::printf(
                            "view %zu %s: %s [%u+%u] %s x%u\n", i, pass,
                            batch.mesh ? batch.mesh->name.c_str() : "-", batch.firstIndex, batch.indexCount,
                            batch.material
                                ? (batch.material->AssetName().empty() ? "(the model's)"
                                                                       : batch.material->AssetName().c_str())
                                : "-",
                            batch.instanceCount);
                };
                list("shadow", lists[i].shadow);
                list("opaque", lists[i].opaque);
                list("transparent", lists[i].transparent);
            }
        }
        for (std::size_t i = 0; i < renderer.LastStats().size(); ++i) {
            const auto& s = renderer.LastStats()[i];
            std::printf(
                "view %zu: %d draw calls (%d for shadows), %zu triangles (%zu for shadows), %d renderers\n",
                i, s.drawCalls, s.shadowDrawCalls, s.triangles, s.shadowTriangles, s.renderers);
        }
        renderer.SetSurface(nullptr);
        // Looked at after the picture is written, so a run with logged errors still leaves the PNG
        // behind but ends with exit code 1. Callers should go by the exit code, not by whether the
        // file exists.
        if (stage.Log().ErrorCount() > 0) {
            std::fprintf(stderr, "kestrane-shot: %zu errors were logged\n", stage.Log().ErrorCount());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrane-shot: %s\n", e.what());
        return 1;
    }
    return 0;
}
