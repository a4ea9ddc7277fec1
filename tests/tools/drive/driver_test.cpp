/*
 * Tests the script language and the driver that plays it against a stage. DriverTest loads a small
 * screen of widgets and world objects, runs scripts through one driver and compares the failure
 * text, where an empty string means that the script held. The DriveScript tests need no stage:
 * they parse scripts and look at the resulting steps, their line numbers and the errors for bad
 * input. Parsing comes first and throws ScriptError, while a step that fails as it runs is
 * reported in the string RunAll returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "driver.h"
#include "script.h"
#include "stage/ui/button.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace {

using testing::HasSubstr;

/// A screen of buttons: one that works, one disabled, one under a cover, one faded out,
/// one inactive, and a text field.
constexpr const char* kScreen = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Go", "components": [{"type": "RectTransform", "fields": {"position": [-400, 200], "size": [200, 50]}},
        {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
        {"type": "Text", "fields": {"text": "Go"}}]}]},
    {"name": "Stop", "components": [{"type": "RectTransform", "fields": {"position": [-100, 200], "size": [200, 50]}},
        {"type": "Image"}, {"type": "Button", "fields": {"interactable": false}}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
        {"type": "Text", "fields": {"text": "Stop"}}]}]},
    {"name": "Under", "components": [{"type": "RectTransform", "fields": {"position": [200, 200], "size": [200, 50]}},
        {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
        {"type": "Text", "fields": {"text": "Under"}}]}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "fields": {"position": [200, 200], "size": [300, 100]}},
        {"type": "Image"}]},
    {"name": "Faded", "components": [{"type": "RectTransform", "fields": {"position": [-400, 0], "size": [200, 50]}},
        {"type": "CanvasGroup", "fields": {"alpha": 0}}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Gone", "active": false, "components": [{"type": "RectTransform", "fields": {"position": [-100, 0], "size": [200, 50]}},
        {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Gone"}}]}]},
    {"name": "Name", "components": [{"type": "RectTransform", "fields": {"position": [200, 0], "size": [300, 50]}},
        {"type": "Image"}, {"type": "InputField", "fields": {"label": "Canvas/Name/Label"}}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
        {"type": "Text", "fields": {"wrap": false}}]}]}
  ]},
  {"name": "Crate", "position": [1, 0, 5]},
  {"name": "Pebble"}, {"name": "Pebble", "active": false}]})";

// The driver is built from the stage and the stream, so both must be declared before it; members
// are also destroyed in reverse order, which ends the driver first. GoogleTest makes a new fixture
// for each test, so clicks, marks and scene changes do not leak from one test into the next.
struct DriverTest : testing::Test {
    stage::Stage stage;
    std::ostringstream listed;
    drive::Driver driver{stage, listed, "."};
    // Counts presses of Canvas/Go only, since no other button gets this handler.
    int clicks = 0;

    void SetUp() override {
        stage.GetScenes().LoadFromText("screen", kScreen, stage::LoadMode::Additive);
        // One frame passes here, so a test starts on a screen that has already been ticked.
        stage.Tick(drive::Driver::kFrame);
        stage.Find("Canvas/Go")->GetComponent<stage::ui::Button>()->Clicked.Add([this](stage::ui::Button&) {
            ++clicks;
        });
    }
    /// The failure of running `script`, empty when it held.
    std::string Run(const std::string& script) {
        // A mistake in the script throws ScriptError from here and is not turned into the returned
        // string. The driver is the same for every call within a test, so the keyboard focus and
        // the marks set by one Run are there for the next.
        const auto steps = drive::ParseScript(script);
        return driver.RunAll(steps, "t.drive");
    }
};

TEST_F(DriverTest, ClicksWhatShowsAndRefusesWhatAPlayerCouldNotClick) {
    // The mouse click, the touch and the half-second hold press the button once each, which makes
    // the three clicks.
    EXPECT_EQ(Run("click \"Go\"\ntouch @Go\nhold \"Go\" 0.5\n"), "");
    EXPECT_EQ(clicks, 3);

    struct Case {
        const char* step;
        const char* why;
    };
    // Cover has the same position as Under and is larger, 300 by 100 against 200 by 50, so it
    // hides the button's centre. Quoted text finds the label, which is why the "Gone" message
    // names Canvas/Gone/Label, while @Gone finds the button object itself. The five objects called
    // Label are the children of Go, Stop, Under, Gone and Name, so the inactive one counts as
    // well.
    for (const Case& c :
         {Case{"click \"Stop\"", "t.drive:2: \"Stop\" is disabled"},
          Case{"click \"Under\"", "t.drive:2: \"Under\" is covered by Canvas/Cover at its centre"},
          Case{"touch @Under", "@Under is covered by Canvas/Cover"},
          Case{"click @Faded", "t.drive:2: @Faded is hidden: faded out (alpha 0)"},
          Case{"click \"Gone\"", "t.drive:2: \"Gone\" is hidden: Canvas/Gone/Label is inactive"},
          Case{"click @Gone", "@Gone is hidden: inactive"}, Case{"click @Label", "@Label names 5 objects"},
          Case{"click @Nowhere", "no object @Nowhere"}, Case{"drag \"Stop\" 100 0", "\"Stop\" is disabled"},
          Case{"type \"hello\"", "nothing has the keyboard focus"},
          Case{"expect text \"Stop it\"", "no label shows \"Stop it\""},
          Case{"expect enabled \"Stop\"", "\"Stop\" is disabled"},
          Case{"expect visible @Faded", "@Faded is hidden"},
          Case{"expect hidden \"Go\"", "\"Go\" is visible"},
          Case{"expect hidden \"Og\"", "no label anywhere has the text \"Og\""},
          Case{"expect value @Name \"x\"", "@Name is \"\", not x"},
          Case{"wait text \"Never\" 0.5", "waited 0.5 s for a label to show \"Never\""},
          Case{"wait enabled \"Stop\" 0.5", "t.drive:2: waited 0.5 s: \"Stop\" is disabled"}}) {
        SCOPED_TRACE(c.step);
        EXPECT_THAT(Run(std::string("expect text \"Go\"\n") + c.step + "\n"), HasSubstr(c.why));
    }
    EXPECT_EQ(clicks, 3) << "a refused step presses nothing";
    // Hidden covers an inactive object, a label inside one and a widget faded to alpha 0. It still
    // needs something to look at: the "Og" case above fails because no label has that text, so a
    // misspelt label cannot pass as hidden.
    EXPECT_EQ(
        Run("expect disabled \"Stop\"\nexpect hidden @Gone\nexpect hidden \"Gone\"\nexpect hidden @Faded\n"),
        "");
    // The same wait ran out after 0.5 s in the table above; once the button is interactable it
    // holds.
    stage.Find("Canvas/Stop")->GetComponent<stage::ui::Button>()->SetInteractable(true);
    EXPECT_EQ(Run("wait enabled \"Stop\" 0.5\n"), "");
}

TEST_F(DriverTest, TypesIntoTheFocusedFieldAndFailsOnALoggedError) {
    // The click gives the field the focus that typing needs. "Kay" loses its last letter to
    // Backspace and gains a "t", so both the field's value and its label read "Kat".
    EXPECT_EQ(
        Run("click @Name\ntype \"Kay\"\nkey Backspace\ntype \"t\"\nkey Enter\nexpect value @Name \"Kat\"\n"
            "expect text \"Kat\""),
        "");
    stage.Log().Error("the radio broke");
    EXPECT_EQ(Run("wait 0.1"), "") << "only errors logged during a step count against it";
    stage.Find("Canvas/Go")->GetComponent<stage::ui::Button>()->Clicked.Add([this](stage::ui::Button&) {
        stage.Log().Error("the radio broke again");
    });
    EXPECT_EQ(Run("wait 0.1\nclick \"Go\"\n"), "t.drive:2: an error was logged: the radio broke again");
}

TEST_F(DriverTest, MarksWorldObjectsAndReadsTheLabelsOfAWidget) {
    // A label check on a widget looks at the labels beneath it and accepts part of a text: "Sto"
    // is found in "Stop" somewhere under Canvas. The number after # counts objects of the same
    // name from 1, so @Pebble#2 is the inactive one.
    EXPECT_EQ(Run("mark @Crate\nexpect still @Crate\nexpect label @Go \"Go\"\nexpect label @Canvas \"Sto\"\n"
                  "expect hidden @Pebble#2\n"),
              "");
    // Moves the crate by 0.5 along z, from 5 to 5.5, which the failure below reports as 0.50. The
    // mark set by the previous Run is still the point of comparison.
    stage.Find("Crate")->GetTransform().SetPosition({1, 0, 5.5f});
    EXPECT_EQ(Run("expect moved @Crate\n"), "");
    struct Case {
        const char* step;
        const char* why;
    };
    // Where a name fits several objects, expect hidden tests them one by one and names one that is
    // visible, here @Label#1, instead of refusing the name as a click does. The two steps that
    // need a game fail at once on this stage, which has none.
    for (const Case& c :
         {Case{"expect still @Crate", "@Crate has moved by 0.50 since its mark"},
          Case{"expect moved @Pebble#1", "needs a 'mark @Pebble#1' before it"},
          Case{"mark @Go", "@Go is a widget, not a world object"},
          Case{"expect label @Stop \"Go\"", "@Stop shows \"Stop\", not \"Go\""},
          Case{"expect label @Faded \"Go\"", "@Faded is hidden"},
          Case{"expect hidden @Label", "@Label#1 (Canvas/Go/Label) is visible"},
          Case{"wait turn 1", "'wait turn' needs a game: one started with 'battle' or from the menus"},
          Case{"play turns 1", "'play' needs a game: one started with 'battle' or from the menus"}}) {
        SCOPED_TRACE(c.step);
        EXPECT_THAT(Run(c.step), HasSubstr(c.why));
    }
    // Gone is inactive from the start, so turning off these four parents hides the remaining Label
    // objects, and the check that failed in the table now holds.
    stage.Find("Canvas/Go")->SetActive(false);
    stage.Find("Canvas/Under")->SetActive(false);
    stage.Find("Canvas/Stop")->SetActive(false);
    stage.Find("Canvas/Name")->SetActive(false);
    EXPECT_EQ(Run("expect hidden @Label\nexpect hidden @Pebble#2\n"), "") << "every label so named is hidden";
}

// A label mark kept outside the driver outlasts it, as it outlasts a restart of the game.
TEST_F(DriverTest, ALabelMarkComparesTheWholeTextsAndOutlastsTheDriver) {
    std::map<std::string, std::string> marks;
    driver.KeepLabelMarksIn(marks);
    // The map is still empty, so the comparison has nothing to go by and asks for the mark first.
    EXPECT_THAT(Run("expect label @Canvas as marked\n"), HasSubstr("needs a 'mark label @Canvas' before it"));
    EXPECT_EQ(Run("mark label @Canvas\nexpect label @Canvas as marked\n"), "");
    // The second driver never marks anything itself; it passes only because it reads the texts the
    // first one stored in the shared map.
    drive::Driver next{stage, listed, "."};
    next.KeepLabelMarksIn(marks);
    EXPECT_EQ(next.RunAll(drive::ParseScript("expect label @Canvas as marked\n"), "t.drive"), "");
    // Switching off Stop takes its text away from those under Canvas, so the comparison with the
    // mark fails.
    stage.Find("Canvas/Stop")->SetActive(false);
    EXPECT_THAT(next.RunAll(drive::ParseScript("expect label @Canvas as marked\n"), "t.drive"),
                HasSubstr("at the mark"));
    EXPECT_THAT(Run("mark label @Faded\n"), HasSubstr("@Faded"));
}

TEST_F(DriverTest, NamesTheObjectsLeftOverSinceTheWorldWasMarked) {
    EXPECT_THAT(Run("expect objects as marked\n"), HasSubstr("need a 'mark world' before them"));
    // One 'mark world' serves both checks. The memory check takes an allowance in megabytes,
    // because memory use need not be the same from one step to the next, while the object check
    // takes none.
    EXPECT_EQ(Run("mark world\nexpect objects as marked\nexpect memory as marked 64\n"), "");
    stage.CreateObject("Left Over");
    stage.Tick(drive::Driver::kFrame);
    // The failure names the root object that was added and how many there are, so the message
    // alone tells what was left behind.
    EXPECT_THAT(Run("expect objects as marked\n"), HasSubstr("roots that differ: \"Left Over\" x1"));
}

TEST(DriveScript, NamesTheLineOfAMistake) {
    // Mistakes found by reading the script alone, with no driver or stage. The line is checked
    // apart from the text because ScriptError carries it as a number.
    struct Case {
        const char* script;
        int line;
        const char* why;
    };
    for (const Case& c :
         {Case{"# fine\nclick \"Go\"\njump \"Go\"", 3, "unknown step 'jump'"},
          Case{"click \"Go", 1, "no closing quote"},
          Case{"key Enterr", 1, "no key named 'Enterr'"},
          Case{"wait soon", 1, "'soon' is not a number of seconds"},
          Case{"drag \"A\" 10", 1, "expected a number of pixels"},
          Case{"click \"Go\" now", 1, "unexpected 'now'"},
          Case{"shot ../outside", 1, "a picture's name is letters"},
          Case{"swipe @Cards sideways", 1, "'sideways' is not left, right, up or down"},
          Case{"wait 1\nstart ui_gallery", 2, "'start' is the first step or none"},
          Case{"expect value \"Go\" 1", 1, "expected an @object"},
          Case{"battle arena_forest Skirmish", 1, "'Skirmish' is not CaptureTheBase"},
          Case{"battle arena_forest CaptureTheBase Human", 1, "2 to 4 slots, not 1"},
          Case{"battle arena_forest CaptureTheBase Human,Robot", 1, "'Robot' is not Human, AI or None"},
          Case{"wait 1\nbattle arena_forest", 2, "'battle' is the first step or none"},
          Case{"tutorial", 1, "a tutorial arena's scene"},
          Case{"pinch @Map out", 1, "a finger gesture: touch-pinch"},
          Case{"touch-pinch @Map wide", 1, "'wide' is not in or out"},
          Case{"touch-twist at 10 10 up", 1, "'up' is not left or right"},
          Case{"click at 10", 1, "expected a number of pixels from the top"},
          Case{"expect camera gone", 1, "'gone' is not moved or still"},
          Case{"mark the spot", 1, "expected 'mark camera', 'mark world' or 'mark @NAME'"},
          Case{"expect moved \"Crate\"", 1, "expected an @object"},
          Case{"expect label @Go Go", 1, "expected the text in quotes"},
          Case{"play on", 1, "expected 'play until game over' or 'play turns N'"},
          Case{"play turns 0", 1, "a whole number of turns"},
          Case{"play turns 1.5", 1, "a whole number of turns"},
          Case{"monkey 5 both @Map", 1, "expected 'both turns'"},
          Case{"wait camera moved", 1, "expected 'wait camera still'"},
          Case{"battle arena_forest kit a,b,c,d", 1, "one to three powerup ids"},
          Case{"battle arena_forest CaptureTheBase Human,AI kit a,,b", 1, "one to three powerup ids"},
          Case{"start splash\nprofile gold 5", 2, "'profile' comes before every other step"},
          Case{"profile medals 3", 1, "'medals' is not tutorials"},
          Case{"profile gold -5", 1, "'-5' is not a number"},
          Case{"profile experience 2.5", 1, "a whole number"},
          Case{"profile missions coast 0 1", 1, "'coast' is not free or premium"},
          Case{"profile missions free 0", 1, "expected the next mission"},
          Case{"repeat 2\nwait 1", 1, "'repeat' without an 'end'"},
          Case{"wait 1\nend", 2, "'end' without a 'repeat'"},
          Case{"repeat 0\nend", 1, "1 to 1000"},
          Case{"repeat 2\nprofile gold 1\nend", 2, "'profile' cannot be repeated"},
          Case{"expect memory as marked", 1, "expected a number of megabytes"},
          Case{"expect objects left", 1, "expected 'expect objects as marked'"},
          Case{"expect label @Go as seen", 1, "expected 'expect label @NAME as marked'"},
          Case{"battle arena_forest Campaign Human,AI seed 1.5", 1, "a seed is a whole number"},
          Case{"battle arena_forest Campaign Human,AI adverts twice", 1,
               "expected kit, adverts, seed or units"},
          Case{"battle arena_forest Campaign units 0", 1, "'units' takes a whole number"}}) {
        SCOPED_TRACE(c.script);
        try {
            drive::ParseScript(c.script);
            // Keeps going after a script that is wrongly accepted, so the remaining cases are
            // still tried.
            ADD_FAILURE() << "no error";
        } catch (const drive::ScriptError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_THAT(e.what(), HasSubstr(c.why));
        }
    }
    const auto steps = drive::ParseScript(
        "start ui_gallery\n  # a comment\n\nclick @\"Volume Value\" # why\n"
        "touch-drag \"Say \\\"hi\\\"\" -3 4.5\n");
    // An assertion that stops the test, because the lines below index into the steps and would
    // read past the end of a shorter list.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].line, 4);
    // std::get throws if the step holds another kind of action, so reading the target also checks
    // the kind.
    EXPECT_EQ(std::get<drive::Click>(steps[1].action).target.name, "Volume Value");
    const auto& drag = std::get<drive::Drag>(steps[2].action);
    EXPECT_EQ(drag.from.name, "Say \"hi\"");
    EXPECT_EQ(drag.device, drive::Device::Touch);
    EXPECT_FLOAT_EQ(drag.right, -3);
    EXPECT_FLOAT_EQ(drag.down, 4.5f);
}

TEST(DriveScript, ReadsTheProfileBeforeTheStartAndRestartsAnywhereAfter) {
    // Profile steps are steps of their own, and a start may still follow them although it must
    // otherwise come first. A restart has no such limit.
    const auto steps =
        drive::ParseScript("profile tutorials 2\nprofile missions premium 1 3\nstart splash\nrestart\n");
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(std::get<drive::Profile>(steps[0].action).value, 2);
    // The words after 'missions' are the map type, the map's number and then the value: premium, 1
    // and 3.
    const auto& missions = std::get<drive::Profile>(steps[1].action);
    EXPECT_EQ(missions.what, drive::Profile::What::Missions);
    EXPECT_EQ(missions.mapType, "premium");
    EXPECT_EQ(missions.mapId, 1);
    EXPECT_EQ(missions.value, 3);
    EXPECT_TRUE(std::holds_alternative<drive::Start>(steps[2].action));
    EXPECT_TRUE(std::holds_alternative<drive::Restart>(steps[3].action));
}

TEST(DriveScript, RepeatsABlockWithItsLineNumbers) {
    const auto steps =
        drive::ParseScript("wait 1\nrepeat 3\nclick \"Go\"\nrepeat 2\nwait 2\nend\nend\nlist\n");
    std::vector<int> lines;
    for (const drive::Step& step : steps)
        lines.push_back(step.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 5, 5, 3, 5, 5, 3, 5, 5, 8}));
}

TEST(DriveScript, ReadsTheGameSteps) {
    // One script with eleven steps, which the checks below pick out by index and not in order:
    // steps 8 to 10 come first, and steps 0 to 7 follow after the smaller scripts.
    const auto steps = drive::ParseScript(
        "battle arena_forest MaintainMorale Human,AI,AI\nright-drag at 640 300 -20 10\nscroll at 5 6 -2\n"
        "touch-twist @Map right\nmonkey 600 both turns avoid @Quit \"Menu\"\nwait game over\nexpect camera "
        "still\n"
        "wait game start 40\nwait turn 9\ntouch-play turns 2\nplay until game over 900\n");
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(std::get<drive::Wait>(steps[8].action).what, drive::Wait::What::Turn);
    // The number after 'wait turn' is a time in seconds, not the number of a turn.
    EXPECT_FLOAT_EQ(std::get<drive::Wait>(steps[8].action).seconds, 9);
    const auto& some = std::get<drive::Play>(steps[9].action);
    EXPECT_EQ(some.turns, 2);
    EXPECT_EQ(some.device, drive::Device::Touch);
    const auto& all = std::get<drive::Play>(steps[10].action);
    // Zero turns stands for playing until the game is over, which is why the parser refuses 'play
    // turns 0'. The 900 goes into the seconds instead.
    EXPECT_EQ(all.turns, 0);
    EXPECT_FLOAT_EQ(all.seconds, 900);
    // The time is optional: the second wait gives none and still parses. The quoted text becomes
    // the name of its target.
    const auto waits = drive::ParseScript("wait camera still 5\nwait enabled \"Reset view\"\n");
    EXPECT_EQ(std::get<drive::Wait>(waits[0].action).what, drive::Wait::What::CameraStill);
    EXPECT_FLOAT_EQ(std::get<drive::Wait>(waits[0].action).seconds, 5);
    EXPECT_EQ(std::get<drive::Wait>(waits[1].action).target.name, "Reset view");
    // Unlike 'start' and 'battle', a tutorial is accepted after other steps.
    const auto tutorials =
        drive::ParseScript("tutorial arena_training_field\nwait 1\ntutorial arena_supply_depot\n");
    ASSERT_EQ(tutorials.size(), 3u);
    EXPECT_EQ(std::get<drive::Tutorial>(tutorials[2].action).arena, "arena_supply_depot")
        << "a tutorial may follow the last game";
    // The mode and the slots may be left out before the options. The slots then default to Human
    // and AI, and adverts stay off.
    const auto kit = drive::ParseScript("battle arena_forest kit attack_range_50,flare\n");
    EXPECT_THAT(std::get<drive::Battle>(kit[0].action).kit, testing::ElementsAre("attack_range_50", "flare"));
    EXPECT_THAT(std::get<drive::Battle>(kit[0].action).teams, testing::ElementsAre("Human", "AI"));
    EXPECT_FALSE(std::get<drive::Battle>(kit[0].action).adverts);
    // The options come in a different order from the one the parser's error message lists, and
    // here they follow a mode without slots. Each must land in its own field whatever its
    // position.
    const auto campaign =
        drive::ParseScript("battle arena_forest Campaign seed 12 adverts kit flare units 2\n");
    const auto& offers = std::get<drive::Battle>(campaign[0].action);
    EXPECT_EQ(offers.mode, "Campaign");
    EXPECT_TRUE(offers.adverts);
    // The seed is an optional value, so a script that gives none can be told apart from one that
    // asks for seed 0.
    EXPECT_EQ(offers.seed, std::optional<std::uint64_t>(12));
    EXPECT_THAT(offers.kit, testing::ElementsAre("flare"));
    EXPECT_EQ(offers.startUnitCount, 2);
    EXPECT_EQ(std::get<drive::Wait>(steps[7].action).what, drive::Wait::What::GameStart);
    EXPECT_FLOAT_EQ(std::get<drive::Wait>(steps[7].action).seconds, 40);
    const auto& battle = std::get<drive::Battle>(steps[0].action);
    EXPECT_EQ(battle.mode, "MaintainMorale");
    EXPECT_THAT(battle.teams, testing::ElementsAre("Human", "AI", "AI"));
    const auto& drag = std::get<drive::Drag>(steps[1].action);
    // A right-drag is an ordinary Drag whose button is 1; 'at' makes its start a point on the
    // screen instead of a named object.
    EXPECT_EQ(drag.button, 1);
    EXPECT_EQ(drag.from.kind, drive::Target::Kind::Point);
    EXPECT_FLOAT_EQ(drag.from.y, 300);
    // The sign is kept, so a script can scroll either way.
    EXPECT_FLOAT_EQ(std::get<drive::Scroll>(steps[2].action).notches, -2);
    EXPECT_EQ(std::get<drive::Twist>(steps[3].action).direction, drive::Direction::Right);
    const auto& monkey = std::get<drive::Monkey>(steps[4].action);
    EXPECT_FLOAT_EQ(monkey.seconds, 600);
    EXPECT_TRUE(monkey.bothTurns);
    // Without the words 'both turns' the flag must stay off, otherwise a plain monkey step would
    // fail whenever it had played in one side's turn only.
    EXPECT_FALSE(std::get<drive::Monkey>(drive::ParseScript("monkey 5\n")[0].action).bothTurns);
    // The avoid list runs on over targets of different kinds: @Quit is an object, and the quoted
    // "Menu" is a text to be found on a label.
    ASSERT_EQ(monkey.avoid.size(), 2u);
    EXPECT_EQ(monkey.avoid[1].kind, drive::Target::Kind::Text);
    EXPECT_EQ(std::get<drive::Wait>(steps[5].action).what, drive::Wait::What::GameOver);
    EXPECT_EQ(std::get<drive::Expect>(steps[6].action).what, drive::Expect::What::CameraStill);
}

}  // namespace
