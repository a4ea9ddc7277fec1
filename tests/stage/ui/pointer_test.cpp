// Hit tests through canvas groups, masks and sorting, and the routing of presses,
// releases, clicks and drags.

#include "stage/ui/button.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"
#include "ui_fixture.h"

#include <cmath>
#include <map>

#include "stage/ui/canvas.h"
#include "stage/ui/theme.h"

namespace ui_test {
namespace {

using stage::Vec2;

/// A 100x100 button at (x, y) bottom left, with an image to hit.
std::string ButtonAt(const std::string& name, float x, float y, const std::string& extra = "") {
    // `extra` is pasted in right after the button's type, so it must start with a comma, as in `,
    // "fields": {...}`. Left empty, it gives a button with default settings.
    return Box(name,
               R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [)" +
                   std::to_string(x) + ", " + std::to_string(y) + R"(], "size": [100, 100])",
               R"({"type": "Image"}, {"type": "Button")" + extra + "}");
}

class PointerTest : public UiTest {
protected:
    // Clicks by widget path. Reading a path that was never clicked gives 0, so a test can expect
    // zero without setting it first.
    std::map<std::string, int> clicks;
    // The handler outlives this call, so it holds its own copy of the path.
    void Count(const std::string& path) {
        Get<stage::ui::Button>(path).Clicked.Add([this, path](stage::ui::Button&) { ++clicks[path]; });
    }
    // Gives an empty string where nothing is hit, so that a miss compares like any other result.
    std::string HitName(Vec2 at) {
        auto hit = ui.HitScreen(at);
        return hit ? hit->graphic->Owner().Name() : "";
    }
};

TEST_F(PointerTest, TheTopmostGraphicTakesThePointerThroughGroupsMasksAndSorting) {
    // "Ghost" and "Wide" both lie over "Under" at x 0 to 100 and come later in the tree. "Wide"
    // ends up there because its offset of -300 undoes the window's 300. "Popup" and "Backdrop"
    // share one place on canvases sorted 5 and -5.
    Screen(
        CanvasObject(
            ButtonAt("Under", 0, 0) + "," + ButtonAt("Over", 50, 0) + "," +
            Box("Ghosts", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])",
                R"({"type": "CanvasGroup", "fields": {"blocksRaycasts": false}})", ButtonAt("Ghost", 0, 0)) +
            "," +
            Box("Window",
                R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [300, 0], "size": [100, 100])",
                R"({"type": "RectMask"})", ButtonAt("Wide", -300, 0, R"(, "fields": {})"))) +
        "," +
        R"({"name": "Top", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [)" +
        ButtonAt("Popup", 500, 0) + "]}" + "," +
        R"({"name": "Bottom", "components": [{"type": "Canvas", "fields": {"sortingOrder": -5}}], "children": [)" +
        ButtonAt("Backdrop", 500, 0) + "," + ButtonAt("Alone", 700, 0) + "]}");
    // This one point tests two rules: the group lets the pointer through "Ghost", and the mask
    // takes away "Wide", which lies outside its window.
    EXPECT_EQ(HitName({25, 50}), "Under");
    EXPECT_EQ(HitName({75, 50}), "Over") << "a later sibling draws and hits over an earlier one";
    EXPECT_EQ(HitName({550, 50}), "Popup") << "a higher sorting order is on top";
    // The lowest canvas still gets the pointer where nothing above it covers the point.
    EXPECT_EQ(HitName({750, 50}), "Alone");
    EXPECT_EQ(HitName({320, 50}), "") << "the mask cuts the wide button off outside the window";
    // "Over" spans x 50 to 150, and a point exactly on its right edge counts as outside.
    EXPECT_EQ(HitName({150, 50}), "");
    // The wide button is 100 wide from x 0, inside the window only where both overlap: nowhere.
    EXPECT_EQ(HitName({1000, 600}), "");

    // Widgets in a group that lets the pointer through are never hit; the ones under them are.
    Find("Canvas/Ghosts").GetComponent<stage::ui::CanvasGroup>()->blocksRaycasts = true;
    Frame();
    // "Ghost" comes after both buttons in the tree, so once its group blocks the pointer it wins
    // over "Under".
    EXPECT_EQ(HitName({25, 50}), "Ghost");
}

TEST_F(PointerTest, AClickRunsTheBindingAndAReleaseElsewhereCancelsIt) {
    Screen(CanvasObject(ButtonAt("A", 0, 0) + "," + ButtonAt("B", 200, 0)));
    Count("Canvas/A");
    Count("Canvas/B");
    auto& a = Get<stage::ui::Button>("Canvas/A");

    Click({50, 50});
    EXPECT_EQ(clicks["Canvas/A"], 1);

    // Pressed on A, released over B: A hears the release, nobody clicks.
    Down({50, 50});
    Frame();
    EXPECT_TRUE(a.IsPressed());
    // The UI and the button must agree on who holds the press, here and after the pointer has left
    // the button.
    EXPECT_EQ(ui.Pressed(), &a);
    Move({250, 50});
    Frame();
    EXPECT_TRUE(a.IsPressed()) << "a press stays with its widget while held";
    Up({250, 50});
    Frame();
    EXPECT_FALSE(a.IsPressed());
    EXPECT_EQ(clicks["Canvas/A"], 1);
    // A click needs press and release on the same widget, so "B" gets none from a press that began
    // on "A".
    EXPECT_EQ(clicks["Canvas/B"], 0);

    // Out and back in before the release is still a click.
    Down({50, 50});
    Frame();
    Move({250, 50});
    Frame();
    Move({60, 60});
    Frame();
    // The release is 10 pixels off the press point in each direction; what counts is that it is
    // over "A" again.
    Up({60, 60});
    Frame();
    EXPECT_EQ(clicks["Canvas/A"], 2);
}

TEST_F(PointerTest, AClickShorterThanAFrameStillClicks) {
    Screen(CanvasObject(ButtonAt("A", 0, 0)));
    Count("Canvas/A");
    // Both events are queued before any frame runs. They are taken one per frame, so a quick tap
    // isn't lost as a press and release that cancel out.
    Down({50, 50});
    Up({50, 50});
    Frame();
    EXPECT_EQ(clicks["Canvas/A"], 0) << "the press is read in this frame";
    Frame();
    EXPECT_EQ(clicks["Canvas/A"], 1) << "and the release in the next";
}

TEST_F(PointerTest, DisabledButtonsAndGroupsTakeNoPressButStillCoverTheWorld) {
    // Two ways to disable a button: by its own field, and by a group above it while its own field
    // keeps the default.
    Screen(CanvasObject(ButtonAt("Off", 0, 0, R"(, "fields": {"interactable": false})") + "," +
                        Box("Locked", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])",
                            R"({"type": "CanvasGroup", "fields": {"interactable": false}})",
                            ButtonAt("Inside", 200, 0))));
    Count("Canvas/Off");
    Count("Canvas/Locked/Inside");
    Click({50, 50});
    Click({250, 50});
    EXPECT_EQ(clicks["Canvas/Off"], 0);
    EXPECT_EQ(clicks["Canvas/Locked/Inside"], 0);
    EXPECT_EQ(Get<stage::ui::Button>("Canvas/Off").State(), stage::ui::SelectState::Disabled);
    // The state takes in the group, so the button reports Disabled although nothing on the button
    // itself says so.
    EXPECT_EQ(Get<stage::ui::Button>("Canvas/Locked/Inside").State(), stage::ui::SelectState::Disabled);

    // World input asks whether the pointer is over a widget.
    Move({50, 50});
    Frame();
    // A disabled button takes no press but still counts as covering the world behind it.
    EXPECT_TRUE(input.PointerIsOverWidget());
    Move({900, 600});
    Frame();
    EXPECT_FALSE(input.PointerIsOverWidget());
}

TEST_F(PointerTest, HoverAndPressedStatesTintTheTarget) {
    Screen(CanvasObject(ButtonAt("A", 0, 0)));
    auto& button = Get<stage::ui::Button>("Canvas/A");
    auto& image = Get<stage::ui::Image>("Canvas/A");
    const auto& theme = image.GetTheme();
    // Starts with the pointer away from the button, so that the hover state is seen to begin.
    Move({900, 600});
    Frame();
    EXPECT_EQ(button.State(), stage::ui::SelectState::Normal);
    Move({50, 50});
    // The tint is checked after 30 frames, not in the first one, which gives it time to reach the
    // theme's value.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(button.State(), stage::ui::SelectState::Hover);
    EXPECT_NEAR(image.Tint().r, theme.hoverTint.r, 1e-3f);
    Down({50, 50});
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(button.State(), stage::ui::SelectState::Pressed);
    EXPECT_NEAR(image.Tint().r, theme.pressedTint.r, 1e-3f);
    Up({50, 50});
    // Disabled before the queued release is read, so the button goes from held straight to
    // disabled and must still end on the disabled tint.
    button.SetInteractable(false);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_NEAR(image.Tint().a, theme.disabledTint.a, 1e-3f);
}

TEST_F(PointerTest, ADragFromAButtonIsADragNotAClick) {
    Screen(CanvasObject(ButtonAt("Deploy", 0, 0, R"(, "fields": {"dragEvents": true})")));
    Count("Canvas/Deploy");
    auto& button = Get<stage::ui::Button>("Canvas/Deploy");
    std::vector<std::string> seen;
    button.DragBegan.Add([&](stage::ui::Button&, const stage::ui::PointerEvent& e) {
        // The press point stays where the button went down, 50, while `point` is where the pointer
        // is now: 650 at the end.
        seen.push_back("begin " + std::to_string(static_cast<int>(e.pressPoint.x)));
    });
    button.DragEnded.Add([&](stage::ui::Button&, const stage::ui::PointerEvent& e) {
        seen.push_back("end " + std::to_string(static_cast<int>(e.point.x)));
    });
    int moves = 0;
    button.Dragged.Add([&](stage::ui::Button&, const stage::ui::PointerEvent&) { ++moves; });
    // The button spans 0 to 100, so the drag leaves it early; its events must keep coming until
    // the release far outside.
    Drag({50, 50}, {650, 400});
    EXPECT_THAT(seen, testing::ElementsAre("begin 50", "end 650"));
    EXPECT_GT(moves, 3);
    EXPECT_EQ(clicks["Canvas/Deploy"], 0);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(PointerTest, TheHeadsetRayPressesWidgetsOnACurvedCanvas) {
    // A canvas 2000 x 1000 units at 1000 units a metre, bent round a viewer 2 m in front
    // of it; it stands 2 m ahead of the origin, facing the viewer at the origin.
    Screen(R"({"name": "Wall", "position": [0, 0, 2], "components": [
        {"type": "Canvas", "fields": {"space": "curved", "unitsPerMetre": 1000, "curveRadius": 2}},
        {"type": "RectTransform", "fields": {"size": [2000, 1000]}}], "children": [)" +
           Box("Right",
               R"("anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "size": [300, 300])",
               R"({"type": "Image"}, {"type": "Button"})") +
           "]}");
    Count("Wall/Right");
    auto& canvas = Get<stage::ui::Canvas>("Wall");
    // The right edge is 1 m of arc from the middle: half a radian round the axis at the origin.
    const float angle = 0.5f;
    // Canvas points count from the middle, so x 1000 is the right edge. At radius 2 and half a
    // radian that is about 0.96 m to the side and 1.76 m ahead.
    const stage::Vec3 edge = canvas.CanvasToWorld({1000, 0});
    EXPECT_NEAR(edge.x, 2 * std::sin(angle), 1e-4f);
    EXPECT_NEAR(edge.z, 2 * std::cos(angle), 1e-4f);
    // Aims 0.05 rad inside the edge. With 300 units of width, the button covers x 700 to 1000, so
    // the point at 900 lies on it.
    const stage::Vec3 towards{std::sin(angle - 0.05f), 0.01f, std::cos(angle - 0.05f)};
    auto point = canvas.RaycastCanvas({0, 0, 0}, towards);
    ASSERT_TRUE(point.has_value());
    EXPECT_NEAR(point->x, 1000 - 100, 1.0f) << "0.05 rad in from the edge is 0.1 m of arc";
    // A ray pointing away from the canvas must miss: the bent surface isn't treated as a full
    // circle round the viewer.
    EXPECT_FALSE(canvas.RaycastCanvas({0, 0, 0}, {0, 0, -1}).has_value());

    // The last value is whether the ray is pressing. Held in one frame and let go in the next at
    // the same spot, it makes a click just as a mouse does.
    input.Feed(stage::RayEvent{{0, 0, 0}, {towards.x, towards.y, towards.z}, true});
    Frame();
    input.Feed(stage::RayEvent{{0, 0, 0}, {towards.x, towards.y, towards.z}, false});
    Frame();
    EXPECT_EQ(clicks["Wall/Right"], 1);
}

}  // namespace
}  // namespace ui_test
