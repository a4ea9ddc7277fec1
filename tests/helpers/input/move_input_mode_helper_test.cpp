// The Move mode on the shipped Forest arena, from real pointer input: clicks on the
// ground place the unit's ghost, inside the move range it is valid and outside it is
// not, and a confirm walks the unit there, never further than its range.

#include <gtest/gtest.h>

#include <optional>

#include "../games/shipped_arena.h"
#include "core/input/i_player_input_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_ghost_view_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/move_input_mode_helper.h"
#include "helpers/map/map_utils.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/input/input.h"
#include "stage/render/camera.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"
#include "support/input_fakes.h"
#include "support/profile_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;

/// The player input as far as a mode needs it: it drives the mode every frame for
/// the unit under input.
class PlayerInputStandIn : public profile_fakes::PlayerInputStub<stage::Component> {
public:
    base::Ref<core::IUnitHelper> unit;
    void Update() override {
        if (unit)
            Owner().GetComponent<helpers::MoveInputModeHelper>()->UpdateInputMode(unit);
    }
    base::Ref<core::IUnitHelper> GetActiveUnit() override { return unit; }
    core::PlayerInputModeId GetActiveInputModeId() override { return core::PlayerInputModeId::Move; }
};

/// The action panel's confirm button.
using PanelStandIn = input_fakes::ConfirmPanel<stage::Component>;

class MoveModeOnTheForest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shipped_arena::StartTwoPlayerMatch(stage, battle)) << Errors();
        stage.Instantiate("input/Move Input View");
        stage::Object& input = stage.CreateObject("Player Input");
        input.SetActive(false);
        player = &input.AddComponent<PlayerInputStandIn>();
        panel = &input.AddComponent<PanelStandIn>();
        mode = &input.AddComponent<helpers::MoveInputModeHelper>();
        mode->SetPlayerInputViewHelper(panel);
        input.SetActive(true);
        // The mode learns whose turn it is from a turn begin: let the next one come.
        auto* turns = battle.Manager()->GetTurnControllerHelper();
        turns->NextTurn();
        Tick(60 * 5);
        ASSERT_TRUE(mode->Controller().WaitForInput());
        team = turns->GetTeam(turns->GetActiveTeamId());
        ASSERT_EQ(mode->Controller().GetActiveTeam(), team);
        ASSERT_FALSE(team->GetTeamUnits().empty());
        unit = team->GetTeamUnits().front();

        camera = dynamic_cast<varnholt::core::stage::CameraHelper*>(battle.Manager()->GetCameraHelper().Get())
                     ->GetCamera();
        start = stage::ToVec3(unit->GetPosition());
        range = unit->GetMoveHelper()->GetRange();
        mode->InitInputMode(unit);
        player->unit = unit;
        Click(start);  // the release of the hold that selected the unit
    }
    void TearDown() override { EXPECT_TRUE(shipped_arena::UnexpectedErrors(stage).empty()) << Errors(); }

    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }
    /// A short click of the mouse on the ground at (x, z) off the unit.
    void Click(stage::Vec3 world) {
        const stage::Vec3 screen = camera->WorldToScreenPoint(world);
        const std::array<float, 2> at{screen.x, screen.y};
        auto& in = stage.Get<stage::Input>();
        in.Feed(stage::MouseMoveEvent{at});
        in.Feed(stage::MouseButtonEvent{0, true, at});
        Tick(3);
        in.Feed(stage::MouseButtonEvent{0, false, at});
        Tick(2);
    }
    stage::Vec3 Ground(float dx, float dz) {
        return helpers::MapUtils::GetPointOnNavMesh(stage, start + stage::Vec3(dx, 0, dz), -1, 100);
    }
    core::IUnitGhostViewHelper& Ghost() { return *unit->GetUnitViewHelper()->GetGhostView(); }

    stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    base::Ref<core::ITeamHelper> team;
    base::Ref<core::IUnitHelper> unit;
    PlayerInputStandIn* player = nullptr;
    PanelStandIn* panel = nullptr;
    helpers::MoveInputModeHelper* mode = nullptr;
    stage::Camera* camera = nullptr;
    stage::Vec3 start{};
    float range = 0;
};

TEST_F(MoveModeOnTheForest, AClickInRangePlacesAValidGhostAndConfirmWalksThere) {
    EXPECT_EQ(panel->confirmable, true);
    const stage::Vec3 target = Ground(0.4f * range, 0.3f * range);
    Click(target);
    ASSERT_TRUE(mode->GetMapTouch()) << "the pointer ray found no ground";
    EXPECT_LT(glm::distance(stage::ToVec3(Ghost().GetPosition()), target), 1.0f);
    EXPECT_EQ(panel->confirmable, true);

    mode->ConfirmInputMode(unit);
    player->unit = nullptr;
    Tick(60 * 20);
    const stage::Vec3 end = stage::ToVec3(unit->GetPosition());
    EXPECT_LT(glm::distance(end, target), 1.5f) << "walked to " << end.x << ", " << end.z;
}

TEST_F(MoveModeOnTheForest, AClickBeyondTheRangeIsRefusedAndConfirmStopsAtTheRange) {
    const stage::Vec3 far = Ground(1.3f * range, 0);
    Click(far);
    ASSERT_TRUE(mode->GetMapTouch()) << "the pointer ray found no ground";
    EXPECT_EQ(panel->confirmable, false);
    Click(Ground(0.5f * range, 0));
    EXPECT_EQ(panel->confirmable, true);
    Click(far);
    EXPECT_EQ(panel->confirmable, false);

    mode->ConfirmInputMode(unit);
    player->unit = nullptr;
    Tick(60 * 20);
    const stage::Vec3 end = stage::ToVec3(unit->GetPosition());
    const float walked = glm::distance(stage::Vec3(end.x, 0, end.z), stage::Vec3(start.x, 0, start.z));
    EXPECT_GT(walked, 0.6f * range);
    EXPECT_LT(walked, range + 0.5f);
}

}  // namespace
