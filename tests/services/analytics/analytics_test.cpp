/*
 * Drives the analytics service of a real stage against a temporary folder and reads back the JSON
 * lines it writes. The fixture empties the log's sinks and sets the storage folders before a test
 * body runs. Tests then record events through one shared reference, tick the stage where game time
 * or a deferred answer matters, and inspect files, counters or log records. Failure cases put a
 * plain file where the data folder belongs, so making the folder fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/analytics.h"
#include "stage/storage/storage.h"
#include "support/temp_folder.h"

namespace {

// The ordered JSON type keeps keys as written, which lets a test compare a dump literally. A
// half-written line makes parse throw and fails the test; a missing file gives an empty list.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

class AnalyticsFile : public ::testing::Test {
protected:
    AnalyticsFile() {
        // A test that wants to see log records adds its own sink after this.
        stage.Log().ClearSinks();
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
    }
    testing_support::TempFolder home;
    stage::Stage stage;
    // Fetched during member initialisation, before the constructor body sets the folders, so the
    // tests rely on the service finding its path later than its construction.
    services::Analytics& analytics = stage.Get<services::Analytics>();
};

TEST_F(AnalyticsFile, EventsAreAppendedAsOneJsonObjectALineInTheDataFolder) {
    analytics.Record("game_started", {{"game_id", std::string("g-1")}, {"campaign_id", std::int64_t{2}}});
    // A quarter is exact in binary, so the float tick and the double in the file compare without
    // rounding.
    stage.Tick(0.25f);
    // The byte 0xff is not valid UTF-8, which the JSON library refuses to dump by default; two
    // parsed lines show that the event was still written.
    analytics.Record("game_ended",
                     {{"game_time", 0.25}, {"game_won", true}, {"name", std::string("bad \xff text")}});
    EXPECT_EQ(analytics.File(), home / "data" / "analytics" / "events.jsonl");
    const auto lines = Lines(analytics.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "game_started");
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"game_id":"g-1","campaign_id":2})");  // in the order given
    EXPECT_EQ(lines[1]["parameters"]["game_won"], true);
    EXPECT_DOUBLE_EQ(lines[1]["game_time"].get<double>(), 0.25);  // the stage's game time
    // Ten characters of date, the T, eight of time and the Z make 20.
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 20u);   // 2026-12-29T17:40:02Z
    EXPECT_EQ(analytics.RecordedCount(), 2u);
}

TEST_F(AnalyticsFile, TheFileIsRotatedSoTheFolderStaysBounded) {
    // A hundred lines, each with a 20-character time, come to more than 5000 bytes, so the two
    // files must drop old events.
    analytics.SetMaximumFileBytes(1000);
    for (int i = 0; i < 100; ++i)
        analytics.Record("tick", {{"n", std::int64_t{i}}});
    const std::filesystem::path folder = home / "data" / "analytics";
    EXPECT_LE(std::filesystem::file_size(folder / "events.jsonl"), 1000u);
    EXPECT_LE(std::filesystem::file_size(folder / "events.1.jsonl"), 1000u);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
    // The newest events are kept, in order, across the two files.
    std::vector<nlohmann::ordered_json> all = Lines(folder / "events.1.jsonl");
    for (auto& line : Lines(folder / "events.jsonl"))
        all.push_back(line);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back()["parameters"]["n"], 99);
    // Starts from whichever number survived; a step of exactly one also proves that nothing was
    // lost where one file ends and the next begins.
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_EQ(all[i]["parameters"]["n"].get<int>(), all[i - 1]["parameters"]["n"].get<int>() + 1);
}

TEST_F(AnalyticsFile, AnUnwritableFolderIsOneWarningAndNeverAnError) {
    std::vector<std::string> warnings;
    stage.Log().AddSink([&warnings](const base::LogRecord& record) {
        if (record.level == base::LogLevel::Warning)
            warnings.push_back(record.message);
    });
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // first event.
    std::ofstream(home / "data") << "a file where the folder should be";
    analytics.Record("game_started");
    analytics.Record("game_ended");
    EXPECT_EQ(analytics.RecordedCount(), 0u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("game_started"), std::string::npos);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST_F(AnalyticsFile, ADependencyCheckIsAnsweredInALaterFrameAndNamesWhatStandsInTheWay) {
    std::vector<services::AnalyticsDependencies> answers;
    analytics.CheckDependencies(
        [&answers](const services::AnalyticsDependencies& a) { answers.push_back(a); });
    EXPECT_TRUE(answers.empty());  // never at once
    stage.Tick(1.0f / 60);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].available);
    EXPECT_EQ(answers[0].status, "Available");

    stage.Tick(1.0f / 60);
    // A folder may stand here by now, and a file cannot be opened under a folder's name.
    std::filesystem::remove_all(home / "data");
    std::ofstream(home / "data") << "a file where the folder should be";
    analytics.CheckDependencies(
        [&answers](const services::AnalyticsDependencies& a) { answers.push_back(a); });
    EXPECT_EQ(answers.size(), 1u);
    stage.Tick(1.0f / 60);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].available);
    EXPECT_NE(answers[1].status.find("cannot make"), std::string::npos) << answers[1].status;
}

TEST_F(AnalyticsFile, AnEventsServiceIsNamedOnItsLineWhenGiven) {
    analytics.Record("level_end", {}, "beacon");
    analytics.Record("InfoLog");
    const auto lines = Lines(analytics.File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "beacon");
    // Without a service the key is left out, not written empty.
    EXPECT_FALSE(lines[1].contains("service"));
}

}  // namespace
