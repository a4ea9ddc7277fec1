// How the shipped "game_gui" scene looks over games on the shipped Forest arena: the
// turn banner says "Your turn" in the player's colour, names the AI's team in its own
// and each team when two people share the screen, and at the end who has won; an empty
// kit's panel never shows.

#include <gtest/gtest.h>

#include "../games/shipped_arena.h"
#include "game/battle/configured_battle.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/game_kit_powerup_view_helper.h"
#include "helpers/views/turn_banner_view.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

struct Shown {
    std::string label;
    stage::Vec4 chip;
    bool visible;
};

Shown BannerOf(stage::Stage& stage) {
    stage::Object* banner = stage.Find("Game GUI/Turn Banner");
    if (!banner)
        throw std::runtime_error("no turn banner in the HUD");
    return {banner->FindChild("Label")->GetComponent<stage::ui::Text>()->text,
            banner->FindChild("Chip")->GetComponent<stage::ui::Image>()->colour, banner->ActiveInHierarchy()};
}

constexpr stage::Vec4 kRed{0.9f, 0.22f, 0.18f, 1};
constexpr stage::Vec4 kBlue{0.3f, 0.55f, 1.0f, 1};

TEST(TurnBannerView, SaysYourTurnToThePlayerAndNamesTheAIsTeam) {
    stage::Stage stage{shipped_arena::Options()};
    stage.Log().ClearSinks();
    shipped_arena::AddContent(stage);
    game::ConfiguredBattle battle{stage};
    ASSERT_TRUE(shipped_arena::StartMatch(
        stage, battle, {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None}, 1,
        3));
    helpers::TurnControllerHelper* turns = battle.Manager()->GetTurnControllerHelper();
    ASSERT_EQ(turns->GetActiveTeamId(), 0);
    Shown shown = BannerOf(stage);
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.label, "Your turn");
    EXPECT_EQ(shown.chip, kRed);

    turns->SetActiveTeamId(1);
    shown = BannerOf(stage);
    EXPECT_EQ(shown.label, "Blue's turn");
    EXPECT_EQ(shown.chip, kBlue);

    // The AI's team is knocked out and the game ends (as its mode ends it when one team
    // is left): the banner says who has won.
    turns->DeactivateTeam(1);
    battle.Manager()->GetGameControllerHelper()->HandleGameEnded();
    shown = BannerOf(stage);
    EXPECT_EQ(shown.label, "You win!");
    EXPECT_EQ(shown.chip, kRed);
    turns->SetActiveTeamId(0);  // a turn that begins after the end changes nothing
    EXPECT_EQ(BannerOf(stage).label, "You win!");
    EXPECT_TRUE(shipped_arena::UnexpectedErrors(stage).empty())
        << shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage));
}

TEST(TurnBannerView, NamesEachTeamWhenTwoPeopleShareTheScreen) {
    stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    ASSERT_TRUE(shipped_arena::StartTwoPlayerMatch(stage, battle));
    helpers::TurnControllerHelper* turns = battle.Manager()->GetTurnControllerHelper();
    ASSERT_EQ(turns->GetActiveTeamId(), 0);
    EXPECT_EQ(BannerOf(stage).label, "Red's turn");
    turns->SetActiveTeamId(1);
    EXPECT_EQ(BannerOf(stage).label, "Blue's turn");
    EXPECT_EQ(BannerOf(stage).chip, kBlue);
}

TEST(KitPanel, AnEmptyKitsPanelStaysOffTheScreenWhenThePlayersTurnEnds) {
    stage::Stage stage{shipped_arena::Options()};
    stage.Log().ClearSinks();
    shipped_arena::AddContent(stage);
    game::ConfiguredBattle battle{stage};
    ASSERT_TRUE(shipped_arena::StartMatch(
        stage, battle, {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None}, 1,
        3));
    auto* panel = stage.FindObjectOfType<helpers::GameKitPowerupViewHelper>();
    ASSERT_NE(panel, nullptr);
    const float hidden = panel->GetComponent<stage::ui::RectTransform>()->position.x;
    helpers::TurnControllerHelper* turns = battle.Manager()->GetTurnControllerHelper();
    ASSERT_EQ(turns->GetActiveTeamId(), 0);
    turns->HandleTurnEnd(0);
    for (int frame = 0; frame < 60; ++frame) {
        stage.Tick(1.0f / 60);
        ASSERT_EQ(panel->GetComponent<stage::ui::RectTransform>()->position.x, hidden) << "frame " << frame;
    }
}

}  // namespace
