/*
 * Runs the drive program as a child process on small scripts and judges it by exit status and
 * captured output. The fixture lays out a temporary folder with one scene, and its `common` flags
 * point content, user data and shots into that folder. Each test writes its scripts through
 * `Script` and passes the returned path on the command line. The same path is then the expected
 * start of a script error, as in "path:3: message".
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/child_program.h"
#include "support/temp_folder.h"

namespace {

using testing_support::Outcome;

Outcome RunDrive(const std::string& arguments) {
    return testing_support::RunChild(KESTRANE_DRIVE_PROGRAM, arguments);
}

/// A content folder with one screen: a disabled button over a camera's view.
struct DriveProgram : ::testing::Test {
    testing_support::TempFolder folder;
    std::string common;
    void SetUp() override {
        std::filesystem::create_directories(folder / "content" / "scenes");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file. The child process therefore finds the whole scene on disk.
        std::ofstream(folder / "content" / "scenes" / "probe.json") << R"({"objects": [
            {"name": "Eye", "components": [{"type": "Camera"}]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
              {"name": "Stop", "components": [{"type": "RectTransform", "fields": {"size": [200, 60]}},
                {"type": "Image"}, {"type": "Button", "fields": {"interactable": false}}],
               "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Stop"}}]}]}]}]})";
        common = "--content " + (folder / "content").string() + " --user-dir " + (folder / "user").string() +
                 " --shots " + (folder / "shots").string();
    }
    // Writes a script into the temporary folder and returns its full path. Two scripts of one test
    // need different names, or the second overwrites the first.
    std::string Script(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }
};

TEST_F(DriveProgram, RunsAScriptAndNamesTheLineThatFails) {
    const Outcome ran = RunDrive(Script("fine.drive", "start probe\nexpect disabled \"Stop\"\nshot stop\n") +
                                 " " + common + " --size 320x200");
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_TRUE(std::filesystem::exists(folder / "shots" / "stop.png"));

    const std::string refused =
        Script("refused.drive", "start probe\n\nclick \"Stop\"\nexpect text \"Stop\"\n");
    const Outcome failed = RunDrive(refused + " " + common);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.output, refused + ":3: \"Stop\" is disabled\n");

    const std::string wrong = Script("wrong.drive", "start probe\nklick \"Stop\"\n");
    const Outcome unknown = RunDrive(wrong + " " + common);
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.output, wrong + ":2: unknown step 'klick'\n");
}

TEST_F(DriveProgram, BadFlagsAreErrorsThatNameThem) {
    const std::string script = Script("empty.drive", "start probe\n");
    struct Case {
        std::string arguments;
        const char* named;
    };
    // No case passes `common`, so each command line stands alone. The last one is empty and has to
    // be answered with the name of the missing argument.
    for (const Case& c :
         {Case{script + " --bogus", "--bogus"}, Case{script + " --size 12x", "--size"},
          Case{script + " --seed abc", "--seed"}, Case{"/no/such/script.drive", "script.drive"},
          Case{script + " --content /no/such/folder", "--content"}, Case{"", "SCRIPT"}}) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunDrive(c.arguments);
        EXPECT_NE(outcome.status, 0);
        EXPECT_NE(outcome.output.find(c.named), std::string::npos) << outcome.output;
    }
    // The flags are good here and the script itself fails, so the status has to be exactly 1, not
    // just different from 0.
    const Outcome missingScene = RunDrive(Script("nowhere.drive", "start nowhere\n") + " " + common);
    EXPECT_EQ(missingScene.status, 1);
    EXPECT_NE(missingScene.output.find("no scene 'nowhere'"), std::string::npos) << missingScene.output;
    const Outcome help = RunDrive("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("expect value @NAME VALUE"), std::string::npos) << "the script language";
    const Outcome version = RunDrive("--version");
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(version.output.rfind("kestrane-drive ", 0), 0u) << version.output;
}

TEST_F(DriveProgram, PlaysAPersonsTurnWithThePointerAndPacksTheKit) {
    // The fixture's content folder is left out on purpose of these runs: it holds just the probe
    // scene, while the scripts ask for arena_forest.
    const std::string user = " --user-dir " + (folder / "user").string();
    const Outcome played = RunDrive(Script("turn.drive",
                                           "battle arena_forest LastManStanding Human,AI kit flare\n"
                                           "wait game start\nexpect enabled @\"Exit Button\"\n"
                                           "play turns 1 120\nwait turn 120\n") +
                                    user);
    EXPECT_EQ(played.status, 0) << played.output;
    EXPECT_NE(played.output.find("played 1 turns ("), std::string::npos) << played.output;

    // The script above already packs "flare" without complaint, so the refusal here has to pick
    // out the second name of the list.
    const std::string unknown =
        Script("kit.drive", "battle arena_forest CaptureTheBase Human,AI kit flare,no_such_powerup\n");
    const Outcome refused = RunDrive(unknown + user);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("no powerup 'no_such_powerup' for the kit"), std::string::npos)
        << refused.output;
}

}  // namespace
