/*
 * Checks how fed events become the state that components read during a frame. Tests feed mouse,
 * key, touch and ray events, read the state, and tick the stage to move on to the next frame. A
 * press and a release of the same button or finger fed within one frame are not merged: the
 * release waits for a later frame, so a reader sees both. Mouse, touch and ray share one pointer,
 * which stays with the source that pressed it until that source lets go.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "stage/input/input.h"

namespace stage {
namespace {

constexpr float kFrame = 1.0f / 60;

/// A stage whose frames record what a component would read of one mouse button.
struct InputTest : ::testing::Test {
    Stage stage;
    Input& input = stage.Get<Input>();

    // Packs the three queries into one string: "PH-" in the frame of the press, "-H-" while it
    // stays down, "--R" in the frame of the release and "---" at rest.
    std::string Button(int button) const {
        std::string s;
        s += input.GetMouseButtonDown(button) ? "P" : "-";
        s += input.GetMouseButton(button) ? "H" : "-";
        s += input.GetMouseButtonUp(button) ? "R" : "-";
        return s;
    }
    // The same three letters for the shared pointer, so that a button and the pointer can be
    // compared side by side.
    std::string PointerState() const {
        const Pointer& p = input.GetPointer();
        return std::string(p.Pressed() ? "P" : "-") + (p.Held() ? "H" : "-") + (p.Released() ? "R" : "-");
    }
    /// Runs a frame and returns what a reader in the middle of it saw.
    template <class F>
    auto Frame(F read) {
        // The read has to come before the tick: fed events show at once, and the tick ends the
        // frame, which clears the one-frame flags and lets waiting events through.
        auto seen = read();
        stage.Tick(kFrame);
        return seen;
    }
};

TEST_F(InputTest, EachHandKeepsItsTriggerAndOnlyTheRightHandMovesThePointer) {
    // A controller is not valid until a first event for its hand has been fed.
    EXPECT_FALSE(input.GetXRController(XRNode::RightHand).valid);
    // With no hand given, the event counts for the right one, as the trigger check below shows.
    input.Feed(RayEvent{{0, 1, 0}, {0, 0, 1}, false, 0.15f});
    // A trigger of -1 means no analogue reading, so the value follows from the pressed flag, here
    // 1.
    input.Feed(RayEvent{{5, 1, 0}, {1, 0, 0}, true, -1, XRNode::LeftHand});
    // Both references are kept across later feeds and show the new state, as the second check of
    // right.trigger relies on.
    const XRController& right = input.GetXRController(XRNode::RightHand);
    const XRController& left = input.GetXRController(XRNode::LeftHand);
    EXPECT_TRUE(right.valid && left.valid);
    EXPECT_FLOAT_EQ(right.trigger, 0.15f);
    EXPECT_FLOAT_EQ(left.trigger, 1);  // a plain pull is all the way
    EXPECT_EQ(input.GetPointer().RayOrigin(), (std::array<float, 3>{0, 1, 0}));
    EXPECT_EQ(PointerState(), "---");  // the left hand's pull presses nothing
    // The reading of 3 is out of range and is cut to 1.
    input.Feed(RayEvent{{0, 1, 0}, {0, 0, 1}, true, 3});
    EXPECT_FLOAT_EQ(right.trigger, 1);
    EXPECT_EQ(PointerState(), "PH-");
    EXPECT_EQ(XRNodeName(XRNode::RightHand), "RightHand");
    EXPECT_EQ(XRNodeFromName("LeftHand"), XRNode::LeftHand);
    // An unknown name gives an empty result rather than an exception.
    EXPECT_FALSE(XRNodeFromName("Head"));
}

TEST_F(InputTest, AClickShorterThanAFrameReadsPressedThenReleased) {
    input.Feed(MouseButtonEvent{0, true, {10, 20}});
    input.Feed(MouseButtonEvent{0, false, {10, 20}});
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i)
        seen.push_back(Frame([&] { return Button(0) + "/" + PointerState(); }));
    // The first frame holds the press, the second the release that waited, and the third is at
    // rest.
    EXPECT_EQ(seen, (std::vector<std::string>{"PH-/PH-", "--R/--R", "---/---"}));
}

TEST_F(InputTest, AReleaseThatWaitedKeepsThePositionOfLaterMoves) {
    input.Feed(MouseButtonEvent{0, true, {10, 20}});
    input.Feed(MouseButtonEvent{0, false, {10, 20}});
    input.Feed(MouseMoveEvent{{50, 60}});
    // This tick delivers the release that was held back. It carries the old position {10, 20},
    // which must not overwrite the later move to {50, 60}.
    stage.Tick(kFrame);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), (std::array<float, 2>{50, 60}));
    EXPECT_EQ(input.GetPointer().Position(), (std::array<float, 2>{50, 60}));
}

TEST_F(InputTest, DoubleClickWithinOneFrameSpreadsOverFourFrames) {
    // Four changes of one button are queued and one is let out per frame, so frames one to four
    // alternate and the fifth is at rest.
    for (bool down : {true, false, true, false})
        input.Feed(MouseButtonEvent{1, down, {0, 0}});
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i)
        seen.push_back(Frame([&] { return Button(1); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"PH-", "--R", "PH-", "--R", "---"}));
}

TEST_F(InputTest, HeldButtonsAndKeysLastUntilReleased) {
    input.Feed(MouseButtonEvent{2, true, {0, 0}});
    input.Feed(KeyEvent{Key::Space, true});
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        // The release is fed before the third read. With no press of that frame in front of it, it
        // shows in that same frame.
        if (i == 2) {
            input.Feed(MouseButtonEvent{2, false, {0, 0}});
            input.Feed(KeyEvent{Key::Space, false});
        }
        seen.push_back(Frame([&] {
            return Button(2) + (input.GetKeyDown(Key::Space) ? "P" : "-") +
                   (input.GetKey(Key::Space) ? "H" : "-") + (input.GetKeyUp(Key::Space) ? "R" : "-");
        }));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"PH-PH-", "-H--H-", "--R--R"}));
    EXPECT_EQ(Button(0), "---");  // the middle button is not the pointer
    // Asking for a button that no event has named reads as not held and does not throw.
    EXPECT_FALSE(input.GetMouseButton(7));
}

TEST_F(InputTest, AxesCountThisFramesMovementAndWheelOnly) {
    // This move just sets a starting position. The tick after it drops the distance it made, so
    // the sums below begin at {100, 100}.
    input.Feed(MouseMoveEvent{{100, 100}});
    stage.Tick(kFrame);
    input.Feed(MouseMoveEvent{{110, 95}});
    input.Feed(MouseMoveEvent{{130, 90}});
    input.Feed(MouseWheelEvent{2});
    // The two moves add up: x goes from 100 to 130, and 30 pixels at 0.1 each give 3. Likewise y
    // falls by 10, giving -1, and 2 wheel steps give 0.2.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(input.MousePosition(), (std::array<float, 2>{130, 90}));
    stage.Tick(kFrame);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0);
    // An axis name that is not known throws, so a misspelt one does not pass for an axis at rest.
    EXPECT_THROW(input.GetAxis("Horizontal"), std::invalid_argument);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesWithDeltas) {
    input.Feed(TouchEvent{7, TouchPhase::Began, {50, 50}});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    stage.Tick(kFrame);
    // A finger with no event in the new frame turns from Began to Stationary by itself.
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    input.Feed(TouchEvent{7, TouchPhase::Moved, {54, 47}});
    input.Feed(TouchEvent{9, TouchPhase::Began, {200, 10}});
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    // The change since the last frame: 54 - 50 = 4 and 47 - 50 = -3. The next tick sets it back to
    // zero.
    EXPECT_EQ(input.Touches()[0].delta, (std::array<float, 2>{4, -3}));
    EXPECT_EQ(input.Touches()[1].finger, 9);
    stage.Tick(kFrame);
    EXPECT_EQ(input.Touches()[0].delta, (std::array<float, 2>{0, 0}));
    input.Feed(TouchEvent{7, TouchPhase::Ended, {54, 47}});
    input.Feed(TouchEvent{9, TouchPhase::Canceled, {200, 10}});
    // Ended and canceled touches stay readable for the rest of their frame and are removed by the
    // tick, after which FindTouch gives null.
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Canceled);
    stage.Tick(kFrame);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.FindTouch(7), nullptr);
}

TEST_F(InputTest, ATapShorterThanAFrameReadsBeganThenEnded) {
    input.Feed(TouchEvent{3, TouchPhase::Began, {5, 5}});
    input.Feed(TouchEvent{3, TouchPhase::Ended, {6, 5}});
    // This new touch has to wait behind the release of the earlier one, though both use finger 3.
    input.Feed(TouchEvent{3, TouchPhase::Began, {40, 40}});  // the same finger again
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(Frame([&] {
            const Touch* t = input.FindTouch(3);
            return t ? std::to_string(static_cast<int>(t->phase)) + "@" + std::to_string(int(t->position[0]))
                     : "none";
        }));
    // Each entry is the phase number and x: Began at 5, Ended at 6, Began again at 40, then
    // Stationary at 40.
    EXPECT_EQ(seen, (std::vector<std::string>{"0@5", "3@6", "0@40", "2@40"}));
}

TEST_F(InputTest, ThePointerFollowsTheFirstFingerOnly) {
    input.Feed(TouchEvent{1, TouchPhase::Began, {10, 10}});
    input.Feed(TouchEvent{2, TouchPhase::Began, {90, 90}});
    const Pointer& pointer = input.GetPointer();
    EXPECT_EQ(pointer.Source(), PointerSource::Touch);
    EXPECT_TRUE(pointer.Pressed());
    EXPECT_EQ(pointer.Position(), (std::array<float, 2>{10, 10}));
    stage.Tick(kFrame);
    // The second finger's move is fed as well, but the pointer takes its position from finger 1,
    // which pressed it.
    input.Feed(TouchEvent{2, TouchPhase::Moved, {80, 80}});
    input.Feed(TouchEvent{1, TouchPhase::Moved, {12, 14}});
    EXPECT_EQ(pointer.Position(), (std::array<float, 2>{12, 14}));
    // Lifting the second finger leaves the pointer held.
    input.Feed(TouchEvent{2, TouchPhase::Ended, {80, 80}});
    EXPECT_TRUE(pointer.Held());
    stage.Tick(kFrame);
    input.Feed(TouchEvent{1, TouchPhase::Ended, {12, 14}});
    EXPECT_TRUE(pointer.Released());
    EXPECT_FALSE(input.GetMouseButtonUp(0));  // a finger is not the mouse
}

TEST_F(InputTest, OnlyTheSourceThatPressedThePointerReleasesIt) {
    input.Feed(RayEvent{{0, 1, 0}, {0, 0, 1}, true});
    const Pointer& pointer = input.GetPointer();
    EXPECT_EQ(pointer.Source(), PointerSource::Ray);
    EXPECT_TRUE(pointer.Pressed());
    EXPECT_EQ(pointer.RayOrigin(), (std::array<float, 3>{0, 1, 0}));
    stage.Tick(kFrame);
    input.Feed(MouseButtonEvent{0, true, {5, 5}});
    input.Feed(MouseButtonEvent{0, false, {5, 5}});
    // The mouse release waited for this tick, so by now the whole click has gone by while the ray
    // was still holding the pointer.
    stage.Tick(kFrame);
    EXPECT_TRUE(pointer.Held());
    EXPECT_FALSE(pointer.Released());
    input.Feed(RayEvent{{0, 1, 0}, {0, 0, 1}, false});
    EXPECT_TRUE(pointer.Released());
}

TEST_F(InputTest, TheReleaseGoesToWhatWasPressed) {
    struct Widget : base::Trackable {};
    Widget button;
    // Stands in for a user interface: positions with x below 100 count as over a widget, so 50 is
    // on it and 400 is off it.
    input.SetWidgetTest([](const Pointer& p) { return p.Position()[0] < 100; });
    input.Feed(MouseButtonEvent{0, true, {50, 50}});
    EXPECT_TRUE(input.PointerIsOverWidget());
    ASSERT_TRUE(input.GetPointer().Pressed());
    // The target is noted in the frame of the press. It stays through the drag and the frame of
    // the release, even though the pointer has left the widget, and is gone a tick later.
    input.GetPointer().SetPressedTarget(base::Ref<base::Trackable>(&button));
    stage.Tick(kFrame);
    input.Feed(MouseMoveEvent{{400, 50}});
    input.Feed(MouseButtonEvent{0, false, {400, 50}});
    EXPECT_FALSE(input.PointerIsOverWidget());
    EXPECT_TRUE(input.GetPointer().Released());
    EXPECT_EQ(input.GetPointer().PressedTarget().Get(), &button);
    stage.Tick(kFrame);
    EXPECT_FALSE(input.GetPointer().PressedTarget());
}

}  // namespace
}  // namespace stage
