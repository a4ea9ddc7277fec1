/*
 * Opens displays in three settings: offscreen with no screen, a window with no screen, and a real
 * window on a virtual X screen. In the last, xdotool acts as the user, and the click, text and
 * close request travel through the window system into Stage, where probe components read them
 * during Update. The probes keep their findings in static members, which outlive the stage's
 * components. That test needs Xvfb, xdotool and openbox, and is skipped when Xvfb is not
 * installed.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <string>

#include "stage/input/input.h"
#include "stage/window/display.h"
#include "stage/world/object.h"
#include "stage/world/schema.h"
#include "support/virtual_screen.h"

namespace stage {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(Display, OpensAnOffscreenContextWithNoDisplayAtAll) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // The variables stay unset for the rest of the process, so the test that needs a screen sets
    // DISPLAY itself.
    Stage stage;
    Display& display = stage.Get<Display>();
    DisplayOptions options;
    options.kind = DisplayOptions::Kind::Offscreen;
    options.size = {320, 200};
    display.Open(options);
    EXPECT_TRUE(display.IsOffscreen());
    EXPECT_EQ(display.Driver(), "offscreen");
    EXPECT_TRUE(display.GetSurface().MakeCurrent());
    EXPECT_EQ(display.GetSurface().DrawableSize(), (std::array<int, 2>{320, 200}));
    display.GetSurface().Present();
    stage.Tick(kFrame);
    display.Close();
    // After Close the surface can still be asked, but it has no context to make current and its
    // size is zero.
    EXPECT_FALSE(display.GetSurface().MakeCurrent());
    EXPECT_EQ(display.GetSurface().DrawableSize(), (std::array<int, 2>{0, 0}));
}

TEST(Display, AWindowWithNoDisplayIsOneClearError) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    Stage stage;
    try {
        // The default options ask for a window. A plain try block is used instead of EXPECT_THROW
        // because the exact message is checked.
        stage.Get<Display>().Open({});
        ADD_FAILURE() << "opened";
    } catch (const DisplayError& e) {
        EXPECT_STREQ(e.what(), "cannot open a window: no display (DISPLAY is not set)");
    }
    // A failed Open must leave the display closed, not half open.
    EXPECT_FALSE(stage.Get<Display>().IsOpen());
}

/// Notes that the stage quit in order.
class QuitProbe : public Component {
public:
    static void Describe(Schema<QuitProbe>&) {}
    void OnApplicationQuit() override { quit = true; }
    void OnDestroy() override { destroyed = true; }
    static inline bool quit = false;  // the probe is gone when the test looks
    static inline bool destroyed = false;
};
// The initialiser runs the registration at program start, before a test can need the component;
// the value itself is not used.
const bool registered = RegisterComponent<QuitProbe>("QuitProbe");

/// What an updating component read of mouse button 0.
class ClickProbe : public Component {
public:
    static void Describe(Schema<ClickProbe>&) {}
    void Update() override {
        Input& input = GetStage().Get<Input>();
        if (input.GetMouseButtonDown(0)) {
            pressed = true;
            where = input.MousePosition();
        }
        // Stays true once set, and counts a release only after a press. As `pressed` is set just
        // above, a press and release that arrive in the same frame count too.
        released = released || (pressed && input.GetMouseButtonUp(0));
    }
    static inline bool pressed = false;
    static inline bool released = false;
    static inline std::array<float, 2> where{};
};

/// The text an updating component read, frame after frame.
class TypeProbe : public Component {
public:
    static void Describe(Schema<TypeProbe>&) {}
    // Appending frame by frame works only if TypedText gives just the text of the current frame;
    // otherwise letters would repeat and the comparison would fail.
    void Update() override { typed += GetStage().Get<Input>().TypedText(); }
    static inline std::string typed;
};
const bool registeredType = RegisterComponent<TypeProbe>("TypeProbe");
const bool registeredClick = RegisterComponent<ClickProbe>("ClickProbe");

/// Ticks until `done` or until some seconds of real time pass: the screen and its window
/// manager are other processes.
template <class F>
bool TickUntil(Stage& stage, F done) {
    // The limit is in real time, not in ticks, because a tick may take hardly any time while the
    // other processes are still busy. A condition that already holds costs no tick.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        stage.Tick(kFrame);
    }
    return true;
}

TEST(DisplayOnXvfb, AClickReachesTheInputAndTheCloseButtonQuits) {
    if (!testing_support::VirtualScreen::Installed("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed: the real window is not tested";
    // Without Xvfb the test is skipped, but with it a missing tool is a failure, so a
    // half-installed machine does not pass unnoticed.
    ASSERT_TRUE(testing_support::VirtualScreen::Installed("xdotool")) << "xdotool is needed with Xvfb";
    ASSERT_TRUE(testing_support::VirtualScreen::Installed("openbox")) << "openbox is needed with Xvfb";
    // Declared before the stage, so it is destroyed after it and the window closes while the
    // screen is still there.
    testing_support::VirtualScreen screen(true);
    ::setenv("DISPLAY", screen.Display().c_str(), 1);

    Stage stage;
    Object& probe = stage.CreateObject("Probe");
    probe.AddComponent<QuitProbe>();
    probe.AddComponent<ClickProbe>();
    probe.AddComponent<TypeProbe>();
    Display& display = stage.Get<Display>();
    DisplayOptions options;
    options.size = {400, 300};
    // The process id makes the title unique, so the search below cannot find the window of another
    // run.
    options.title = "Kestrane test " + std::to_string(::getpid());
    display.Open(options);
    EXPECT_EQ(display.Driver(), "x11");
    EXPECT_EQ(display.DrawableSize(), (std::array<int, 2>{400, 300}));

    // `--sync` waits until a visible window with this title exists, and `timeout 20` ends that
    // wait after 20 s, leaving the output empty.
    const std::string window = screen.Run("timeout 20 xdotool search --sync --onlyvisible --name '" +
                                          options.title + "' | head -n 1");
    ASSERT_FALSE(window.empty());
    const std::string id = window.substr(0, window.find('\n'));
    int status = 0;
    // The position is relative to the window and counted from its top left corner, so it does not
    // matter where the window manager put it.
    screen.Run("xdotool mousemove --window " + id + " 100 50 click 1", &status);
    ASSERT_EQ(status, 0);

    ASSERT_TRUE(TickUntil(stage, [] { return ClickProbe::released; })) << "the click never arrived";
    EXPECT_TRUE(ClickProbe::pressed);
    // 50 points below the top of a 300-pixel drawable, y up.
    EXPECT_EQ(ClickProbe::where, (std::array<float, 2>{100, 249}));
    EXPECT_EQ(stage.Get<Input>().GetPointer().Source(), PointerSource::Mouse);

    // Keys come as text in the characters the layout gives them, shifted ones too.
    screen.Run("xdotool type --window " + id + " 'Kay 7!'", &status);
    ASSERT_EQ(status, 0);
    // "Kay 7!" has six characters. They may arrive over several frames, so the test waits for the
    // length first and then compares the text.
    ASSERT_TRUE(TickUntil(stage, [] { return TypeProbe::typed.size() >= 6; })) << TypeProbe::typed;
    EXPECT_EQ(TypeProbe::typed, "Kay 7!");

    // The close button sits at the right end of the title bar above the window; the
    // pointer put at the window's corner says where that is on the screen.
    std::string corner = screen.Run("xdotool mousemove --window " + id + " 0 0 getmouselocation --shell");
    // Reads one number from lines such as "X=200"; stoi stops at the line break, so the lines
    // after it do no harm.
    auto value = [&](const std::string& key) {
        const auto at = corner.find(key + "=");
        return std::stoi(corner.substr(at + key.size() + 1));
    };
    // With the corner at 200, 120 this aims at 590, 110: 10 pixels in from the right edge and 10
    // above the window's content, inside the title bar.
    const int x = value("X") + 400 - 10;
    const int y = value("Y") - 10;
    screen.Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1", &status);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(TickUntil(stage, [&] { return stage.QuitRequested(); }))
        << "closing the window did not ask to quit";
    // The close button only raises a request to quit. The test then quits the stage itself, and
    // the probe must have been told of the quit and destroyed.
    stage.Quit();
    EXPECT_TRUE(QuitProbe::quit);
    EXPECT_TRUE(QuitProbe::destroyed);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace stage
