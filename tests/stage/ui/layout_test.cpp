// Anchored rectangles on screen canvases of several sizes, and layout groups.

#include "stage/ui/canvas.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using stage::Vec2;
using stage::ui::Rect;

// "Corner" hangs from the top right corner at a fixed size, while "Bar" stretches along the bottom
// edge, so the two cover both kinds of anchoring.
TEST_F(UiTest, AnchoredRectanglesScaleWithTheScreen) {
    Screen(CanvasObject(
        Box("Corner",
            R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "position": [-20, -10], "size": [200, 100])") +
        "," +
        Box("Bar", R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [-40, 60])")));
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 area;  // canvas units
    };
    // The area is the screen divided by the scale. For 2560 x 1080 the ratios to 1280 x 720 are 2
    // and 1.5; their geometric mean, the root of 3, is about 1.732, which gives an area of about
    // 1478 x 624 units.
    const Case cases[] = {
        {{1280, 720}, 1, {1280, 720}},
        {{2560, 1440}, 2, {1280, 720}},
        {{3840, 2160}, 3, {1280, 720}},
        // An ultra-wide screen: width and height ratios blend half and half.
        {{2560, 1080}, std::sqrt(2.0f * 1.5f), {2560 / std::sqrt(3.0f), 1080 / std::sqrt(3.0f)}},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.screen);
        Frame();
        const auto& canvas = Get<stage::ui::Canvas>("Canvas");
        EXPECT_NEAR(ui.ScaleOf(canvas), c.scale, 1e-4f) << c.screen.x;
        const Rect corner = RectOf("Canvas/Corner");
        // Anchors and pivot are all at the top right, so the position is the offset of the box's
        // own top right corner from the canvas's. The size stays 200 x 100 units at every scale.
        EXPECT_NEAR(corner.max.x, c.area.x - 20, 1e-2f) << c.screen.x;
        EXPECT_NEAR(corner.max.y, c.area.y - 10, 1e-2f);
        EXPECT_NEAR(corner.Width(), 200, 1e-3f);
        EXPECT_NEAR(corner.Height(), 100, 1e-3f);
        const Rect bar = RectOf("Canvas/Bar");
        // Between anchors that lie apart, the size is added to the stretch: -40 makes the bar 40
        // units narrower than the canvas, and the middle pivot takes 20 from each side.
        EXPECT_NEAR(bar.min.x, 20, 1e-3f);
        EXPECT_NEAR(bar.max.x, c.area.x - 20, 1e-2f);
        EXPECT_NEAR(bar.min.y, 0, 1e-3f);
        EXPECT_NEAR(bar.max.y, 60, 1e-3f);
        // Pixels: the whole canvas covers the whole screen.
        EXPECT_NEAR(c.area.x * c.scale, c.screen.x, 0.05f);
    }
}

TEST_F(UiTest, NestedRectanglesPlaceInTheirParent) {
    // "Inset" stretches with its parent and "Pin" hangs from the parent's top left corner, so both
    // must follow the panel's offset.
    Screen(CanvasObject(Box(
        "Panel", R"("position": [100, 50], "size": [400, 300])", "",
        Box("Inset", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, -20])") + "," +
            Box("Pin", R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [50, 40])"))));
    // The panel is centred on the canvas, moved right 100 and up 50.
    EXPECT_EQ(RectOf("Canvas/Panel"), (Rect{{540, 260}, {940, 560}}));
    // A size of -20 on stretched anchors leaves a margin of 10 on every side of the panel.
    EXPECT_EQ(RectOf("Canvas/Panel/Inset"), (Rect{{550, 270}, {930, 550}}));
    EXPECT_EQ(RectOf("Canvas/Panel/Pin"), (Rect{{540, 520}, {590, 560}}));
}

TEST_F(UiTest, LayoutGroupsPlaceChildrenInsidePaddingWithSpacing) {
    const std::string item = R"("size": [100, 40])";
    // The order of the padding is left, right, top, bottom, as the column's four different values
    // show: its inner area runs from x 10 to 280 and starts 30 below the top.
    Screen(CanvasObject(
        Box("Column", R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [300, 400])",
            R"({"type": "VerticalLayoutGroup", "fields": {"padding": [10, 20, 30, 40], "spacing": 5, "controlWidth": true}})",
            Box("A", item) + "," + Box("B", item) + "," +
                R"({"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}]},)" +
                Box("Free", R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [10, 10])",
                    R"({"type": "LayoutElement", "fields": {"ignoreLayout": true}})")) +
        "," +
        Box("Row",
            R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [400, 0], "size": [500, 100])",
            R"({"type": "HorizontalLayoutGroup", "fields": {"padding": [10, 10, 10, 10], "spacing": 10, "controlWidth": true, "controlHeight": true}})",
            Box("Fixed", item) + "," +
                Box("Grow1", item, R"({"type": "LayoutElement", "fields": {"flexibleWidth": 1}})") + "," +
                Box("Grow3", item, R"({"type": "LayoutElement", "fields": {"flexibleWidth": 3}})")) +
        "," +
        Box("Grid",
            R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [400, 200], "size": [230, 300])",
            R"({"type": "GridLayoutGroup", "fields": {"cellSize": [70, 50], "cellSpacing": [10, 5]}})",
            Box("G0", item) + "," + Box("G1", item) + "," + Box("G2", item) + "," + Box("G3", item))));

    // Column: from the top, inside the padding, stretched to the inner width.
    EXPECT_EQ(RectOf("Canvas/Column/A"), (Rect{{10, 330}, {280, 370}}));
    // "A" ends at 330; the spacing of 5 puts the top of "B" at 325.
    EXPECT_EQ(RectOf("Canvas/Column/B"), (Rect{{10, 285}, {280, 325}}));
    // A child that ignores the layout keeps its own anchors, here the column's top right corner,
    // and may lie in the padding.
    EXPECT_EQ(RectOf("Canvas/Column/Free"), (Rect{{290, 390}, {300, 400}}));

    // Row: the fixed child keeps 100; 480 - 100 - 2 * 10 - 200 = 160 left, shared 1 : 3.
    EXPECT_EQ(RectOf("Canvas/Row/Fixed"), (Rect{{410, 10}, {510, 90}}));
    // Grow1 gets 100 + 40 = 140 units and Grow3 100 + 120 = 220. The heights are 100 less the
    // padding, 80, because the group controls them too.
    EXPECT_EQ(RectOf("Canvas/Row/Grow1"), (Rect{{520, 10}, {660, 90}}));
    EXPECT_EQ(RectOf("Canvas/Row/Grow3"), (Rect{{670, 10}, {890, 90}}));

    // Grid: three 70-wide cells with 10 between fit in 230; the fourth starts a row.
    EXPECT_EQ(RectOf("Canvas/Grid/G0"), (Rect{{400, 450}, {470, 500}}));
    // 3 x 70 + 2 x 10 is exactly 230, so a row that fits with nothing to spare must not wrap. The
    // cell size replaces the children's own 100 x 40.
    EXPECT_EQ(RectOf("Canvas/Grid/G2"), (Rect{{560, 450}, {630, 500}}));
    // Rows go downwards: the first ends at 450, and 5 units of spacing put the next row's top at
    // 445.
    EXPECT_EQ(RectOf("Canvas/Grid/G3"), (Rect{{400, 395}, {470, 445}}));
}

// A rectangle asked for before the frame's layout is the one the layout gives, whether
// it comes from the parents alone or, under a layout group, from laying out.
TEST_F(UiTest, RectanglesFromTheirParentsMatchTheLayout) {
    const std::string item = R"("size": [100, 40])";
    Screen(CanvasObject(
        Box("Panel", R"("position": [100, 50], "size": [400, 300])", "",
            Box("Inset", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, -20])", "",
                Box("Pin",
                    R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [50, 40])"))) +
            "," +
            Box("Column", R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [300, 400])",
                R"({"type": "VerticalLayoutGroup", "fields": {"padding": [10, 20, 30, 40], "spacing": 5}})",
                Box("A", item) + "," +
                    Box("B", item, "", Box("Inner", R"("position": [5, 5], "size": [10, 10])")) + "," +
                    Box("Free",
                        R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [10, 10])",
                        R"({"type": "LayoutElement", "fields": {"ignoreLayout": true}})")),
        R"(, "match": 0.5)"));
    // An ultra-wide screen makes the canvas scale and area fractional, so the comparison doesn't
    // rest on round numbers.
    ui.SetScreenSize({2560, 1080});
    // The paths cover plain nesting, a child placed by a group, a widget inside such a child, and
    // one that ignores its group.
    for (const char* path : {"Canvas/Panel", "Canvas/Panel/Inset", "Canvas/Panel/Inset/Pin", "Canvas/Column",
                             "Canvas/Column/A", "Canvas/Column/B/Inner", "Canvas/Column/Free"}) {
        Frame();
        // Each frame moves the panel and the column, so that last frame's layout is out of date.
        Get<stage::ui::RectTransform>("Canvas/Panel").position.x += 7;
        Get<stage::ui::RectTransform>("Canvas/Column").position.y += 3;
        const auto& widget = Get<stage::ui::RectTransform>(path);
        // Asked first, while the moves above have not been laid out. The second call below comes
        // after CanvasRect and must still agree with it.
        const Rect early = ui.RectOf(widget);
        EXPECT_EQ(early, widget.CanvasRect()) << path;
        EXPECT_EQ(ui.RectOf(widget), widget.CanvasRect()) << path;
    }
    // The panel's rectangles come without laying out: the column's child keeps last
    // frame's place until something lays out.
    Frame();
    Get<stage::ui::RectTransform>("Canvas/Column").position.y += 3;
    // LaidOutRect gives the stored result of the last layout and doesn't start a new one, which is
    // what makes it fit to show whether a layout has run.
    const Rect before = Get<stage::ui::RectTransform>("Canvas/Column/A").LaidOutRect();
    // The result is dropped on purpose: the call is made to show that it leaves the column's
    // stored layout alone.
    ui.RectOf(Get<stage::ui::RectTransform>("Canvas/Panel/Inset/Pin"));
    EXPECT_EQ(Get<stage::ui::RectTransform>("Canvas/Column/A").LaidOutRect(), before);
    // The fixture's lookup does bring the layout up to date, so "A" now shows the column's move of
    // 3 units.
    EXPECT_NE(RectOf("Canvas/Column/A"), before);
}

TEST_F(UiTest, BadCanvasAndWidgetSettingsAreLoggedWithTheObject) {
    stage.GetScenes().LoadFromText(
        "bad",
        R"({"objects": [)" +
            CanvasObject(Box("Label", "", R"({"type": "Text", "fields": {"align": "middle"}})"),
                         R"(, "space": "sideways")") +
            "]}",
        stage::LoadMode::Additive);
    const auto& errors = stage.Log().Errors();
    // Two errors mean that the bad canvas setting doesn't keep the label's own from being read and
    // reported.
    ASSERT_EQ(errors.size(), 2u);
    // The messages are joined so that the test doesn't depend on which of the two was logged
    // first.
    EXPECT_THAT(errors[0] + errors[1],
                testing::AllOf(testing::HasSubstr("\"sideways\""), testing::HasSubstr("\"middle\""),
                               testing::HasSubstr("Canvas/Label")));
    expectedErrors = 2;
}

}  // namespace
}  // namespace ui_test
