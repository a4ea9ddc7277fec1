/*
 * Checks how units deal with their team and with the turn order. The fixture sets up two mock
 * teams, registers them with a mock turn order and lays a shallow pond on the arena. One test
 * follows a unit from spawning through a change of team to its removal; the other raises turn
 * events by hand and watches the move range of a unit in the water and one on dry ground.
 */
#include <gtest/gtest.h>

#include "helpers/unit/environment_move_helper.h"
#include "helpers/unit/team_fakes.h"
#include "helpers/unit/unit_arena.h"
#include "helpers/unit/unit_move_helper.h"
#include "helpers/unit/unit_spawn_helper.h"
#include "stage/navigation/nav_mesh_agent.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::stage::Vec3;
using testing::NiceMock;
using testing_support::TestTeam;
using testing_support::TestTurns;

/// Two teams under a turn order, and a pond 0.3 deep (its surface on layer "Water")
/// over the terrain near x = -10.
class UnitTeamTest : public testing::Test {
protected:
    UnitTeamTest() {
        stage.Log().ClearSinks();
        testing_support::BuildArena(stage);
        // NiceMock keeps calls without an expectation from printing warnings.
        turns = &stage.CreateObject("Turns").AddComponent<NiceMock<TestTurns>>();
        for (int id : {0, 1}) {
            auto& team = stage.CreateObject("Team " + std::to_string(id)).AddComponent<NiceMock<TestTeam>>();
            team.teamId = id;
            team.playerType = PlayerTypeId::AI;
            // Pushed in the order of the ids, so teams[i] is the team with teamId i, which the
            // tests rely on.
            teams.push_back(&team);
            turns->teams.emplace_back(static_cast<ITeamHelper*>(&team));
        }
        // The layer has to exist before LayerIndex can look it up for the pond.
        stage.DefineLayer("Water");
        ::stage::Object& pond = stage.CreateObject("Pond");
        pond.SetLayer(stage.LayerIndex("Water"));
        pond.GetTransform().SetPosition({-10, 0.295f, -10});  // its top at 0.3
        // Half the thickness of 0.01 on top of 0.295 gives the surface at 0.3. The pond spans -13
        // to -7 in x and z.
        pond.AddComponent<::stage::BoxCollider>().SetSize({6, 0.01f, 6});
    }
    ~UnitTeamTest() override {
        EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
    }

    ::stage::Stage stage;
    TestTurns* turns = nullptr;
    std::vector<TestTeam*> teams;
};

TEST_F(UnitTeamTest, ASpawnedUnitJoinsItsTeamsObjectAndListAndTellsItWhenItGoes) {
    UnitHelper& source = testing_support::MakeTemplate(stage, "Rifleman");
    auto& spawner = teams[1]->Owner().AddComponent<UnitSpawnHelper>();
    base::Ref<IUnitHelper> made = spawner.Spawn(base::Ref<ITeamHelper>(static_cast<ITeamHelper*>(teams[1])),
                                                base::Ref<IUnitHelper>(&source), {5, 0, 5}, "Rifleman", {});
    auto* unit = dynamic_cast<UnitHelper*>(made.Get());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Owner().Parent(), &teams[1]->Owner());
    EXPECT_EQ(unit->GetTeamId(), 1);
    ASSERT_EQ(teams[1]->units.size(), 1u);
    EXPECT_EQ(teams[1]->units[0].Get(), made.Get());
    EXPECT_NE(unit->Owner().FindChild("View : Team(1)"), nullptr);

    unit->SetParentTeam(5);  // no such team: the unit stays where it is
    EXPECT_EQ(unit->GetTeamId(), 1);
    unit->SetParentTeam(0);
    EXPECT_EQ(unit->GetTeamId(), 0);

    unit->HandleUnitDestroyed();
    // The news goes to team 0, which the unit has moved to, not to team 1, where it was spawned.
    EXPECT_EQ(teams[0]->destroyed.size(), 1u);
    unit->DestroyUnit();
    // The removal is checked only after a frame has passed since DestroyUnit.
    stage.Tick(testing_support::kFrame);
    EXPECT_EQ(teams[0]->removed.size(), 1u);
}

TEST_F(UnitTeamTest, WaterShortensTheRangeForItsTeamsTurnOnly) {
    UnitHelper& source = testing_support::MakeTemplate(stage, "Rifleman");
    // Added to the template before the copies are made, so both units carry it. They differ only
    // in where they stand.
    source.Owner().AddComponent<EnvironmentMoveHelper>().waterLayers = {"Water"};
    UnitHelper& wader =
        UnitHelper::CreateUnit(source, base::Ref<ITeamHelper>(static_cast<ITeamHelper*>(teams[0])), 0, 0,
                               {-10, 0, -10}, {-10, 0, -10}, "Rifleman");
    UnitHelper& dry =
        UnitHelper::CreateUnit(source, base::Ref<ITeamHelper>(static_cast<ITeamHelper*>(teams[0])), 0, 0,
                               {10, 0, 10}, {10, 0, 10}, "Rifleman");
    EXPECT_FLOAT_EQ(wader.GetMoveRange(), 12);

    turns->turnBegin.Raise(TurnEventArgs{1});  // the other team's turn: nothing
    EXPECT_FLOAT_EQ(wader.GetMoveRange(), 12);
    turns->turnBegin.Raise(TurnEventArgs{0});
    EXPECT_NEAR(wader.GetMoveRange(), 9, 1e-3f);  // 0.3 deep: 3 less
    EXPECT_FLOAT_EQ(dry.GetMoveRange(), 12);
    // Turn events carry a team id, and the end of the other team's turn must not give the range
    // back early.
    turns->turnEnd.Raise(TurnEventArgs{1});
    EXPECT_NEAR(wader.GetMoveRange(), 9, 1e-3f);
    turns->turnEnd.Raise(TurnEventArgs{0});
    EXPECT_FLOAT_EQ(wader.GetMoveRange(), 12);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
