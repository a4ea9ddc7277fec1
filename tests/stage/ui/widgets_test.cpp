// Toggles and their groups, sliders, the paged menu, scroll lists, text fields and
// dropdowns, driven by the pointer as a player would.

#include "stage/ui/button.h"
#include "stage/ui/dropdown.h"
#include "stage/ui/image.h"
#include "stage/ui/input_field.h"
#include "stage/ui/paged_menu.h"
#include "stage/ui/scroll_rect.h"
#include "stage/ui/slider.h"
#include "stage/ui/toggle.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using stage::Vec2;

// Builds small screens from scene text and works their widgets through fed pointer, key and text
// events, then checks both the widget's state and the events it raised. This helper fixes a box by
// its bottom left corner, with y pointing up, so tests can aim at plain canvas coordinates. Fed
// input takes effect when a frame is ticked, which Click and Drag do themselves and the bare Down,
// Move and Up do not. Listeners are added after the screen has loaded, so the recorded lists hold
// just what the test caused. References to widgets last as long as the screen does.
std::string At(float x, float y, float w, float h) {
    return R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(], "size": [)" + std::to_string(w) + ", " + std::to_string(h) + "]";
}

// The path to the tick is built from the name, so the toggle must be a direct child of "Canvas".
// An empty group leaves the field out. The tick takes no raycasts, so a press on it reaches the
// toggle beneath.
std::string ToggleAt(const std::string& name, float x, bool on, const std::string& group) {
    return Box(name, At(x, 0, 50, 50),
               R"({"type": "Image"}, {"type": "Toggle", "fields": {"isOn": )" +
                   std::string(on ? "true" : "false") +
                   (group.empty() ? "" : R"(, "group": ")" + group + "\"") + R"(, "check": "Canvas/)" + name +
                   R"(/Tick"}})",
               Box("Tick", R"("anchorMin": [0, 0], "anchorMax": [1, 1])",
                   R"({"type": "Image", "fields": {"raycastTarget": false}})"));
}

TEST_F(UiTest, AToggleGroupKeepsOneOn) {
    for (const bool allowOff : {false, true}) {
        SCOPED_TRACE(allowOff);
        Screen(CanvasObject(Box("Group", "",
                                R"({"type": "ToggleGroup", "fields": {"allowSwitchOff": )" +
                                    std::string(allowOff ? "true" : "false") + "}}") +
                            "," + ToggleAt("A", 0, true, "Canvas/Group") + "," +
                            ToggleAt("B", 100, true, "Canvas/Group") + "," +
                            ToggleAt("C", 200, false, "Canvas/Group")));
        // These references point into this pass's screen and must not be used once the canvas is
        // destroyed at the end of the loop.
        auto& a = Get<stage::ui::Toggle>("Canvas/A");
        auto& b = Get<stage::ui::Toggle>("Canvas/B");
        auto& c = Get<stage::ui::Toggle>("Canvas/C");
        EXPECT_TRUE(a.isOn);
        EXPECT_FALSE(b.isOn) << "two authored on: the first keeps it";
        std::vector<std::string> changes;
        for (auto* t : {&a, &b, &c})
            t->Changed.Add([&](stage::ui::Toggle& which, bool on) {
                changes.push_back(which.Owner().Name() + (on ? " on" : " off"));
            });

        // C spans 200 to 250 across and 0 to 50 up, so this is its centre.
        Click({225, 25});
        EXPECT_TRUE(c.isOn);
        EXPECT_FALSE(a.isOn);
        EXPECT_FALSE(Find("Canvas/A").FindChild("Tick")->ActiveSelf()) << "the tick shows only while on";
        EXPECT_TRUE(Find("Canvas/C").FindChild("Tick")->ActiveSelf());
        EXPECT_THAT(changes, testing::ElementsAre("A off", "C on"))
            << "the others go off first, once C already reads on";

        Click({225, 25});
        // The second click asks the one lit toggle to go off. Without allowSwitchOff the group
        // refuses and C stays on; with it C goes off and nothing in the group is on.
        EXPECT_EQ(c.isOn, !allowOff);
        EXPECT_EQ(Get<stage::ui::ToggleGroup>("Canvas/Group").AnyOn(), !allowOff);
        // Screens are loaded additively, so the old canvas has to be gone before the next pass
        // loads another with the same name, or paths could find the old toggles.
        stage.Destroy(Find("Canvas"));
        Frame();
    }
}

TEST_F(UiTest, ASliderFollowsPressAndDragAndClampsToItsRange) {
    Screen(CanvasObject(Box(
        "Volume", At(100, 100, 400, 40),
        R"({"type": "Image"}, {"type": "Slider", "fields": {"min": 10, "max": 20, "value": 12, "fill": "Canvas/Volume/Fill", "handle": "Canvas/Volume/Knob"}})",
        Box("Fill", R"("anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0])") + "," +
            Box("Knob", R"("anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "size": [30, 30])"))));
    auto& slider = Get<stage::ui::Slider>("Canvas/Volume");
    std::vector<float> values;
    slider.Changed.Add([&](stage::ui::Slider&, float v) { values.push_back(v); });
    Frame();
    // The value 12 lies (12 - 10) / (20 - 10) = 0.2 along, so the fill ends at 100 + 80 = 180.
    EXPECT_NEAR(RectOf("Canvas/Volume/Fill").max.x, 100 + 400 * 0.2f, 1e-3f);

    Down({200, 120});  // a quarter along
    Frame();
    // The press alone moves the value, before any drag: (200 - 100) / 400 = 0.25, and 10 + 0.25 *
    // 10 = 12.5.
    EXPECT_NEAR(slider.value, 12.5f, 1e-4f);
    // These give 15, then 17.5, then a place twice the width along, which is held at 20. The last
    // one also shows that the drag goes on outside the widget.
    for (float x : {300.0f, 400.0f, 900.0f}) {
        Move({x, 130});
        Frame();
    }
    EXPECT_FLOAT_EQ(slider.value, 20) << "dragged past the end";
    Up({900, 130});
    Frame();
    // The knob's centre stops at the slider's right edge, 100 + 400, and does not follow the
    // pointer to 900.
    EXPECT_NEAR(RectOf("Canvas/Volume/Knob").Centre().x, 500, 1e-3f);
    // Guards the index below. Entry 0 is the press at 12.5 and entry 1 the first move at 15.
    ASSERT_GE(values.size(), 3u);
    EXPECT_NEAR(values[1], 15, 1e-4f);

    slider.wholeNumbers = true;
    slider.SetValue(13.7f);
    // Rounds to the nearest whole number; dropping the fraction would give 13.
    EXPECT_FLOAT_EQ(slider.value, 14);
}

// Sets up a menu of three pages, 1000 units wide, and records the page numbers it announces. The
// pages are given no size of their own: the menu lays them out. `menu` points to a component owned
// by the stage.
class PagedMenuTest : public UiTest {
protected:
    void SetUp() override {
        Screen(CanvasObject(Box("Menu", At(0, 0, 1000, 500),
                                R"({"type": "Image"}, {"type": "RectMask"}, {"type": "PagedMenu"})",
                                Box("One", "", R"({"type": "Image"}, {"type": "Button"})") + "," +
                                    Box("Two", "") + "," + Box("Three", ""))));
        menu = &Get<stage::ui::PagedMenu>("Canvas/Menu");
        menu->MenuChanged.Add([this](stage::ui::PagedMenu&, int page) { pages.push_back(page); });
    }
    // Runs a second and a half of frames so that the snap to a page can finish before positions
    // are compared.
    void Settle() {
        for (int i = 0; i < 90; ++i)
            Frame();
    }
    stage::ui::PagedMenu* menu = nullptr;
    std::vector<int> pages;
};

TEST_F(PagedMenuTest, OneEasySwipeTurnsOnePageAndTheMenuSnaps) {
    EXPECT_EQ(menu->PageCount(), 3);
    // A fifth of a page, slowly: enough to turn.
    Drag({700, 250}, {500, 250}, 30);
    // Moving 200 of 1000 units over half a second turns the page. The number changes on release,
    // while the scroll may still be on its way, hence Settle before the positions are read.
    EXPECT_EQ(menu->CurrentPage(), 1);
    EXPECT_THAT(pages, testing::ElementsAre(1));
    Settle();
    EXPECT_TRUE(menu->Settled());
    // Scroll is counted in pages, not units: at 1 the second page starts at 0 and the third at
    // 1000.
    EXPECT_FLOAT_EQ(menu->Scroll(), 1);
    EXPECT_FLOAT_EQ(RectOf("Canvas/Menu/Two").min.x, 0) << "the second page fills the menu";
    EXPECT_FLOAT_EQ(RectOf("Canvas/Menu/Three").min.x, 1000);

    // A short slow nudge springs back.
    Drag({500, 250}, {470, 250}, 30);
    Settle();
    // 30 units in half a second is 60 units a second and 0.03 of a page, too little in both speed
    // and distance.
    EXPECT_EQ(menu->CurrentPage(), 1);
    // A short quick flick turns.
    Drag({500, 250}, {440, 250}, 2);
    Settle();
    // 60 units in two frames is about 1800 units a second. The distance is well short of the slow
    // swipe above, so it is the speed that turns the page.
    EXPECT_EQ(menu->CurrentPage(), 2);
    // Nothing lies past the last page.
    Drag({700, 250}, {100, 250}, 10);
    Settle();
    EXPECT_EQ(menu->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(menu->Scroll(), 2);
    // Neither the nudge nor the pull past the end adds an entry: the event is raised when the page
    // changes, not when a drag ends.
    EXPECT_THAT(pages, testing::ElementsAre(1, 2));
    // PageNumber counts from 1, so page index 2 reads as 3 of 3.
    EXPECT_EQ(menu->PageNumber(), menu->PageCount());
}

TEST_F(PagedMenuTest, SwipingOverAButtonTurnsThePageWithoutClickingIt) {
    int clicks = 0;
    Get<stage::ui::Button>("Canvas/Menu/One").Clicked.Add([&](stage::ui::Button&) { ++clicks; });
    Drag({700, 250}, {450, 250}, 10);
    // Press and release both lie over the first page's button, so it is the drag that has to
    // cancel the click.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(menu->CurrentPage(), 1);
    // Puts the first page back at once, so the click below meets its button without waiting for a
    // scroll.
    menu->SetCurrentPage(0, true);
    Click({500, 250});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PagedMenuTest, TheCurrentPageSetterClampsAndNotifies) {
    menu->SetCurrentPage(7);
    // With three pages the last index is 2, so 7 is held there.
    EXPECT_EQ(menu->CurrentPage(), 2);
    // Setting the page it is already on raises no event, which is why 2 appears once in the list
    // below.
    menu->SetCurrentPage(2);
    menu->SetCurrentPage(-1, true);
    EXPECT_EQ(menu->CurrentPage(), 0);
    // Passing true moves the scroll in the same call; no frame runs before this check.
    EXPECT_FLOAT_EQ(menu->Scroll(), 0);
    EXPECT_THAT(pages, testing::ElementsAre(2, 0));
}

TEST_F(UiTest, AScrollListDragsWithinItsContent) {
    // Ten rows of 50 units fill the content's 500; the rows give no position, as the layout group
    // stacks them.
    std::string rows;
    for (int i = 0; i < 10; ++i)
        rows += (i ? "," : "") + Box("Row" + std::to_string(i), R"("size": [300, 50])",
                                     R"({"type": "Image"}, {"type": "Button"})");
    Screen(CanvasObject(Box(
        "List", At(0, 0, 300, 200),
        R"({"type": "Image"}, {"type": "RectMask"}, {"type": "ScrollRect", "fields": {"content": "Canvas/List/Content"}})",
        Box("Content", R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 500])",
            R"({"type": "VerticalLayoutGroup", "fields": {"controlWidth": true}})", rows))));
    auto& list = Get<stage::ui::ScrollRect>("Canvas/List");
    // Content of 500 in a view of 200 leaves 300 to scroll. It is as wide as the list, so nothing
    // moves sideways.
    EXPECT_EQ(list.MaxOffset(), Vec2(0, 300));
    // Dragging up 100 units raises the offset by as much. The bounds below allow for the list
    // gliding on after the release.
    Drag({150, 50}, {150, 150}, 20);
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_GT(list.Offset().y, 99);
    EXPECT_LE(list.Offset().y, 300);
    // Dragged far past the end, it springs back to it.
    Drag({150, 20}, {150, 190}, 5);
    Drag({150, 20}, {150, 190}, 5);
    Drag({150, 20}, {150, 190}, 5);
    // Three drags of 170 make 510, well over the 200 or less that was left. Four seconds give the
    // spring time to come to rest exactly on 300.
    for (int i = 0; i < 240; ++i)
        Frame();
    EXPECT_FLOAT_EQ(list.Offset().y, 300);
    // At offset 300 the content's top is at 200 + 300 = 500, so its bottom, 500 lower, meets the
    // list's bottom at 0.
    EXPECT_FLOAT_EQ(RectOf("Canvas/List/Content/Row9").min.y, 0) << "the last row rests on the bottom";
}

TEST_F(UiTest, ATextFieldTypesErasesMovesAndMasks) {
    Screen(CanvasObject(Box(
        "Name", At(100, 100, 400, 50),
        R"({"type": "Image"}, {"type": "InputField", "fields": {"label": "Canvas/Name/Label", "placeholder": "Canvas/Name/Hint", "caret": "Canvas/Name/Caret", "characterLimit": 8}})",
        Box("Label", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, 0])",
            R"({"type": "Text", "fields": {"wrap": false}})") +
            "," +
            Box("Hint", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-20, 0])",
                R"({"type": "Text", "fields": {"text": "Your name", "style": "placeholder"}})") +
            "," + Box("Caret", "", R"({"type": "Image"})"))));
    auto& field = Get<stage::ui::InputField>("Canvas/Name");
    std::vector<std::string> ended;
    field.EndEdit.Add([&](stage::ui::InputField&, const std::string& text) { ended.push_back(text); });
    EXPECT_TRUE(Get<stage::ui::Text>("Canvas/Name/Hint").Enabled());
    // Press and release get a frame each, so the key is never held long enough to repeat.
    auto key = [&](stage::Key k) {
        input.Feed(stage::KeyEvent{k, true});
        Frame();
        input.Feed(stage::KeyEvent{k, false});
        Frame();
    };
    auto type = [&](const std::string& text) {
        input.Feed(stage::TextEvent{text});
        Frame();
    };
    type("a");
    EXPECT_EQ(field.text, "") << "text goes nowhere before the field is focused";

    Click({300, 125});
    EXPECT_TRUE(field.IsFocused());
    // Focus alone hides the hint; the text is still empty here.
    EXPECT_FALSE(Get<stage::ui::Text>("Canvas/Name/Hint").Enabled());
    key(stage::Key::A);
    EXPECT_EQ(field.text, "") << "a key types nothing: the window sends its character as text";
    // Both events are fed before one tick, so a field that kept just the latest would read "ay".
    input.Feed(stage::TextEvent{"K"});
    input.Feed(stage::TextEvent{"ay"});
    Frame();
    EXPECT_EQ(field.text, "Kay") << "all the text of a frame, in order";
    // The caret goes from 3 to 2, so Backspace takes the "a" before it and leaves it at 1, where
    // Delete takes the "y" after it.
    key(stage::Key::Left);
    key(stage::Key::Backspace);
    EXPECT_EQ(field.text, "Ky");
    key(stage::Key::Delete);
    EXPECT_EQ(field.text, "K");
    type("\xC3\xA9tienne\nxyz");  // control characters dropped, limit of 8 kept
    // K and the seven letters of the new word make 8 characters but 9 bytes, so the limit counts
    // characters. The newline is dropped and xyz no longer fits.
    EXPECT_EQ(field.text, "K\xC3\xA9tienne");
    key(stage::Key::Backspace);
    key(stage::Key::Home);
    key(stage::Key::Delete);
    // Backspace took the last "e", then Home and Delete took the "K" from the front.
    EXPECT_EQ(field.text, "\xC3\xA9tienn");
    EXPECT_EQ(field.CaretIndex(), 0u);
    key(stage::Key::Delete);
    EXPECT_EQ(field.text, "tienn") << "a two-byte character goes at once";
    key(stage::Key::End);
    type("!");
    EXPECT_EQ(field.text, "tienn!");

    field.password = true;
    Frame();
    auto& label = Get<stage::ui::Text>("Canvas/Name/Label");
    // One bullet, three bytes long, for each of the six characters. The mask affects what is
    // shown, while `text` keeps what was typed.
    EXPECT_EQ(label.Shown(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_EQ(label.text, "tienn!");

    key(stage::Key::Enter);
    EXPECT_FALSE(field.IsFocused());
    // One entry, raised when Enter ends the edit; the typing before it raised none.
    EXPECT_THAT(ended, testing::ElementsAre("tienn!"));

    // A held Backspace erases once, then repeats after half a second, until let go.
    Click({300, 125});
    // The click may leave the caret anywhere in the text, so End makes sure Backspace eats from
    // the back.
    key(stage::Key::End);
    // Fed directly because the `key` helper would let go after one frame.
    input.Feed(stage::KeyEvent{stage::Key::Backspace, true});
    // 27 frames are 0.45 seconds: the press has erased "!" and no repeat is due yet.
    for (int i = 0; i < 27; ++i)
        Frame();
    EXPECT_EQ(field.text, "tienn") << "not before half a second";
    for (int i = 0; i < 9; ++i)
        Frame();
    // After 36 frames, or 0.6 seconds, repeats at about 0.5, 0.533 and 0.567 have taken three more
    // letters. The next falls just past the last frame, so changing the frame counts changes the
    // answer.
    EXPECT_EQ(field.text, "ti") << "then 30 a second";
    input.Feed(stage::KeyEvent{stage::Key::Backspace, false});
    // Another half second in which a key still taken as held would go on erasing.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(field.text, "ti");
}

TEST_F(UiTest, ADropdownOpensOverEverythingAndChooses) {
    Screen(CanvasObject(
        Box("Mode", At(100, 400, 300, 50),
            R"({"type": "Image"}, {"type": "Dropdown", "fields": {"options": ["Skirmish", "Capture", "Survive"], "caption": "Canvas/Mode/Caption", "itemHeight": 40}})",
            Box("Caption", R"("anchorMin": [0, 0], "anchorMax": [1, 1])", R"({"type": "Text"})")) +
        "," + Box("Below", At(100, 250, 300, 150), R"({"type": "Image"}, {"type": "Button"})")));
    auto& mode = Get<stage::ui::Dropdown>("Canvas/Mode");
    int belowClicks = 0;
    Get<stage::ui::Button>("Canvas/Below").Clicked.Add([&](stage::ui::Button&) { ++belowClicks; });
    std::vector<int> chosen;
    mode.Changed.Add([&](stage::ui::Dropdown&, int v) { chosen.push_back(v); });
    // The caption shows the first option from the start, before anything is chosen and without an
    // event.
    EXPECT_EQ(Get<stage::ui::Text>("Canvas/Mode/Caption").text, "Skirmish");

    Click({250, 425});
    ASSERT_TRUE(mode.IsOpen());
    // One button for each of the three options, present once the list is open.
    ASSERT_EQ(mode.OptionButtons().size(), 3u);
    // The list covers the button below; the second option lies 4 + 40 + 20 below the widget.
    Click({250, 400 - 4 - 4 - 40 - 20});
    EXPECT_FALSE(mode.IsOpen());
    EXPECT_THAT(chosen, testing::ElementsAre(1));
    // The click at y = 332 lies within the button below, which spans 250 to 400, so a count of 0
    // shows that the list on top took it.
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(Get<stage::ui::Text>("Canvas/Mode/Caption").text, "Capture");

    Click({250, 425});
    // An empty part of the screen, away from both the widget and its list.
    Click({900, 100});
    EXPECT_FALSE(mode.IsOpen()) << "a click elsewhere closes it";
    EXPECT_EQ(belowClicks, 0);
    // This spot was under the open list, whose three rows of 40 reach below y = 300. The button
    // getting the click shows that the closed list no longer blocks the pointer.
    Click({250, 300});
    EXPECT_EQ(belowClicks, 1);
}

}  // namespace
}  // namespace ui_test
