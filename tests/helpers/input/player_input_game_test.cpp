// The player's input on the shipped Forest arena, from pointer events alone: a press and
// hold selects one of the human team's units, an order given through the modes is
// committed by the team's real turn actions, and input is ignored in the AI's turn,
// while frozen, and for another team's unit.
//
// The move and combat modes here are small stand-ins, in place of the game's own, that
// take their point or target from the pointer and commit through the team's turn
// actions, as the real modes do.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/destruction/i_unit_destruct_helper.h"
#include "core/input/i_input_mode_helper.h"
#include "core/teams/i_human_team_type_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/turn_actions/i_move_turn_action_helper.h"
#include "core/unit/i_unit_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "input_game.h"
#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/world/math.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;

/// Takes its order from the pointer: a press on the map sets the move's point, a press
/// on a unit of another team the target; confirm commits it through the team.
class PointerMode : public stage::Component, public core::IInputModeHelper {
public:
    static void Describe(stage::Schema<PointerMode>&) {}

    core::PlayerInputModeId id = core::PlayerInputModeId::None;
    std::optional<core::Vector3> point;
    base::Ref<core::IUnitHelper> target;
    int inits = 0;

    void Freeze() override { frozen = true; }
    void Unfreeze() override { frozen = false; }
    bool IsFrozen() override { return frozen; }
    core::PlayerInputModeId GetInputModeId() override { return id; }
    void InitInputMode(base::Ref<core::IUnitHelper>) override { ++inits; }
    void CancelInputMode(base::Ref<core::IUnitHelper>) override {}
    void UpdateInputMode(base::Ref<core::IUnitHelper> unit) override {
        auto* input = GetComponent<helpers::PlayerInputHelper>();
        if (!GetStage().Get<stage::Input>().GetPointer().Pressed())
            return;
        if (id == core::PlayerInputModeId::Move) {
            if (auto map = input->GetMapPoint())
                point = map;
        } else if (base::Ref<core::IUnitHelper> touched = input->GetTouchedUnit();
                   touched && touched->GetTeamId() != unit->GetTeamId()) {
            target = touched;
        }
    }
    void ConfirmInputMode(base::Ref<core::IUnitHelper> unit) override {
        base::Ref<core::ITeamHelper> team = GetComponent<helpers::PlayerInputHelper>()->GetActiveTeam();
        if (id == core::PlayerInputModeId::Move && point)
            team->GetMoveTurnActionHelper()->StartAutoNavigate(unit, *point);
        if (id == core::PlayerInputModeId::Combat && target)
            team->GetCombatTurnActionHelper()->DoCombat(unit, target->GetTargetable());
    }
    bool frozen = false;
};
const bool registered = stage::RegisterComponent<PointerMode>("PointerMode");

class PlayerInputGame : public input_game::InputGame<> {
protected:
    void SetUp() override {
        stage.Log().ClearSinks();
        shipped_arena::AddContent(stage);
        StartBattle();
        if (HasFatalFailure())
            return;
        // The game's own modes make way for the stand-ins (at the frame's end).
        for (core::IInputModeHelper* mode : input->Owner().GetComponents<core::IInputModeHelper>())
            if (auto* component = dynamic_cast<stage::Component*>(mode))
                stage.Destroy(*component);
        Tick();
        for (core::PlayerInputModeId id :
             {core::PlayerInputModeId::None, core::PlayerInputModeId::Move, core::PlayerInputModeId::Combat})
            input->Owner().AddComponent<PointerMode>().id = id;
        input->OnPlayerInputBegin().Add([this] { ++begins; });
        input->OnPlayerSelectedTeamUnit().Add(
            [this](base::Ref<core::IUnitHelper> u) { selectedTeamUnit = u; });
    }
    void WaitForTurnOf(int team) {
        for (int i = 0; i < 3600 && !(turns->GetActiveTeamId() == team &&
                                      input->GetController().TakesOrders() == (team == 0));
             ++i)
            Tick();
        ASSERT_EQ(turns->GetActiveTeamId(), team) << Errors();
    }
    /// Presses at a point for a number of frames, then lets go.
    void Hold(std::array<float, 2> at, int frames, bool touch = false) {
        auto& in = stage.Get<stage::Input>();
        if (touch) {
            in.Feed(stage::TouchEvent{1, stage::TouchPhase::Began, at});
        } else {
            in.Feed(stage::MouseMoveEvent{at});
            in.Feed(stage::MouseButtonEvent{0, true, at});
        }
        Tick(frames);
        if (touch)
            in.Feed(stage::TouchEvent{1, stage::TouchPhase::Ended, at});
        else
            in.Feed(stage::MouseButtonEvent{0, false, at});
        Tick();
    }
    PointerMode* Mode(core::PlayerInputModeId id) {
        return dynamic_cast<PointerMode*>(input->GetPlayerInputMode(id).Get());
    }

    int begins = 0;
    base::Ref<core::IUnitHelper> selectedTeamUnit;
};

TEST_F(PlayerInputGame, AHumanTurnMovesAndThenAttacksFromPointerInputAlone) {
    WaitForTurnOf(0);
    base::Ref<core::IUnitHelper> unit = UnitOf(0);
    ASSERT_TRUE(unit);
    const core::Vector3 start = unit->GetPosition();

    // A short press selects nothing; holding 0.75 s puts the unit under input in the Move mode.
    Hold(Screen(unit->GetTargetPointXYZ()), 20);
    EXPECT_FALSE(input->GetActiveUnit());
    Hold(Screen(unit->GetTargetPointXYZ()), 50, true);
    ASSERT_EQ(input->GetActiveUnit(), unit) << Errors();
    EXPECT_EQ(selectedTeamUnit, unit);
    EXPECT_EQ(input->GetActiveInputModeId(), core::PlayerInputModeId::Move);
    EXPECT_GT(begins, 0);

    // A tap on the ground a few steps towards the arena's centre, then the panel's confirm.
    core::Vector3 to = start;
    to[0] += to[0] > 0 ? -4 : 4;
    to[2] += to[2] > 0 ? -4 : 4;
    Hold(Screen(to), 2);
    ASSERT_TRUE(Mode(core::PlayerInputModeId::Move)->point) << "no map point under the pointer";
    turns->GetTeam(0)->GetHumanTeamHelper()->SendConfirm(core::PlayerInputModeId::Move);
    EXPECT_FALSE(input->GetController().TakesOrders()) << "the committed move completes the turn";
    EXPECT_FALSE(input->GetActiveUnit());
    WaitForTurnOf(1);
    const core::Vector3 moved = unit->GetPosition();
    EXPECT_GT(std::hypot(moved[0] - start[0], moved[2] - start[2]), 2.0f);

    // The AI's turn ignores a hold on either team's unit.
    begins = 0;
    Hold(Screen(unit->GetTargetPointXYZ()), 50);
    Hold(Screen(UnitOf(1)->GetTargetPointXYZ()), 50);
    EXPECT_FALSE(input->GetActiveUnit());
    EXPECT_EQ(begins, 0);

    // Next human turn (an AI that has no move to make may keep its turn: it is closed
    // here as a finished AI turn is): select, switch to the Combat mode, pick the
    // enemy, confirm.
    Tick(600);
    if (turns->GetActiveTeamId() == 1) {
        turns->TurnComplete();
        turns->NextTurn();
    }
    WaitForTurnOf(0);
    base::Ref<core::IUnitHelper> enemy = UnitOf(1);
    ASSERT_TRUE(enemy);
    Hold(Screen(unit->GetTargetPointXYZ()), 50);
    ASSERT_EQ(input->GetActiveUnit(), unit);
    input->SetInputMode(core::PlayerInputModeId::Combat);
    EXPECT_EQ(input->GetActiveInputModeId(), core::PlayerInputModeId::Combat);
    Hold(Screen(enemy->GetTargetPointXYZ()), 2);
    ASSERT_EQ(Mode(core::PlayerInputModeId::Combat)->target, enemy);
    int attacks = 0;
    turns->GetTeam(0)->GetCombatTurnActionHelper()->OnCombatTurnComplete().Add(
        [&](base::Ref<core::IUnitHelper>, base::Ref<core::ITargetableHelper>) { ++attacks; });
    turns->GetTeam(0)->GetHumanTeamHelper()->SendConfirm(core::PlayerInputModeId::Combat);
    WaitForTurnOf(1);
    EXPECT_EQ(attacks, 1);
}

TEST_F(PlayerInputGame, AHoldOnAnEnemyOrWhileFrozenSelectsNothing) {
    WaitForTurnOf(0);
    base::Ref<core::IUnitHelper> own = UnitOf(0);
    base::Ref<core::IUnitHelper> enemy = UnitOf(1);
    ASSERT_TRUE(own && enemy);
    Hold(Screen(enemy->GetTargetPointXYZ()), 60);
    EXPECT_FALSE(input->GetActiveUnit());
    EXPECT_FALSE(selectedTeamUnit);

    input->Freeze();
    Hold(Screen(own->GetTargetPointXYZ()), 60);
    EXPECT_FALSE(input->GetActiveUnit());
    input->Unfreeze();
    Hold(Screen(own->GetTargetPointXYZ()), 60);
    EXPECT_EQ(input->GetActiveUnit(), own);

    // Cancel returns to waiting: the unit is released and the next hold selects again.
    input->HandleCancelInput();
    EXPECT_FALSE(input->GetActiveUnit());
    EXPECT_EQ(input->GetActiveInputModeId(), core::PlayerInputModeId::None);
    EXPECT_TRUE(input->GetController().TakesOrders());
}

TEST_F(PlayerInputGame, TheBaseUnderAMapPointIsFoundOnTheArenasDeployAreaLayer) {
    std::vector<helpers::TeamBaseHelper*> bases = stage.FindObjectsOfType<helpers::TeamBaseHelper>();
    ASSERT_FALSE(bases.empty());
    for (helpers::TeamBaseHelper* base : bases) {
        const core::Vector3 at = stage::ToArray(base->GetTransform().Position());
        EXPECT_EQ(input->GetTouchedBase(at).Get(), static_cast<core::ITeamBaseHelper*>(base))
            << base->Owner().Name();
    }
    // Far outside every deploy area.
    EXPECT_FALSE(input->GetTouchedBase(core::Vector3{500, 0, 500}));
}

TEST_F(PlayerInputGame, TheHeadsetTriggerPressesThenGripsAtTheRightHandsRayAndLetsGo) {
    WaitForTurnOf(0);
    base::Ref<core::IUnitHelper> unit = UnitOf(0);
    ASSERT_TRUE(unit);
    // The headset looks from the game camera at the unit.
    const stage::Vec3 eye = camera->GetTransform().Position();
    const stage::Vec3 towards = stage::Normalized(stage::ToVec3(unit->GetTargetPointXYZ()) - eye);
    auto pull = [&](float value, int frames) {
        stage.Get<stage::Input>().Feed(stage::RayEvent{stage::ToArray(eye), stage::ToArray(towards),
                                                       value >= helpers::PlayerInputHelper::kGripThreshold,
                                                       value});
        Tick(frames);
    };
    // Just below a grip the trigger presses, every frame: the unit under the ray is taken.
    pull(0.19f, 2);
    EXPECT_EQ(selectedTeamUnit, unit);
    EXPECT_FALSE(input->GetGripHold());
    EXPECT_FALSE(input->GetActiveUnit());
    // From 0.2 it grips, and a held grip puts the unit under input.
    pull(0.2f, 50);
    EXPECT_TRUE(input->GetGripHold());
    ASSERT_EQ(input->GetActiveUnit(), unit) << Errors();
    EXPECT_EQ(input->GetActiveInputModeId(), core::PlayerInputModeId::Move);
    const int before = begins;
    // In another mode a grip only holds; letting go releases.
    pull(1.0f, 50);
    EXPECT_TRUE(input->GetGripHold());
    EXPECT_EQ(begins, before);
    pull(0, 1);
    EXPECT_FALSE(input->GetGripHold());

    // The right hand's ray on the ground is a map point only where a map tile lies.
    input->HandleCancelInput();
    core::Vector3 ground = unit->GetPosition();
    ground[0] += ground[0] > 0 ? -4 : 4;
    ground[2] += ground[2] > 0 ? -4 : 4;
    const stage::Vec3 down = stage::Normalized(stage::ToVec3(ground) - eye);
    stage.Get<stage::Input>().Feed(stage::RayEvent{stage::ToArray(eye), stage::ToArray(down), false, 0});
    Tick();
    EXPECT_TRUE(input->GetMapVRPointerPosition());
    stage.Get<stage::Input>().Feed(stage::RayEvent{stage::ToArray(eye), {0, 1, 0}, false, 0});
    Tick();
    EXPECT_FALSE(input->GetMapVRPointerPosition());
}

}  // namespace
