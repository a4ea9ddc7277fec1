// The input modes and the kit powerups in a game on the shipped Forest arena, driven by
// pointer events alone (mouse and touch): a held unit's ghost is placed by a tap and by
// a drag, the confirmed move walks at most the unit's range; in the Combat mode a
// press picks the enemy and the confirmed attack runs, with a kit powerup's bonus on
// the attacker until the attack is over and its cooldown shown afterwards.

#include <gtest/gtest.h>

#include <cmath>

#include "core/combat/i_unit_combat_helper.h"
#include "core/input/i_player_camera_input_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_unit_ghost_view_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/camera/player_camera_input_helper.h"
#include "helpers/environment/terrain_mask_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/combat_input_mode_helper.h"
#include "helpers/input/input_mode_helper.h"
#include "helpers/input/move_input_mode_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/map/map_utils.h"
#include "helpers/powerups/kit_powerup_selector_helper.h"
#include "helpers/powerups/xml_powerups_database_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/game_kit_powerup_view_helper.h"
#include "helpers/views/kit_powerup_button_helper.h"
#include "input_game.h"
#include "stage/input/input.h"
#include "stage/physics/physics.h"
#include "stage/render/camera.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;

enum class Device { Mouse, Touch };

class InputModesGame : public input_game::InputGame<testing::TestWithParam<Device>> {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
        // The kit the player packed: the attack range and the move range boosts.
        stage.GetScenes().LoadNow("preload", stage::LoadMode::Additive);
        auto* kit = helpers::KitPowerupSelectorHelper::Instance(stage);
        auto* database = helpers::XMLPowerupsDatabaseHelper::Instance(stage);
        ASSERT_TRUE(kit && database);
        kit->AddPowerup(database->FindPowerupById("attack_range_50"));
        kit->AddPowerup(database->FindPowerupById("move_range_100"));

        StartBattle();
        if (HasFatalFailure())
            return;
        kitPanel = stage.FindObjectOfType<helpers::GameKitPowerupViewHelper>();
        ASSERT_NE(kitPanel, nullptr) << "no kit panel in the game's views";
        ASSERT_NE(input->GetPlayerInputMode(core::PlayerInputModeId::Combat), nullptr);
    }
    void WaitForHumanTurn() {
        for (int i = 0; i < 3600 && !input->GetController().TakesOrders(); ++i) {
            Tick();
            // An AI with nothing to do keeps its turn: close it as a finished turn is.
            if (i % 600 == 599 && turns->GetActiveTeamId() == 1) {
                turns->TurnComplete();
                turns->NextTurn();
            }
        }
        ASSERT_TRUE(input->GetController().TakesOrders()) << Errors();
    }
    void Down(std::array<float, 2> at) {
        auto& in = stage.Get<stage::Input>();
        if (GetParam() == Device::Touch) {
            in.Feed(stage::TouchEvent{1, stage::TouchPhase::Began, at});
        } else {
            in.Feed(stage::MouseMoveEvent{at});
            in.Feed(stage::MouseButtonEvent{0, true, at});
        }
    }
    void MoveTo(std::array<float, 2> at) {
        auto& in = stage.Get<stage::Input>();
        if (GetParam() == Device::Touch)
            in.Feed(stage::TouchEvent{1, stage::TouchPhase::Moved, at});
        else
            in.Feed(stage::MouseMoveEvent{at});
    }
    void Up(std::array<float, 2> at) {
        auto& in = stage.Get<stage::Input>();
        if (GetParam() == Device::Touch)
            in.Feed(stage::TouchEvent{1, stage::TouchPhase::Ended, at});
        else
            in.Feed(stage::MouseButtonEvent{0, false, at});
    }
    /// Presses at a point for a number of frames, then lets go.
    void Hold(std::array<float, 2> at, int frames) {
        Down(at);
        Tick(frames);
        Up(at);
        Tick();
    }
    /// A drag between two points of the world, where they are on the screen at each step
    /// (the camera may still be easing into its view).
    void Drag(stage::Vec3 from, stage::Vec3 to, int steps) {
        Down(Screen(stage::ToArray(from)));
        Tick();
        for (int i = 1; i <= steps; ++i) {
            MoveTo(Screen(stage::ToArray(from + (to - from) * (static_cast<float>(i) / steps))));
            Tick();
        }
        Up(Screen(stage::ToArray(to)));
        Tick();
    }
    /// A tap on a widget, where the player sees it.
    void Tap(stage::Object& widget) {
        Tick(2);  // where the last frames have put it (the panel follows the ghost)
        const auto rect = widget.GetComponent<stage::ui::RectTransform>()->CanvasRect();
        Hold({rect.Centre().x, rect.Centre().y}, 2);
    }
    /// A button of the unit action panel: "Move", "Combat", "Confirm", "Cancel".
    stage::Object& PanelButton(const std::string& name) {
        stage::Object* button = input->Owner().FindChild("Root/Panel/" + name + " Button");
        if (!button)
            throw std::runtime_error("the action panel has no " + name + " button");
        return *button;
    }
    /// The ground `distance` from the unit, towards the arena's middle.
    stage::Vec3 Ground(base::Ref<core::IUnitHelper> unit, float distance, float sideways = 0) {
        const stage::Vec3 at = stage::ToVec3(unit->GetPosition());
        stage::Vec3 in = glm::normalize(stage::Vec3(-at.x, 0, -at.z));
        const stage::Vec3 side(-in.z, 0, in.x);
        return helpers::MapUtils::GetPointOnNavMesh(stage, at + in * distance + side * sideways, -1, 100);
    }
    helpers::DefaultKitPowerupButton* KitButton(int index) {
        return dynamic_cast<helpers::DefaultKitPowerupButton*>(kitPanel->GetPowerupButton(index).Get());
    }
    bool MaskOn() {
        auto* mask = stage.FindObjectOfType<helpers::TerrainMaskHelper>(true);
        return mask && mask->IsEnabled();
    }

    helpers::GameKitPowerupViewHelper* kitPanel = nullptr;
};

TEST_P(InputModesGame, TheGhostGoesByTapAndByDragAndTheConfirmedMoveStaysInRange) {
    WaitForHumanTurn();
    base::Ref<core::IUnitHelper> unit = UnitOf(0);
    ASSERT_TRUE(unit);
    const stage::Vec3 start = stage::ToVec3(unit->GetPosition());
    const float range = unit->GetMoveHelper()->GetRange();

    Hold(Screen(unit->GetTargetPointXYZ()), 50);
    ASSERT_EQ(input->GetActiveUnit(), unit) << Errors();
    ASSERT_EQ(input->GetActiveInputModeId(), core::PlayerInputModeId::Move);
    EXPECT_TRUE(MaskOn());
    core::IUnitGhostViewHelper& ghost = *unit->GetUnitViewHelper()->GetGhostView();
    // The ghost's collider answers the Move mode's ray and touches nothing (no mine).
    const int ghostLayer = stage.LayerIndex("ghost");
    for (const char* layer : {"Unit", "Obstacle", "Map"})
        EXPECT_FALSE(stage.Get<stage::Physics>().LayersCollide(ghostLayer, stage.LayerIndex(layer))) << layer;

    // A tap half the range away puts the ghost there.
    const stage::Vec3 tapped = Ground(unit, 0.5f * range);
    Hold(Screen(stage::ToArray(tapped)), 3);
    EXPECT_LT(glm::distance(stage::ToVec3(ghost.GetPosition()), tapped), 1.0f);

    // A drag that starts on the ghost carries it, and holds the camera still meanwhile.
    const stage::Vec3 dragged = Ground(unit, 0.6f * range, 0.3f * range);
    const stage::Vec3 grip = stage::ToVec3(ghost.GetPosition()) + stage::Vec3(0, 1, 0);
    Drag(grip, dragged, 12);
    EXPECT_LT(glm::distance(stage::ToVec3(ghost.GetPosition()), dragged), 1.0f);
    auto* gestures = dynamic_cast<helpers::PlayerCameraInputHelper*>(camera->GetCameraInputHelper().Get());
    ASSERT_NE(gestures, nullptr);
    EXPECT_FALSE(gestures->IsFrozen()) << "the release unfreezes the camera";

    Tap(PanelButton("Confirm"));
    EXPECT_FALSE(MaskOn());
    Tick(60 * 15);
    const stage::Vec3 end = stage::ToVec3(unit->GetPosition());
    const float walked = glm::distance(stage::Vec3(end.x, 0, end.z), stage::Vec3(start.x, 0, start.z));
    EXPECT_LT(walked, range + 0.5f);
    EXPECT_LT(glm::distance(end, dragged), 1.5f) << "walked " << walked << " of " << range;
}

TEST_P(InputModesGame, TheCombatModePicksTheEnemyAndAKitBonusLastsThroughTheAttack) {
    WaitForHumanTurn();
    base::Ref<core::IUnitHelper> unit = UnitOf(0);
    base::Ref<core::IUnitHelper> enemy = UnitOf(1);
    ASSERT_TRUE(unit && enemy);
    helpers::DefaultKitPowerupButton* longShot = KitButton(0);
    helpers::DefaultKitPowerupButton* forcedMarch = KitButton(1);
    ASSERT_TRUE(longShot && forcedMarch && longShot->GetPowerup() && forcedMarch->GetPowerup());
    EXPECT_FALSE(KitButton(2)->GetPowerup()) << "a kit of two leaves the third button empty";
    const float range = unit->GetCombatHelper()->GetRange();

    Hold(Screen(unit->GetTargetPointXYZ()), 50);
    ASSERT_EQ(input->GetActiveUnit(), unit) << Errors();
    auto interactable = [](helpers::DefaultKitPowerupButton* b) {
        return b->GetComponent<stage::ui::Button>()->interactable;
    };
    EXPECT_TRUE(interactable(forcedMarch));
    EXPECT_FALSE(interactable(longShot));

    // In the Move mode a press on the enemy is no target; in the Combat mode it is.
    Hold(Screen(enemy->GetTargetPointXYZ()), 2);
    auto* combat = dynamic_cast<helpers::CombatInputModeHelper*>(
        input->GetPlayerInputMode(core::PlayerInputModeId::Combat).Get());
    EXPECT_FALSE(combat->Controller().GetTarget());
    Tap(PanelButton("Combat"));
    ASSERT_EQ(input->GetActiveInputModeId(), core::PlayerInputModeId::Combat) << Errors();
    EXPECT_TRUE(MaskOn());
    EXPECT_FALSE(interactable(forcedMarch));
    ASSERT_TRUE(interactable(longShot));

    Tap(longShot->Owner());
    ASSERT_TRUE(longShot->IsSelected());
    EXPECT_NEAR(unit->GetCombatHelper()->GetRange(), 1.5f * range, 0.01f);
    Hold(Screen(enemy->GetTargetPointXYZ()), 2);
    ASSERT_EQ(combat->Controller().GetTarget(), enemy->GetTargetable());

    float rangeInAttack = 0;
    int attacks = 0;
    auto* action = turns->GetTeam(0)->GetCombatTurnActionHelper().Get();
    action->OnCombatTurnBegin().Add([&](base::Ref<core::IUnitHelper>, base::Ref<core::ITargetableHelper>) {
        rangeInAttack = unit->GetCombatHelper()->GetRange();
    });
    action->OnCombatTurnComplete().Add(
        [&](base::Ref<core::IUnitHelper>, base::Ref<core::ITargetableHelper>) { ++attacks; });
    Tap(PanelButton("Confirm"));
    EXPECT_FALSE(MaskOn());
    for (int i = 0; i < 60 * 30 && turns->GetActiveTeamId() == 0; ++i)
        Tick();
    EXPECT_EQ(attacks, 1);
    EXPECT_NEAR(rangeInAttack, 1.5f * range, 0.01f) << "the bonus was taken off before the attack";
    EXPECT_NEAR(unit->GetCombatHelper()->GetRange(), range, 0.01f) << "and comes off at the turn's end";

    // Spent: the cooldown's rounds show on the button, which takes no press.
    auto* cooldown = longShot->Owner().FindChild("Cooldown");
    ASSERT_NE(cooldown, nullptr);
    EXPECT_TRUE(cooldown->ActiveSelf());
    EXPECT_EQ(cooldown->GetComponent<stage::ui::Text>()->text, "2");
    EXPECT_FALSE(interactable(longShot));
}

TEST_P(InputModesGame, APressThatEndsOverAWidgetStillLetsTheCameraGo) {
    WaitForHumanTurn();
    Tick(30);  // the kit panel has slid in
    base::Ref<core::IUnitHelper> unit = UnitOf(0);
    ASSERT_TRUE(unit);
    const auto kitRect = kitPanel->GetComponent<stage::ui::RectTransform>()->CanvasRect();
    ASSERT_GT(kitRect.min.x, 0) << "the kit panel is on the screen";
    auto* gestures = dynamic_cast<helpers::PlayerCameraInputHelper*>(camera->GetCameraInputHelper().Get());
    ASSERT_NE(gestures, nullptr);

    // A short hold on the unit (the camera is held still) that slides off onto the panel.
    Down(Screen(unit->GetTargetPointXYZ()));
    Tick(10);
    gestures = dynamic_cast<helpers::PlayerCameraInputHelper*>(camera->GetCameraInputHelper().Get());
    EXPECT_TRUE(gestures->IsFrozen());
    const std::array<float, 2> onPanel{kitRect.Centre().x, kitRect.Centre().y};
    MoveTo(onPanel);
    Tick();
    Up(onPanel);
    Tick();
    EXPECT_FALSE(gestures->IsFrozen());
    EXPECT_FALSE(input->GetActiveUnit());
    // The camera takes the gestures of the pointer in use, switched on as the game set them.
    EXPECT_EQ(gestures->Owner().Name(), GetParam() == Device::Touch ? "Touch Input" : "Mouse Input");
    EXPECT_TRUE(gestures->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Devices, InputModesGame, testing::Values(Device::Mouse, Device::Touch),
                         [](const testing::TestParamInfo<Device>& info) {
                             return info.param == Device::Mouse ? "Mouse" : "Touch";
                         });

}  // namespace
