/*
 * Runs the built game as a child process and judges it from outside, by exit status and printed
 * text. The fixture writes a minimal scene into a temporary folder and prepares the flags that
 * point the game there; the tests add their own flags to these or, for bad flags, leave them out.
 * By default the child has no display variables, which the test of the missing display depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_program.h"
#include "support/temp_folder.h"
#include "support/virtual_screen.h"

namespace {

using testing_support::kChildOptions;
using testing_support::Outcome;

/// Runs the game with `arguments` after the environment settings in `environment`.
Outcome RunGame(const std::string& arguments,
                const std::string& environment = "env -u DISPLAY -u WAYLAND_DISPLAY") {
    return testing_support::RunChild(KESTRANE_PROGRAM, arguments, environment);
}

/// A content folder with one scene that draws nothing.
struct Game : ::testing::Test {
    testing_support::TempFolder folder;
    std::string common;
    void SetUp() override {
        std::filesystem::create_directories(folder / "content" / "scenes");
        std::ofstream(folder / "content" / "scenes" / "probe.json")
            << R"({"objects": [{"name": "Ears", "components": [{"type": "AudioListener"}]}]})";
        // Content and user data both lie in the test's own folder, so runs do not share files.
        common =
            "--mute --content " + (folder / "content").string() + " --user-dir " + (folder / "user").string();
    }
};

TEST_F(Game, BadFlagsAreErrorsThatNameThem) {
    struct Case {
        const char* arguments;
        const char* named;
    };
    // The last two cases need a shell to read the arguments: '' becomes an empty name, and printf
    // turns \t into a real tab, which is not printable.
    for (const Case& c :
         {Case{"--bogus", "--bogus"}, Case{"--size 12x", "--size"}, Case{"--size 0x600", "--size"},
          Case{"--seed abc", "--seed"}, Case{"--frames 0", "--frames"},
          Case{"--content /no/such/folder", "--content"},
          Case{"--name ''", "--name: A name cannot be empty."},
          Case{"--name \"$(printf 'Ann\\tB')\"", "--name: A name can hold only printable characters."}}) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunGame(c.arguments);
        EXPECT_NE(outcome.status, 0);
        EXPECT_NE(outcome.output.find(c.named), std::string::npos) << outcome.output;
    }
    const Outcome help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--user-dir"), std::string::npos);
    const Outcome version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 finds the text at the very start or not at all, so this tests a
    // prefix.
    EXPECT_EQ(version.output.rfind("kestrane ", 0), 0u) << version.output;
}

TEST_F(Game, WithNoDisplayItSaysSoInOneLine) {
    const Outcome outcome = RunGame(common + " --scene probe");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "kestrane: cannot open a window: no display (DISPLAY is not set)\n");
}

TEST_F(Game, WithoutOpenGl33ItSaysSoInOneLine) {
    // Mesa's software renderer can be told to offer an older version only.
    const Outcome outcome =
        RunGame(common + " --offscreen --scene probe --frames 2", "env MESA_GL_VERSION_OVERRIDE=3.1");
    EXPECT_EQ(outcome.status, 1);
    // The detail after the bracket is left open, so the start is compared and the newlines are
    // counted instead of matching the whole text.
    EXPECT_EQ(outcome.output.rfind("kestrane: cannot open a window: no OpenGL 3.3 core context (", 0), 0u)
        << outcome.output;
    EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << outcome.output;
}

TEST_F(Game, RunsOffscreenAndNamesAMissingScene) {
    // The frame limit lets the run end by itself.
    const Outcome ran = RunGame(common + " --offscreen --scene probe --frames 3");
    EXPECT_EQ(ran.status, 0) << ran.output;
    const Outcome missing = RunGame(common + " --offscreen --scene nowhere --frames 3");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("no scene 'nowhere'"), std::string::npos) << missing.output;
}

TEST_F(Game, ItsWindowsCloseButtonEndsItCleanly) {
    if (!testing_support::VirtualScreen::Installed("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed: the real window is not tested";
    // The click is worked out from the window's corner: with --size 320x240 and the corner at
    // 100,50 it lands on 410,40, which is 10 pixels inside the right edge and 10 above the window.
    testing_support::VirtualScreen screen(true);
    // Start the game, wait for its window, click the close button at the right end of the
    // title bar above it, and give the game's exit status.
    const std::string script =
        std::string("timeout 60 sh -c '") + kChildOptions + KESTRANE_PROGRAM + " " + common +
        " --scene probe --size 320x240 & game=$!; "
        // A window found while the game is still setting up its
        // context may be replaced by another: look again then.
        "for try in 1 2 3 4 5; do "
        "w=$(xdotool search --sync --onlyvisible --name Kestrane | tail -n 1); "
        "at=$(xdotool mousemove --window $w 0 0 getmouselocation --shell 2>/dev/null) && break; "
        "done; eval $at; "
        "xdotool mousemove $((X + 310)) $((Y - 10)) click 1; "
        "wait $game; echo status=$?'";
    int status = 0;
    const std::string output = screen.Run(script + " 2>&1", &status);
    // The script ends with echo, so its own status is 0 even when the game fails; a run cut off by
    // timeout gives 124. The game's status has to be read from the printed text.
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("status=0"), std::string::npos) << output;
}

}  // namespace
