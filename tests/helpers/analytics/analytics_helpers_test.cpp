/*
 * The tests load small scenes into a headless stage, call the analytics helpers and compare what
 * reaches the events file and the log. A helper writes its events as lines of JSON; the fixture
 * parses that file again at each query, so a test sees whatever has been written up to that
 * moment. Storage is pointed at a temporary folder before any scene loads, since the events file
 * lies under it. Two tests drive the beacon by ticking frames, and the last plays a whole match on
 * a stage of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../games/shipped_arena.h"
#include "core/game_config/player_type_id.h"
#include "helpers/analytics/beacon_helper.h"
#include "helpers/analytics/core_analytics_helper.h"
#include "helpers/analytics/funnel_analytics.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/deploy_unit_button_helper.h"
#include "services/analytics/analytics.h"
#include "stage/storage/storage.h"
#include "stage/world/scenes.h"
#include "support/memory_user_data_store.h"
#include "support/temp_folder.h"

namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::kestrane::core::GameEventArgs;
using varnholt::kestrane::core::GameModeId;
using varnholt::kestrane::core::PlayerTypeId;

namespace {

// Shared set-up for the analytics tests: a stage whose files go to a temporary folder, with
// readers for the events it writes. Tests call Load first, because the helper instances they look
// up come from the loaded scene.
class AnalyticsEvents : public ::testing::Test {
protected:
    // Clearing the sinks leaves the log to those a test adds itself, so a captured list of lines
    // can be compared exactly. The folders must be set before the first event is written, or the
    // file would land in the default place.
    AnalyticsEvents() {
        stage.Log().ClearSinks();
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
    }
    /// The events written so far: name and parameters.
    std::vector<nlohmann::ordered_json> Events() {
        // The ordered JSON type keeps the keys in the order they were written, which the tests
        // comparing dump() text rely on. A file that does not exist yet gives an empty list,
        // because the first getline fails; a malformed line throws from parse and fails the test.
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(stage.Get<services::Analytics>().File());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    // Reads the file afresh through Events(), so names come in the order of writing, for both
    // services mixed.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& line : Events())
            names.push_back(line["event"]);
        return names;
    }
    // Takes one or more JSON objects separated by commas, without enclosing brackets, and splices
    // them in behind the reference register. The fixed text ends in a comma, so an empty argument
    // would not be valid JSON.
    void Load(const std::string& objects) {
        stage.GetContent().AddText("scenes/start.json", R"({"objects": [
            {"name": "Register", "components": [{"type": "ReferenceRegisterHelper"}]}, )" +
                                                            objects + "]}");
        stage.GetScenes().LoadNow("start");
    }

    // Declared before the stage, so it is destroyed after it: the folder object is still there
    // while the stage shuts down.
    testing_support::TempFolder home;
    stage::Stage stage;
};

TEST_F(AnalyticsEvents, AGamesEndGoesToBothServicesWithItsLevelAndWhetherItWasWon) {
    Load(R"({"name": "Analytics", "components": [{"type": "StageAnalyticsHelper"}]})");
    helpers::CoreAnalyticsHelper& analytics = *helpers::CoreAnalyticsHelper::Instance(stage);
    const GameEventArgs args{"g-7", 2, 5};
    // Two teams, nine rounds, 412.5 of game time, won. The time is exactly representable as a
    // float, so it is printed as 412.5 with no rounding digits.
    analytics.LogGameEndedEvent(args, 2, 9, 412.5f, true);
    analytics.LogGameEndedEvent(args, 3, 4, 60, false);
    const auto events = Events();
    // Three events a call, so two calls make six. The assertion stops the test before the indices
    // below, up to 5, could run past the end.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"game_over", "level_complete", "level_end", "game_over",
                                                 "level_fail", "level_end"}));
    EXPECT_EQ(events[0]["service"], "stage");
    // Comparing the dumped text checks the key order and that nothing else is present: the stage
    // service's event carries no game_won.
    EXPECT_EQ(events[0]["parameters"].dump(),
              R"({"game_id":"g-7","campaign_id":2,"mission_id":5,"team_count":2,"rounds_completed":9,)"
              R"("game_time":412.5})");
    EXPECT_EQ(events[1]["service"], "stage");
    // The level name is built from the ids in args: campaign 2 and mission 5 give
    // "map_2_mission_5".
    EXPECT_EQ(events[1]["parameters"]["level_name"], "map_2_mission_5");
    EXPECT_EQ(events[1]["parameters"]["rounds_completed"], 9);
    EXPECT_EQ(events[2]["service"], "beacon");
    // The beacon's event adds the result as the text "True", not as a JSON boolean.
    EXPECT_EQ(events[2]["parameters"].dump(),
              R"({"game_id":"g-7","campaign_id":2,"mission_id":5,"team_count":2,"rounds_completed":9,)"
              R"("game_time":412.5,"game_won":"True"})");
    EXPECT_EQ(events[4]["parameters"]["level_name"], "map_2_mission_5");
    EXPECT_EQ(events[5]["parameters"]["game_won"], "False");
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST_F(AnalyticsEvents, AGamesStartGoesToBothServicesAndOnlyATutorialRecordsItsModesStartAndEnd) {
    std::vector<std::string> lines;
    // Added before the scene loads, so the exact comparison at the end also shows that loading
    // logs nothing.
    stage.Log().AddSink([&lines](const base::LogRecord& record) { lines.push_back(record.message); });
    Load(R"({"name": "Analytics", "components": [{"type": "StageAnalyticsHelper"}]})");
    helpers::CoreAnalyticsHelper& analytics = *helpers::CoreAnalyticsHelper::Instance(stage);
    // A campaign id of -1 is not filtered out; it has to reach the file unchanged.
    const GameEventArgs args{"g-1", -1, 0};
    analytics.LogGameStartedEvent(args);
    // Of these three modes the tutorial alone leaves a trace: two events at its start and two at
    // its end, which with the two for the game's start make six.
    for (GameModeId mode : {GameModeId::CaptureTheBase, GameModeId::Tutorial, GameModeId::Campaign}) {
        analytics.LogGameModeStartedEvent(args, mode);
        analytics.LogGameModeEndedEvent(args, mode);
    }
    // The services use different names for a start ("tutorial_start", "tutorial_begin") but the
    // same one for the tutorial's end, so the pair of equal names is not a duplicate.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"game_start", "game_started", "tutorial_start", "tutorial_begin",
                                        "tutorial_complete", "tutorial_complete"}));
    std::vector<std::string> services;
    for (const auto& event : Events()) {
        services.push_back(event["service"]);
        EXPECT_EQ(event["parameters"].dump(), R"({"game_id":"g-1","campaign_id":-1,"mission_id":0})");
    }
    EXPECT_EQ(services, (std::vector<std::string>{"stage", "beacon", "stage", "beacon", "stage", "beacon"}));
    // One log line a call here, although each of these calls wrote two events.
    EXPECT_EQ(lines, (std::vector<std::string>{"Logged game started event.", "Logged tutorial started event.",
                                               "Logged tutorial ended event."}));
}

TEST_F(AnalyticsEvents, TheEndOfAGameIsLoggedOnceForEachService) {
    std::vector<std::string> lines;
    stage.Log().AddSink([&lines](const base::LogRecord& record) { lines.push_back(record.message); });
    Load(R"({"name": "Analytics", "components": [{"type": "StageAnalyticsHelper"}]})");
    helpers::CoreAnalyticsHelper::Instance(stage)->LogGameEndedEvent({"g", 0, 0}, 2, 1, 1, false);
    // The log gets a line for each service, not for each event: a game's end writes three events
    // but logs two lines.
    EXPECT_EQ(lines, (std::vector<std::string>{"Logged game ended event Stage Analytics.",
                                               "Logged game ended event Beacon."}));
}

TEST_F(AnalyticsEvents, TheBeaconIsReadyOnlyOnceTheServiceHasAnsweredInALaterFrame) {
    std::vector<std::string> lines;
    stage.Log().AddSink([&lines](const base::LogRecord& record) { lines.push_back(record.message); });
    Load(R"({"name": "Beacon", "components": [{"type": "BeaconHelper"}]})");
    BeaconHelper* beacon = BeaconHelper::Instance(stage);
    ASSERT_TRUE(beacon);
    stage.Tick(1.0f / 60);  // its first frame asks
    // The request made in the first frame is not answered within it; callers have to wait for the
    // next frame.
    EXPECT_FALSE(beacon->IsReady());
    stage.Tick(1.0f / 60);
    EXPECT_TRUE(beacon->IsReady());
    // Compares addresses: the beacon hands out the stage's own analytics service, not a second
    // one.
    EXPECT_EQ(beacon->App(), &stage.Get<services::Analytics>());
    EXPECT_EQ(lines, std::vector<std::string>{"Dependency check completed."});

    // A second one, from the start-up scene loaded again, removes itself; the first serves on.
    stage.GetContent().AddText(
        "scenes/again.json",
        R"({"objects": [{"name": "Beacon", "components": [{"type": "BeaconHelper"}]}]})");
    // Additive loading keeps the first scene, so the first beacon is still there when the second
    // one arrives.
    stage.GetScenes().LoadNow("again", stage::LoadMode::Additive);
    stage.Tick(1.0f / 60);
    stage.Tick(1.0f / 60);
    EXPECT_EQ(BeaconHelper::Instance(stage), beacon);
    EXPECT_EQ(stage.FindObjectsOfType<BeaconHelper>().size(), 1u);
    EXPECT_TRUE(beacon->IsReady());
    // The two extra frames would have been enough for a second beacon to finish its check and log
    // it, as they were for the first; the count staying at one shows it did not.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(AnalyticsEvents, ABeaconWhoseEventsCannotBeKeptSaysWhyAndStaysUnready) {
    // A plain file takes the name of the data folder, so that folder cannot be made. The stream is
    // a temporary, closed at the end of this statement, so the file exists before the scene loads.
    std::ofstream(home / "data") << "a file where the folder should be";
    Load(R"({"name": "Beacon", "components": [{"type": "BeaconHelper"}]})");
    stage.Tick(1.0f / 60);
    stage.Tick(1.0f / 60);
    EXPECT_FALSE(BeaconHelper::Instance(stage)->IsReady());
    ASSERT_EQ(stage.Log().Errors().size(), 1u);
    // rfind with position 0 matches at the start alone, so this is a prefix test; the rest of the
    // message is left open.
    EXPECT_EQ(stage.Log().Errors()[0].rfind("Could not resolve all Beacon dependencies: cannot make ", 0), 0u)
        << stage.Log().Errors()[0];
}

TEST_F(AnalyticsEvents, TheFunnelRecordsStepsUntilItsFinalStepHasBeenRecordedOnce) {
    // The profile object comes along because the funnel's completion is read back from the user
    // data at the end.
    Load(R"({"name": "Profile", "components": [{"type": "MemoryStore"}, {"type": "UserDataHelper"}]},
            {"name": "Analytics", "components": [{"type": "StageAnalyticsHelper"}, {"type": "FunnelAnalytics"}]})");
    helpers::CoreAnalyticsHelper& analytics = *helpers::CoreAnalyticsHelper::Instance(stage);
    analytics.FunnelEvent("onboarding", "main_menu", {}, false);
    // The final step is recorded and closes the funnel. The repeat below is dropped, and so is
    // "start_tutorial_0", although it is not a final step. The funnel "other" is tracked apart and
    // still records, so five calls leave three events.
    analytics.FunnelEvent("onboarding", "complete_map_0_arena_0", {{"try", std::int64_t{1}}}, true);
    analytics.FunnelEvent("onboarding", "complete_map_0_arena_0", {}, true);
    analytics.FunnelEvent("onboarding", "start_tutorial_0", {}, false);
    analytics.FunnelEvent("other", "first", {}, false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"main_menu", "complete_map_0_arena_0", "first"}));
    EXPECT_TRUE(stage.FindObjectOfType<helpers::UserDataHelper>()->GetFunnelComplete("onboarding"));
}

TEST_F(AnalyticsEvents, InfoAndErrorLinesGoToTheFileAndTheLog) {
    Load(R"({"name": "Analytics", "components": [{"type": "StageAnalyticsHelper"}]})");
    helpers::CoreAnalyticsHelper& analytics = *helpers::CoreAnalyticsHelper::Instance(stage);
    analytics.LogInfo("DeployUnitButtonHelper.Awake", "Found the deployment manager.");
    analytics.LogError("DeployUnitButtonHelper.Awake", "No unit costs.");
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "InfoLog");
    EXPECT_EQ(events[1]["event"], "ErrorLog");
    EXPECT_EQ(events[1]["parameters"]["method"], "DeployUnitButtonHelper.Awake");
    // A timestamp changes from run to run, so its length is compared instead of its text.
    EXPECT_EQ(events[1]["parameters"]["timestamp"].get<std::string>().size(), 19u);
    // The log's error holds the message without the method name, and the info line is not among
    // the errors.
    EXPECT_EQ(stage.Log().Errors(), (std::vector<std::string>{"No unit costs."}));
}

// A whole match on the shipped arena: the start-up scene's analytics hear its start and end.
TEST_F(AnalyticsEvents, AMatchOnTheShippedArenaRecordsItsStartAndItsEnd) {
    // The match needs the arena's own options, so it runs on a second stage; the fixture lends its
    // temporary folder alone, and the "game" subfolder keeps the two stages' files apart.
    stage::Stage game(shipped_arena::Options());
    game.Log().ClearSinks();
    game.Get<stage::Storage>().SetFolders({.data = home / "game" / "data",
                                           .settings = home / "game" / "config",
                                           .downloads = home / "game" / "cache"});
    shipped_arena::AddContent(game);
    game::ConfiguredBattle battle(game);
    ASSERT_TRUE(shipped_arena::StartMatch(
        game, battle, {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None}, 1, 7));
    helpers::GameManagerHelper& manager = *battle.Manager();
    // Two of the four seats are filled, so taking out team 1 leaves the human team alone and the
    // check that follows ends the game as won.
    manager.GetTurnControllerHelper()->DeactivateTeam(1);
    manager.GetGameControllerHelper()->CheckForGameEnd();
    ASSERT_FALSE(battle.IsRunning());

    std::vector<std::string> names;
    std::vector<nlohmann::ordered_json> events;
    std::ifstream in(game.Get<services::Analytics>().File());
    // The deploy buttons' set-up lines ("InfoLog") go to the same file: ten a button (its
    // first and last line and one for each peer it looks up), each button once, before
    // the game starts; the game's own events are asked for.
    std::size_t setUpLines = 0;
    for (std::string line; std::getline(in, line);) {
        nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
        if (event["event"] != "InfoLog") {
            events.push_back(event);
            continue;
        }
        ++setUpLines;
        // The list stays empty until the first game event is read, so a set-up line found later in
        // the file fails here.
        EXPECT_TRUE(events.empty()) << "a set-up line after the game's start: " << line;
    }
    const std::size_t buttons = game.FindObjectsOfType<helpers::DeployUnitButtonHelper>(true).size();
    // Without a button the next check would compare 0 with 10 * 0 and pass without testing
    // anything.
    ASSERT_GT(buttons, 0u);
    EXPECT_EQ(setUpLines, 10 * buttons);
    for (const auto& event : events)
        names.push_back(event["event"]);
    EXPECT_EQ(names, (std::vector<std::string>{"game_start", "game_started", "game_over", "level_complete",
                                               "level_end"}));
    ASSERT_EQ(events.size(), 5u);
    // The first and last events must share one id, so a match's events can be joined by it.
    EXPECT_EQ(events[0]["parameters"]["game_id"], events[4]["parameters"]["game_id"]);
    EXPECT_EQ(events[0]["parameters"]["game_id"].get<std::string>().size(), 36u);
    // The team taken out still counts, while the two empty seats do not.
    EXPECT_EQ(events[2]["parameters"]["team_count"], 2);
    EXPECT_EQ(events[4]["parameters"]["game_won"], "True");
    EXPECT_EQ(game.Log().ErrorCount(), 0u);
}

}  // namespace
