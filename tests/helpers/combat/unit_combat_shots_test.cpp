/*
 * Sets two gunners of opposing teams firing at each other in a combat arena and checks how many of
 * the shots reach a mocked player profile. The profile is added to the stage before the teams and
 * units, team 2 is made the player's, and both units then attack at the same time while the test
 * ticks the stage. A listener on each unit counts the projectiles of both sides, to be set against
 * the calls the mock received.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../support/battle_fakes.h"
#include "../unit/team_fakes.h"
#include "combat_arena.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using testing::NiceMock;
using testing_support::kFrame;

class ShotCountingProfile : public NiceMock<battle_fakes::MockUserData<::stage::Component>> {
public:
    static void Describe(::stage::Schema<ShotCountingProfile>&) {}
};
const bool profileRegistered = ::stage::RegisterComponent<ShotCountingProfile>("ShotCountingProfile");

// Only the shots of the player's team count in the profile; the enemy's return fire
// and the shots of a stage without a player team do not.
TEST(UnitCombatShotsTest, OnlyThePlayersShotsCountInTheProfile) {
    ::stage::Stage stage;
    stage.Log().ClearSinks();
    testing_support::BuildCombatArena(stage);
    auto& profile = stage.CreateObject("Profile").AddComponent<ShotCountingProfile>();
    auto* turns = stage.FindObjectOfType<TurnControllerHelper>();
    std::vector<testing_support::TestTeam*> teams;
    for (int id : {1, 2}) {
        auto& team = stage.CreateObject("Team " + std::to_string(id))
                         .AddComponent<NiceMock<testing_support::TestTeam>>();
        team.teamId = id;
        turns->GetTurnController().AddTeam(base::Ref<ITeamHelper>(&team));
        teams.push_back(&team);
    }
    turns->SetPlayerTeamId(2);
    auto& gunner = testing_support::MakeTemplate(stage, "Gunner");
    // Team ids start at 1 and the vector at 0, so id 2 takes `teams[1]`; ids other than 1 and 2
    // would read outside it.
    auto make = [&](int team, ::stage::Vec3 position) -> UnitHelper& {
        return UnitHelper::CreateUnit(gunner, base::Ref<ITeamHelper>(teams[team - 1]), team, 0, {0, 0, 0},
                                      position, "Gunner");
    };
    UnitHelper& enemy = make(1, {0, 0, 8});
    UnitHelper& mine = make(2, {0, 0, -8});
    stage.Tick(kFrame);

    int emitted = 0;
    for (UnitHelper* unit : {&enemy, &mine})
        unit->Owner().GetComponent<UnitCombatHelper>()->OnProjectileEmit.Add([&](auto) { ++emitted; });
    // Set before either combat starts, as gmock wants expectations in place before the calls they
    // cover. The count is exact: a seventh call, from an enemy shot, fails the test.
    EXPECT_CALL(profile, IncrementTotalShotsFired()).Times(6);  // 3 rounds of 2 shots
    int done = 0;
    mine.Owner().GetComponent<UnitCombatHelper>()->StartCombat(
        mine, base::Ref<ITargetableHelper>(&enemy), [&] { ++done; }, 0);
    enemy.Owner().GetComponent<UnitCombatHelper>()->StartCombat(
        enemy, base::Ref<ITargetableHelper>(&mine), [&] { ++done; }, 0);
    // The frame limit turns a combat that never reports its end into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 1200 && done < 2; ++i)
        stage.Tick(kFrame);
    EXPECT_EQ(done, 2);
    // Six shots from each side. This proves that the enemy did fire, so the six calls above are
    // not the result of a silent opponent.
    EXPECT_EQ(emitted, 12);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
