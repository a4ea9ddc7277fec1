// The shipped main menu, reached through the shipped start-up: its locks by tutorial
// progress, where each game type leads and in which order the scenes load, a screen
// that cannot load, multiplayer without the sign-in, a connection left open, and the
// advert consent of the settings panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/experience/player_experience_controller.h"
#include "core/game_config/game_type_id.h"
#include "core/multiplayer/i_multiplayer_connect_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/main_menu_gui_helper.h"
#include "helpers/views/settings_view_helper.h"
#include "services/adverts/adverts.h"
#include "services/games/games.h"
#include "services/rooms/network.h"
#include "stage/storage/preferences.h"
#include "stage/storage/storage.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "stage/ui/toggle.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "support/locale_guard.h"
#include "support/refusing_games.h"
#include "support/temp_folder.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = core::stage_helpers;
using core::GameTypeId;

/// A connection to the networking service that the menu should end.
class OpenConnection : public stage::Component, public core::IMultiplayerConnectHelper {
public:
    // Nothing is described, so the scene text that creates this component gives only its type.
    static void Describe(stage::Schema<OpenConnection>&) {}
    void Disconnect() override { ++disconnects; }
    int disconnects = 0;
};
// The initialiser runs for its effect: it makes the name known to the scene loader, and the
// connection test below uses that same name in its scene text.
const bool registered = stage::RegisterComponent<OpenConnection>("MenuTestOpenConnection");

class MainMenuTest : public testing::Test {
protected:
    // Plays the whole start-up before each test body: splash, sign-in, preload and then the menu.
    // A test therefore begins on a freshly made main menu with a new profile.
    explicit MainMenuTest(bool signInWorks = true) {
        // The storage is pointed at the temporary folder before a scene loads, so no profile or
        // preference from an earlier run can change the locks or the consent a test expects.
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
        stage.Log().ClearSinks();
        // Added after the sinks are cleared, since clearing later would remove this one too. It
        // keeps the messages and not just a count, so the destructor can print the first.
        stage.Log().AddSink([&](const base::LogRecord& record) {
            if (record.level == base::LogLevel::Error)
                errors.push_back(record.message);
        });
        // Loads and unloads share one list, an unload marked with a leading minus, so a test can
        // compare their order across both kinds: "game_managers" followed by "-main_menu_vr" means
        // the menu went last.
        stage.GetScenes().OnSceneLoaded.Add(
            [&](stage::Scene& scene, stage::LoadMode) { loads.push_back(scene.Name()); });
        stage.GetScenes().OnSceneUnloaded.Add(
            [&](stage::Scene& scene) { loads.push_back("-" + scene.Name()); });
        // The refusing service has to be in place before the splash loads, because the start-up
        // signs in on its own.
        if (!signInWorks)
            stage.Get<services::Games>().SetService(std::make_unique<testing_support::RefusingGames>());
        stage.GetScenes().LoadNow("splash");
        Tick(80);
        // A refused sign-in leaves a dialog open, and the start-up is carried on by cancelling it.
        // If the dialog were not there after the 80 frames, the lookup would throw and the test
        // would fail here.
        if (!signInWorks)
            Button("Sign In/Panel/Dialog/Sign In Cancel Button").OnClick({});
        // Both conditions are needed: the menu can be loaded while preload is still there, and the
        // scene log would then receive the unload of preload in the middle of a test.
        TickUntil([&] {
            return stage.GetScenes().IsLoaded("main_menu_vr") && !stage.GetScenes().IsLoaded("preload");
        });
        // Answers the privacy question with a refusal, which gives the advert test its starting
        // point: the toggle is off and no choice is stored.
        stage.Get<services::Adverts>().AnswerPrivacy(false);
        Tick(2);
    }
    // Compares exact numbers, so an expected error that fails to appear is caught as well as one
    // too many.
    ~MainMenuTest() override {
        EXPECT_EQ(errors.size(), expectedErrors) << (errors.empty() ? "" : errors.front());
    }

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }
    // Returns nothing because ASSERT_TRUE needs a void function. A failed assertion leaves only
    // this helper: the test is marked as failed, but its next lines still run.
    template <class F>
    void TickUntil(F done) {
        // The condition is tried before each frame, so one that already holds costs no frame. The
        // limit of 300 frames is five seconds of stage time.
        for (int i = 0; i < 300 && !done(); ++i)
            Tick(1);
        ASSERT_TRUE(done());
    }
    /// The object at that path, shown or not.
    stage::Object& At(const std::string& path) {
        // "Canvas/Orders/Match" splits at 6 into the root "Canvas" and the child path
        // "Orders/Match". With no slash the position is npos, and substr then gives the whole path
        // as the root name.
        const std::size_t slash = path.find('/');
        std::vector<stage::Scene*> scenes = stage.GetScenes().Loaded();
        // Objects kept across loads belong to no loaded scene, so their scene is added by hand. It
        // comes last, so a match in a loaded scene wins.
        scenes.push_back(&stage.GetScenes().KeptScene());
        // A root of the right name that lacks the child does not end the search, as several scenes
        // may have a root called "Canvas". Roots being destroyed are passed over, so a path does
        // not lead to an object on its way out. Finding nothing throws, so callers get a reference
        // without a check.
        for (stage::Scene* scene : scenes)
            for (stage::Object* root : scene->RootObjects())
                if (root->Name() == path.substr(0, slash) && !root->IsBeingDestroyed())
                    if (stage::Object* found =
                            slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1)))
                        return *found;
        throw std::runtime_error("no " + path);
    }
    stage::ui::Button& Button(const std::string& path) { return *At(path).GetComponent<stage::ui::Button>(); }
    bool Interactable(const std::string& order) { return Button("Canvas/Orders/" + order).IsInteractable(); }
    /// Loads the menu again, as going back to it does.
    void ReloadMenu() {
        // Single replaces all that is loaded, which also drops a game_managers scene left by an
        // earlier press.
        stage.GetScenes().Load("main_menu_vr", stage::LoadMode::Single);
        TickUntil([&] { return stage.GetScenes().IsLoaded("main_menu_vr"); });
        Tick(2);
    }
    // One empty object is enough for a scene to load by that name, so the tests of the load order
    // do not depend on what the real screens hold.
    void AddScreen(const std::string& name) {
        stage.GetContent().AddText("scenes/" + name + ".json", R"({"objects": [{"name": "Screen"}]})");
    }
    GameTypeId GameType() { return helpers::GameConfigHelper::Instance(stage)->GetGameType(); }
    // The caller takes loads.size() just before the press and passes it here, which leaves out the
    // entries of the start-up and of earlier reloads.
    std::vector<std::string> LoadsSince(std::size_t from) { return {loads.begin() + from, loads.end()}; }

    // Declared before the stage, so it is destroyed after it and the folder still exists while the
    // stage shuts down.
    testing_support::TempFolder home;
    stage::Stage stage{{.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)}};
    std::vector<std::string> loads, errors;
    std::size_t expectedErrors = 0;
};

TEST_F(MainMenuTest, ANewcomerCanPressOnlyTutorialsAndAFinishedTutorialOpensTheRest) {
    for (const char* order : {"Campaign", "Match", "Multiplayer", "Scenarios"})
        EXPECT_FALSE(Interactable(order)) << order;
    EXPECT_TRUE(Interactable("Tutorials"));
    // ActiveInHierarchy also takes the parents into account, so this holds only if the hint can
    // really be seen. ActiveSelf below looks at the object's own flag alone.
    EXPECT_TRUE(At("Canvas/Orders Panel/Locked Hint").ActiveInHierarchy());
    EXPECT_FALSE(At("Canvas/Orders/Scenario Editor").ActiveSelf());

    stage.Instance<helpers::UserDataHelper>()->SetCurrentTutorial(1);
    // The menu is made anew before the locks are read again, since the changed progress is
    // expected to show on a new menu.
    ReloadMenu();
    for (const char* order : {"Tutorials", "Campaign", "Match", "Multiplayer", "Scenarios"})
        EXPECT_TRUE(Interactable(order)) << order;
    EXPECT_FALSE(At("Canvas/Orders Panel/Locked Hint").ActiveInHierarchy());
}

TEST_F(MainMenuTest, EachGameTypeWritesItsTypeAndOfflineModeAndLoadsItsScreensInItsOrder) {
    AddScreen("map_selection_vr");
    AddScreen("mission_options_vr");
    // With the tutorial unfinished only Tutorials could be pressed, and the other rows would lead
    // nowhere.
    stage.Instance<helpers::UserDataHelper>()->SetCurrentTutorial(1);
    auto& network = stage.Get<services::Network>();
    // offlineBefore is set on the network ahead of the press and offlineAfter is expected after
    // it. A row where they differ shows that the type writes the mode; a row where they agree
    // shows that the mode was left or written alike.
    struct Case {
        const char* button;
        GameTypeId type;
        bool offlineBefore, offlineAfter;
        std::vector<std::string> loads;
    };
    // The map screen comes ahead of the game managers here, while the Tutorials row expects the
    // managers first. In both the menu is unloaded last, once its successors are there.
    const std::vector<std::string> mapSelect{"map_selection_vr", "game_managers", "-main_menu_vr"};
    // Campaign stands twice, with false and with true, because it must keep whichever mode it
    // finds. Match and Scenarios turn offline mode on from off, and Multiplayer turns it off from
    // on.
    for (const Case& c : {Case{"Match", GameTypeId::Match, false, true, mapSelect},
                          Case{"Campaign", GameTypeId::Campaign, false, false, mapSelect},
                          Case{"Campaign", GameTypeId::Campaign, true, true, mapSelect},
                          Case{"Scenarios", GameTypeId::Scenario, false, true, mapSelect},
                          Case{"Multiplayer", GameTypeId::Multiplayer, true, false, mapSelect},
                          Case{"Tutorials",
                               GameTypeId::Tutorial,
                               true,
                               true,
                               {"game_managers", "mission_options_vr", "-main_menu_vr"}}}) {
        SCOPED_TRACE(c.button);
        ReloadMenu();
        // If the managers were still loaded from the previous row, the press would not load them
        // again and the expected list would be one entry too long.
        ASSERT_FALSE(stage.GetScenes().IsLoaded("game_managers"));
        network.SetOfflineMode(c.offlineBefore);
        // Read after the reload, so that the reload's own entries are not taken for those of the
        // press.
        const std::size_t from = loads.size();
        Button(std::string("Canvas/Orders/") + c.button).Click();
        // No frame has run since the press, so the type and the mode must be written by the press
        // itself, before the next screens load and can read them.
        EXPECT_EQ(GameType(), c.type);
        EXPECT_EQ(network.OfflineMode(), c.offlineAfter);
        // The menu's unload is the last expected entry, so the list is complete once the menu is
        // gone.
        TickUntil([&] { return !stage.GetScenes().IsLoaded("main_menu_vr"); });
        EXPECT_EQ(LoadsSince(from), c.loads);
    }

    // With the game managers already there only the set-up screen loads.
    ReloadMenu();
    // Additive keeps the menu open beside the managers. The position in the list is taken after
    // this load, which therefore does not count as one caused by the press.
    stage.GetScenes().LoadNow("game_managers", stage::LoadMode::Additive);
    const std::size_t from = loads.size();
    Button("Canvas/Orders/Tutorials").Click();
    TickUntil([&] { return !stage.GetScenes().IsLoaded("main_menu_vr"); });
    EXPECT_EQ(LoadsSince(from), (std::vector<std::string>{"mission_options_vr", "-main_menu_vr"}));
}

TEST_F(MainMenuTest, AScreenThatCannotLoadLeavesTheMenuUsable) {
    // A set-up scene that cannot be read, as a broken download would leave it.
    stage.GetContent().AddText("scenes/mission_options_vr.json", "{\"objects\": [");
    const std::size_t from = loads.size();
    Button("Canvas/Orders/Tutorials").Click();
    Tick(10);
    expectedErrors = 1;  // the unreadable set-up scene, logged by the load
    EXPECT_TRUE(stage.GetScenes().IsLoaded("main_menu_vr"));
    // The managers load first for a tutorial, so they are in before the set-up scene fails. The
    // missing "-main_menu_vr" shows that the menu is given up only after a successful load.
    EXPECT_EQ(LoadsSince(from), (std::vector<std::string>{"game_managers"}));
    // Puts a readable scene under the same name, so the second press takes the same way and now
    // succeeds. expectedErrors stays at 1, which means this attempt may log nothing.
    AddScreen("mission_options_vr");
    Button("Canvas/Orders/Tutorials").Click();
    TickUntil([&] { return !stage.GetScenes().IsLoaded("main_menu_vr"); });
}

TEST_F(MainMenuTest, OpeningTheMenuEndsAConnectionLeftOpen) {
    stage.GetScenes().LoadFromText(
        "connection",
        R"({"objects": [{"name": "Connection", "components": [{"type": "MenuTestOpenConnection"}]}]})",
        stage::LoadMode::Additive);
    // ReloadMenu loads with Single and would destroy the connection along with its scene. Kept
    // across loads, it is still there to be disconnected, and the pointer taken below stays valid
    // for the count.
    stage.KeepAcrossLoads(At("Connection"));
    auto* connection = stage.FindObjectOfType<OpenConnection>();
    ReloadMenu();
    // Exactly one call: the menu must neither skip the connection nor end it twice while it is
    // being made.
    EXPECT_EQ(connection->disconnects, 1);
}

TEST_F(MainMenuTest, TheAdvertChoiceIsStoredAndHoldsFromTheNextStart) {
    auto& adverts = stage.Get<services::Adverts>();
    auto& preferences = stage.Get<stage::Storage>().GetPreferences();
    EXPECT_FALSE(preferences.HasKey(helpers::SettingsViewHelper::kConsentKey))
        << "nothing stored before a choice";
    Button("Canvas/Corner/Settings").Click();
    // At also finds hidden objects, so finding the toggle proves nothing about the panel; the
    // assertion that follows checks that it is shown.
    auto* toggle = At("Settings Canvas/Settings/Adverts/Personalised").GetComponent<stage::ui::Toggle>();
    ASSERT_TRUE(toggle->Owner().ActiveInHierarchy());
    EXPECT_FALSE(At("Canvas").ActiveSelf()) << "the settings close the other panels";
    EXPECT_FALSE(At("Settings Canvas/Settings/Apple").ActiveSelf());
    EXPECT_FALSE(toggle->isOn);
    // The toggle starts off and each click flips it, so the values are those after the click. The
    // round ends on true, so "accept" is the stored choice that the last check depends on.
    for (const bool on : {true, false, true}) {
        toggle->OnClick({});
        EXPECT_EQ(preferences.GetString(helpers::SettingsViewHelper::kConsentKey), on ? "accept" : "deny");
        EXPECT_EQ(adverts.PersonalisedConsent(), on);
    }
    Button("Settings Canvas/Settings/Close").Click();
    EXPECT_TRUE(At("Canvas").ActiveSelf()) << "closing brings back the menu";
    EXPECT_FALSE(At("Settings Canvas/Settings").ActiveSelf());

    // Something else turned the consent off; the stored choice holds again once the menu is made.
    adverts.SetPersonalisedConsent(false);
    // The consent in force is now false and the stored choice is still "accept". Only reading the
    // preference again can make the check below pass.
    ReloadMenu();
    EXPECT_TRUE(adverts.PersonalisedConsent());
}

TEST_F(MainMenuTest, TheProgressPanelsShowTheProfileInTheirFormatsAndTheGoldFollowsEachChange) {
    // The "C" locale groups no digits, so the commas expected in "1,234,567" must come from the
    // menu's own formatting and not from the machine's settings.
    testing_support::LocaleGuard plain("C");
    auto* profile = stage.Instance<helpers::UserDataHelper>();
    EXPECT_EQ(At("Canvas/Player/Tier/Value").GetComponent<stage::ui::Text>()->text,
              std::to_string(core::PlayerExperienceController::TierOf(0)))
        << "a new profile, with no tier stored, reads the tier its points reach";
    // The profile can only be added to, so the difference to the target is added: present points
    // plus (start of tier 5 minus present points) lands exactly on the first point of tier 5. The
    // command points below reach 1234567 in the same way.
    profile->AddExperiencePoints(core::PlayerExperienceController::TierStart(5) -
                                 profile->GetExperiencePoints());
    profile->AddCommandPointsValue(1234567 - profile->GetCommandPointsValue());
    ReloadMenu();
    // The same profile is shown by other views beside the menu. Additive keeps the menu's own
    // panels open, so both can be read and compared.
    stage.GetScenes().LoadFromText(
        "info",
        R"({"objects": [{"name": "Info", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"},
          {"type": "UserInfoViews", "fields": {"textXP": "Info/Panel/XP", "textCP": "Info/Panel/CP", "textGold": "Info/Panel/Gold"}}],
         "children": [{"name": "XP", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                      {"name": "CP", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                      {"name": "Gold", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
        {"name": "Purse", "components": [{"type": "RectTransform"}, {"type": "Text"},
          {"type": "UserGoldViewHelper", "fields": {"userGoldText": "Info/Purse"}}]}]}]})",
        stage::LoadMode::Additive);
    Tick(1);
    const auto text = [&](const std::string& path) { return At(path).GetComponent<stage::ui::Text>()->text; };
    EXPECT_EQ(text("Canvas/Player/Tier/Value"), "5");
    EXPECT_EQ(text("Canvas/Player/Points/Value"), "1,234,567");
    // The two views differ on purpose in this check: tier 5 is "5" on the menu and padded to "05"
    // here, and the command points have separators there and none here.
    EXPECT_EQ(text("Info/Panel/XP"), "05");
    EXPECT_EQ(text("Info/Panel/CP"), "1234567");
    // Read from the profile and kept as text before the change below, so it serves as the starting
    // value for one view and the unchanged value for the other.
    const std::string gold = std::to_string(profile->GetPVPCurrencyValue());
    EXPECT_EQ(text("Info/Purse"), gold);

    profile->AddPVPCurrency(3);
    // No frame runs between the change and this line, so the view must be told of the change and
    // cannot be reading the profile once a frame.
    EXPECT_EQ(text("Info/Purse"), std::to_string(std::stoi(gold) + 3)) << "at once";
    EXPECT_EQ(text("Canvas/Player/Gold/Value"), gold) << "the menu's panel keeps the values it started with";
}

class MainMenuSignedOutTest : public MainMenuTest {
protected:
    // Passes false, so the base constructor puts in the refusing service and cancels the sign-in
    // dialog on the way to the menu.
    MainMenuSignedOutTest() : MainMenuTest(false) {}
};

TEST_F(MainMenuSignedOutTest, MultiplayerAsksForTheSignInAndClosingItBringsBackTheMenu) {
    // Multiplayer is locked for a newcomer. Without this the press would be stopped by the lock
    // and the sign-in would not be asked for.
    stage.Instance<helpers::UserDataHelper>()->SetCurrentTutorial(1);
    ReloadMenu();
    const std::size_t from = loads.size();
    Button("Canvas/Orders/Multiplayer").Click();
    Tick(5);
    // The sign-in is asked for before anything is written: the game type is untouched and, as the
    // empty list below shows, no scene has been loaded.
    EXPECT_EQ(GameType(), GameTypeId::Unknown);
    EXPECT_FALSE(At("Canvas").ActiveSelf());
    EXPECT_TRUE(At("Auth Canvas/Sign In Needed").ActiveSelf());
    EXPECT_TRUE(LoadsSince(from).empty());

    Button("Auth Canvas/Sign In Needed/Close").Click();
    EXPECT_TRUE(At("Canvas").ActiveSelf());
    EXPECT_FALSE(At("Auth Canvas/Sign In Needed").ActiveSelf());
}

}  // namespace
