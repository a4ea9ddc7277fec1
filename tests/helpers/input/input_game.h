#pragma once
/// A game on the shipped Forest arena for the player input's tests: one unit a
/// placement, the player against an AI, running; the player input, the turn order and
/// the game camera found, and the screen point of a place in the world.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../games/shipped_arena.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/render/camera.h"
#include "stage/world/math.h"
#include "stage/world/stage.h"

namespace input_game {

template <class Base = testing::Test>
class InputGame : public Base {
protected:
    /// Starts the game and ticks until it runs; `AddContent` and any kit first.
    void StartBattle() {
        game::BattleSettings settings;
        settings.arenaScene = shipped_arena::kScene;
        settings.startUnitCount = 1;
        battle.Start(settings);
        for (int i = 0; i < 900 && !battle.IsRunning(); ++i)
            Tick();
        ASSERT_TRUE(battle.IsRunning()) << Errors();
        input = stage.FindObjectOfType<varnholt::kestrane::core::stage_helpers::PlayerInputHelper>();
        ASSERT_NE(input, nullptr);
        turns = battle.Manager()->GetTurnControllerHelper();
        camera =
            dynamic_cast<varnholt::core::stage::CameraHelper*>(battle.Manager()->GetCameraHelper().Get());
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override { EXPECT_TRUE(shipped_arena::UnexpectedErrors(stage).empty()) << Errors(); }

    std::string Errors() { return shipped_arena::Joined(shipped_arena::UnexpectedErrors(stage)); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }
    /// The first living unit of the team.
    base::Ref<varnholt::kestrane::core::IUnitHelper> UnitOf(int team) {
        for (base::Ref<varnholt::kestrane::core::IUnitHelper> unit : turns->GetTeam(team)->GetTeamUnits())
            if (unit && unit->Validate())
                return unit;
        return nullptr;
    }
    /// Where the game camera shows a place now, in pixels from the bottom left.
    std::array<float, 2> Screen(const varnholt::kestrane::core::Vector3& world) {
        ::stage::Vec3 p = camera->GetCamera()->WorldToScreenPoint(::stage::ToVec3(world));
        return {p.x, p.y};
    }

    ::stage::Stage stage{shipped_arena::Options()};
    game::ConfiguredBattle battle{stage};
    varnholt::kestrane::core::stage_helpers::PlayerInputHelper* input = nullptr;
    varnholt::kestrane::core::stage_helpers::TurnControllerHelper* turns = nullptr;
    varnholt::core::stage::CameraHelper* camera = nullptr;
};

}  // namespace input_game
