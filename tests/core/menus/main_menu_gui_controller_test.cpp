/*
 * Runs the main menu controller's Init against a recording helper and a mocked profile, then
 * compares the complete list of button calls. The tutorial number in the profile is the one input
 * that varies, so a single parameterised test covers both the locked and the open menu.
 */
#include "core/menus/main_menu_gui_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menus/i_main_menu_gui_helper.h"
#include "support/battle_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using ::testing::NiceMock;
using ::testing::Return;

// Records the calls in order, so the test sees both the flags and their sequence.
class MenuRecorder : public base::Trackable, public core::IMainMenuGUIHelper {
public:
    void ActivateMatchButton() override { calls.push_back("+match"); }
    void ActivateCampaignButton() override { calls.push_back("+campaign"); }
    void ActivateMultiplayerButton() override { calls.push_back("+multiplayer"); }
    void DeactivateMatchButton() override { calls.push_back("-match"); }
    void DeactivateCampaignButton() override { calls.push_back("-campaign"); }
    void DeactivateMultiplayerButton() override { calls.push_back("-multiplayer"); }
    void ActivateScenariosButton() override { calls.push_back("+scenarios"); }
    void DeactivateScenariosButton() override { calls.push_back("-scenarios"); }
    std::vector<std::string> calls;
};

struct TutorialCase {
    int currentTutorial;
    std::vector<std::string> expected;
};

class MainMenuGUIControllerTest : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(MainMenuGUIControllerTest, OpensTheGameTypesOnlyAfterTheFirstTutorial) {
    NiceMock<battle_fakes::MockUserData<base::Trackable>> userData;
    // ON_CALL supplies an answer without demanding a call, so the test does not fix how often the
    // controller reads the tutorial number.
    ON_CALL(userData, GetCurrentTutorial()).WillByDefault(Return(GetParam().currentTutorial));
    MenuRecorder menu;
    // Declared after the profile and the recorder, so it is destroyed before them and its helpers
    // outlive it.
    core::MainMenuGUIController controller;
    controller.SetMainMenuGUIHelper(menu);
    controller.SetUserDataHelper(userData);

    controller.Init();

    EXPECT_EQ(menu.calls, GetParam().expected);
    EXPECT_EQ(controller.PlayerHasCompletedTutorial1(), GetParam().currentTutorial > 0);
}

// The vectors are compared element by element, so the right four flags in another sequence would
// still fail. Note that the two lists do not share an order: multiplayer comes first when locked,
// scenarios when open.
const std::vector<std::string> kLocked{"-multiplayer", "-scenarios", "-match", "-campaign"};
const std::vector<std::string> kOpen{"+scenarios", "+multiplayer", "+match", "+campaign"};

// 0 and 1 sit on either side of the boundary. -1 shows that a negative number counts as locked
// too, and 3 that the menu stays open after later tutorials.
INSTANTIATE_TEST_SUITE_P(Progress, MainMenuGUIControllerTest,
                         ::testing::Values(TutorialCase{0, kLocked}, TutorialCase{-1, kLocked},
                                           TutorialCase{1, kOpen}, TutorialCase{3, kOpen}));

}  // namespace
