// The two shipped tutorial arenas with "game_gui" and "tutorial_gui", as a tutorial game
// built without the menus: the steps start with the game, the panel slides in with the
// words for the device in use, and the powerups tutorial fills the kit, rims the kit
// button to press and goes back to its first step when the order is cancelled.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../games/shipped_arena.h"
#include "core/views/i_kit_powerup_button_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/tutorials/tutorial_helper.h"
#include "helpers/tutorials/tutorial_views.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/game_kit_powerup_view_helper.h"
#include "stage/input/input.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/ui.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;

class TutorialArena : public testing::Test {
protected:
    void Start(const std::string& arena) {
        shipped_arena::AddContent(stage);
        stage.Get<stage::ui::Ui>().SetScreenSize({1280, 720});
        game::BattleSettings settings;
        settings.arenaScene = arena;
        settings.gameType = core::GameTypeId::Tutorial;
        settings.gameMode = core::GameModeId::Tutorial;
        settings.moreGuiScenes = {"tutorial_gui"};
        battle.Start(settings);
        ASSERT_TRUE(TickUntil([&] { return Tutorial() && Tutorial()->CurrentStepId() == 1; }, 900))
            << Errors();
        ASSERT_EQ(manager()->GetTurnControllerHelper()->GetActiveTeamId(), 0);
        gui = stage.FindObjectOfType<helpers::DefaultTutorialGUIHelper>();
        ASSERT_NE(gui, nullptr);
    }
    void TearDown() override { EXPECT_EQ(Errors(), ""); }

    bool TickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            stage.Tick(1.0f / 60);
        return done();
    }
    void Ticks(int frames) {
        TickUntil([] { return false; }, frames);
    }
    helpers::GameManagerHelper* manager() { return battle.Manager(); }
    helpers::TutorialHelper* Tutorial() { return stage.FindObjectOfType<helpers::TutorialHelper>(); }
    std::string PanelText() {
        stage::Object* text = gui->Owner().FindChild("Tutorial Panel/Text Panel/Text");
        return text ? text->GetComponent<stage::ui::Text>()->text : "";
    }
    bool TextPanelShows() { return gui->Owner().FindChild("Tutorial Panel/Text Panel")->ActiveSelf(); }
    stage::Vec2 PanelPosition() {
        return stage.Find("Tutorial GUI/Tutorial Panel")->GetComponent<stage::ui::RectTransform>()->position;
    }
    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }

    stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    helpers::DefaultTutorialGUIHelper* gui = nullptr;
};

TEST_F(TutorialArena, TheFirstTutorialSlidesItsPanelInWithTheMouseWordsAndKeepsTheKitAway) {
    Start("arena_training_field");
    EXPECT_TRUE(gui->IsVisible());
    EXPECT_FALSE(TextPanelShows()) << "the words come when the panel has arrived";
    // 166 canvas units at 700 a second: a quarter of a second.
    EXPECT_TRUE(TickUntil([&] { return !gui->IsSliding(); }, 16));
    EXPECT_EQ(PanelPosition(), (stage::Vec2{0, 16}));
    EXPECT_TRUE(TextPanelShows());
    EXPECT_NE(PanelText().find("Press and hold the mouse button"), std::string::npos) << PanelText();
    auto* kit = stage.FindObjectOfType<helpers::GameKitPowerupViewHelper>();
    ASSERT_NE(kit, nullptr);
    EXPECT_FALSE(kit->IsEnabled()) << "the first tutorial has no kit";

    // A finger on the screen: the step's words are now those for touch.
    stage.Get<stage::Input>().Feed(stage::TouchEvent{1, stage::TouchPhase::Began, {20, 20}});
    Ticks(1);
    stage.Get<stage::Input>().Feed(stage::TouchEvent{1, stage::TouchPhase::Ended, {20, 20}});
    Ticks(1);
    EXPECT_NE(Tutorial()->GetCurrentStep()->GetTutorialText().find("Touch and hold him"), std::string::npos);
}

TEST_F(TutorialArena, ThePowerupsTutorialRimsTheKitButtonToPressAndACancelGoesBackToItsFirstStep) {
    Start("arena_supply_depot");
    auto* kit = stage.FindObjectOfType<helpers::GameKitPowerupViewHelper>();
    ASSERT_NE(kit, nullptr);
    ASSERT_TRUE(TickUntil([&] { return static_cast<bool>(kit->GetPowerupButton(2)->GetPowerup()); }, 10));
    EXPECT_TRUE(kit->IsSliding()) << "the kit, filled after the turn began, comes in";
    Ticks(60);

    auto* input = stage.FindObjectOfType<helpers::PlayerInputHelper>();
    ASSERT_NE(input, nullptr);
    // The mode button's switch of a held unit, as the input raises it.
    input->OnPlayerInputChanged().Raise(core::PlayerInputModeId::Combat);
    ASSERT_TRUE(TickUntil([&] { return Tutorial()->CurrentStepId() == 2; }, 5));
    stage::Object* rim = stage.Find("Tutorial GUI/Kit Highlight");
    ASSERT_TRUE(rim->GetComponent<stage::ui::Image>()->Enabled()) << "the rim blinks on at once";
    // On a 1280 by 720 screen a canvas unit is a pixel: the rim's pivot stands on the
    // button's, its top middle: 64 in from the left edge (the panel at 12, half its
    // width further) and 203 down from the top (8 below the panel's top).
    const stage::ui::RectTransform& rimRect = *rim->GetComponent<stage::ui::RectTransform>();
    const core::Vector3 button = kit->GetPowerupButton(0)->GetGUIPositionXYZ();
    EXPECT_NEAR(button[0], 64, 1);
    EXPECT_NEAR(button[1], 720 - 203, 1);
    EXPECT_NEAR(rimRect.position.x, button[0], 0.01);
    EXPECT_NEAR(rimRect.position.y, button[1], 0.01);

    input->OnPlayerInputCancel().Raise(core::PlayerInputModeId::None);
    ASSERT_TRUE(TickUntil([&] { return Tutorial()->CurrentStepId() == 1; }, 5));
    EXPECT_NE(PanelText().find("Powerups from your kit"), std::string::npos) << PanelText();
}

// The lesson's end pays what its view shows into the profile, and the stored tier follows:
// a newcomer starts below every tier, and the first map opens only from tier 0.
TEST_F(TutorialArena, TheEndOfTheFirstTutorialPaysItsExperienceAndRaisesTheTier) {
    Start("arena_training_field");
    auto* profile = stage.FindObjectOfType<helpers::UserDataHelper>(true);
    ASSERT_NE(profile, nullptr);
    const std::int64_t before = profile->GetExperiencePoints();
    ASSERT_LT(profile->GetExperienceTier(), 0) << "a fresh profile";
    Tutorial()->GetTutorialController().CompleteTutorial();
    EXPECT_EQ(profile->GetExperiencePoints(), before + 50);
    EXPECT_GE(profile->GetExperienceTier(), 1);
    EXPECT_EQ(profile->GetCurrentTutorial(), 1);
}

}  // namespace
