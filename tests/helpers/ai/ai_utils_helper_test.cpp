// The AI utilities on a real baked arena: ranges at their bounds, path lengths around
// the wall, the closest enemy and base by path rather than straight distance, what
// cannot be reached, and the collider filters.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "ai_arena.h"
#include "helpers/destruction/unit_destruct_helper.h"
#include "stage/physics/physics.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The length reported when no path exists. As the largest float, it puts a unit that can't be
// reached behind any real path length in an ascending sort.
constexpr float kNoPath = std::numeric_limits<float>::max();

// Each test puts units and bases on a walled arena and questions one helper about them. The arena
// is built on the stage, so the stage must stay declared before it: members are constructed in
// that order and destroyed in reverse.
class AIUtilsHelperTest : public ::testing::Test {
protected:
    // The helper is looked up in the body because the stage is searched only once the arena has
    // been built on it.
    AIUtilsHelperTest() : arena(stage) {
        stage.Log().ClearSinks();
        utils = stage.FindObjectOfType<AIUtilsHelper>();
    }
    // A test also fails if the stage holds any error text at its end, even when its own
    // expectations were met.
    void TearDown() override { EXPECT_EQ(testing_support::ErrorsText(stage), ""); }
    static IUnitHelper* UnitOf(AIUnitHelper& aiUnit) { return aiUnit.GetUnit().Get(); }
    static Vector3 At(AIUnitHelper& aiUnit) { return aiUnit.GetUnit()->GetPosition(); }

    ::stage::Stage stage;
    testing_support::AIArena arena;
    AIUtilsHelper* utils = nullptr;
};

// The dead unit stands only 1 away and the near one 5 away, so distance alone would never leave
// the dead one out.
TEST_F(AIUtilsHelperTest, RangesIncludeTheirBoundForUnitsOnlyAndSkipTheUnitItselfAndTheDead) {
    AIUnitHelper& self = arena.Make(0, {-10, 0, -10});
    AIUnitHelper& near = arena.Make(0, {-10, 0, -5});
    AIUnitHelper& dead = arena.Make(0, {-9, 0, -10});
    const Vector3 from = At(self);
    // The bound is measured rather than written as 5, so the checks at exactly the bound compare
    // against the real distance between the two units.
    const float bound = TransformationHelper().GetDistance(from, At(near));
    dead.GetUnit()->GetDestructHelper()->ApplyDamage(1000);

    std::vector<base::Ref<IUnitHelper>> units = {self.GetUnit(), near.GetUnit(), dead.GetUnit()};
    // The unit form counts a distance equal to the bound and keeps the unit standing at the
    // origin, since it is given a point and not an asker.
    EXPECT_THAT(utils->GetUnitsInRange(units, from, bound), ElementsAre(self.GetUnit(), near.GetUnit()));
    const auto& team = arena.aiTeams[0]->aiUnits;
    auto ai = [](AIUnitHelper& u) { return base::Ref<IAIUnitHelper>(u); };
    // The AI unit form wants a distance strictly below the bound, so the near unit drops out here
    // and comes back with 0.01 more.
    EXPECT_THAT(utils->GetAIUnitsInRange(team, from, bound), ElementsAre(ai(self)));
    EXPECT_THAT(utils->GetAIUnitsInRange(team, from, bound + 0.01f), ElementsAre(ai(self), ai(near)));
    EXPECT_THAT(utils->GetAllyUnitsInRange(ai(self), team, bound), ::testing::IsEmpty());
    // The ally form has the same strict bound but also leaves out the asking unit.
    EXPECT_THAT(utils->GetAllyUnitsInRange(ai(self), team, bound + 0.01f), ElementsAre(ai(near)));
    EXPECT_THAT(utils->GetAllyUnitsInRange(ai(self), bound + 0.01f), ElementsAre(ai(near)));
    // A dead asker gets no allies, though a range of 100 covers the whole team.
    EXPECT_THAT(utils->GetAllyUnitsInRange(ai(dead), team, 100), ::testing::IsEmpty());
    // The plain list form checks nothing but identity.
    EXPECT_THAT(utils->GetAllyUnits(ai(self), team), ElementsAre(ai(near), ai(dead)));
}

TEST_F(AIUtilsHelperTest, PathsGoAroundTheWallAndStopWhereTheMeshEnds) {
    const Vector3 south = {0, 0, -6}, north = {0, 0, 6};
    const float around = utils->GetPathLength(south, north);
    // The straight line is 12 long, so more than 12.5 proves a detour, while the limit of 20 rules
    // out a needlessly long one.
    EXPECT_GT(around, 12.5f) << "the wall spans x from -4 to 4";
    EXPECT_LT(around, 20.0f);
    EXPECT_EQ(utils->GetPathLength({100, 0, 0}, south), kNoPath) << "from ground the mesh does not cover";

    // A point off the mesh ends the path at the mesh's edge nearest to it.
    const Vector3 end = utils->GetPath({0, 0, -6}, {30, 0, -6});
    // The target at x = 30 lies beyond the mesh, so the path ends near (20, -6) instead of
    // failing.
    EXPECT_NEAR(end[0], 20, 1.0f);
    EXPECT_NEAR(end[2], -6, 1.0f);
    const Vector3 reached = utils->GetPath(south, north);
    EXPECT_NEAR(reached[2], 6, 0.2f);
    const Vector3 onMesh = utils->GetPointOnNavMesh({5, 3, 5});
    // A point 3 above the ground is brought down to the mesh and keeps its x.
    EXPECT_NEAR(onMesh[0], 5, 0.01f);
    EXPECT_LT(onMesh[1], 0.5f);
}

TEST_F(AIUtilsHelperTest, TheClosestEnemyAndBaseAreClosestByPathAndTheUnreachableComeLast) {
    AIUnitHelper& seeker = arena.Make(0, {0, 0, -3});
    // Straight through the wall the first is nearer; walking round it the second is.
    AIUnitHelper& behindWall = arena.Make(1, {0, 0, 4});
    // This enemy is 9 away in the open and the other 7 away through the wall, so ranking by
    // straight distance would pick the wrong one.
    AIUnitHelper& inTheOpen = arena.Make(1, {9, 0, -3});
    EXPECT_EQ(utils->GetClosestEnemyUnit(At(seeker), arena.aiTeams[0]->enemyUnits).Get(), UnitOf(inTheOpen));
    auto closest = utils->GetClosestEnemyUnitDistance(base::Ref<IAIUnitHelper>(seeker));
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->unit.Get(), UnitOf(inTheOpen));
    EXPECT_NEAR(closest->distance, 9, 0.5f);
    inTheOpen.GetUnit()->GetDestructHelper()->ApplyDamage(1000);
    EXPECT_EQ(utils->GetClosestEnemyUnit(At(seeker), arena.aiTeams[0]->enemyUnits).Get(), UnitOf(behindWall));
    // One that stands where no path starts sorts last, behind one far across the mesh.
    AIUnitHelper& stranded = arena.Make(1, {100, 0, 0});
    AIUnitHelper& distant = arena.Make(1, {-18, 0, 18});
    // Of the four enemies made so far the killed one is missing from the list, while the one
    // without a path keeps its entry at kNoPath.
    auto sorted = utils->GetController().GetUnitDistancesClosest(At(seeker), arena.aiTeams[0]->enemyUnits);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].unit.Get(), UnitOf(behindWall));
    EXPECT_EQ(sorted[1].unit.Get(), UnitOf(distant));
    EXPECT_EQ(sorted[2].unit.Get(), UnitOf(stranded));
    EXPECT_EQ(sorted[2].distance, kNoPath);
    for (AIUnitHelper* unit : {&behindWall, &stranded, &distant})
        unit->GetUnit()->GetDestructHelper()->ApplyDamage(1000);
    // With every enemy dead, both forms give an empty result, not an entry with a huge distance.
    EXPECT_FALSE(utils->GetClosestEnemyUnitDistance(base::Ref<IAIUnitHelper>(seeker)));
    EXPECT_FALSE(utils->GetClosestEnemyUnit(At(seeker), arena.aiTeams[0]->enemyUnits));

    // The bases are listed farthest first, so the order of the input can't pass for the order by
    // path.
    auto& far = arena.MakeBase({-15, 0, 15});
    auto& middle = arena.MakeBase({10, 0, 8});
    auto& near = arena.MakeBase({0, 0, 4});
    std::vector<base::Ref<ITeamBaseHelper>> bases = {base::Ref<ITeamBaseHelper>(far),
                                                     base::Ref<ITeamBaseHelper>(middle),
                                                     base::Ref<ITeamBaseHelper>(near)};
    const Vector3 from = At(seeker);
    // The last argument is a rank that starts at zero: 0 gives the nearest, 2 the farthest of
    // three, and a rank past the end gives null.
    EXPECT_EQ(utils->GetClosestEnemyBase(from, bases, 0, 0).Get(), &near);
    EXPECT_EQ(utils->GetClosestEnemyBase(from, bases, 0, 1).Get(), &middle);
    EXPECT_EQ(utils->GetClosestEnemyBase(from, bases, 0, 2).Get(), &far);
    EXPECT_FALSE(utils->GetClosestEnemyBase(from, bases, 0, 3));
    EXPECT_FALSE(utils->GetClosestEnemyBase(from, {base::Ref<ITeamBaseHelper>(near)}, 0, 1));
}

// With a radius of 2 the limit is 2.5 x 2 = 5. The enemies stand 4.9, 5.3 and 4 from the base, so
// the first and third count.
TEST_F(AIUtilsHelperTest, EnemiesAtABaseCountWithinTwoAndAHalfCaptureRadii) {
    auto& teamBase = arena.MakeBase({10, 0, 10}, 0);
    teamBase.captureRadius = 2;  // counts within 5
    arena.Make(1, {10, 0, 14.9f});
    arena.Make(1, {10, 0, 15.3f});
    arena.Make(1, {6, 0, 10});
    EXPECT_EQ(
        utils->GetEnemyUnitCountAtBase(base::Ref<ITeamBaseHelper>(teamBase), arena.aiTeams[0]->enemyUnits),
        2);
}

TEST_F(AIUtilsHelperTest, ColliderFiltersSortUnitsAndBasesByTeam) {
    AIUnitHelper& own = arena.Make(0, {10, 0, -10});
    AIUnitHelper& enemy = arena.Make(1, {11, 0, -10});
    AIUnitHelper& deadEnemy = arena.Make(1, {10, 0, -11});
    // The dead enemy still gets a collider below, so its absence from the results is the work of
    // the filter and not of the physics query.
    deadEnemy.GetUnit()->GetDestructHelper()->ApplyDamage(1000);
    for (AIUnitHelper* unit : {&own, &enemy, &deadEnemy})
        unit->Owner().AddComponent<::stage::SphereCollider>();
    auto& ownBase = arena.MakeBase({12, 0, -12}, 0);
    auto& neutralBase = arena.MakeBase({12, 0, -8}, -1);
    ownBase.Owner().AddComponent<::stage::SphereCollider>();
    neutralBase.Owner().AddComponent<::stage::SphereCollider>();
    stage.Tick(testing_support::kFrame);

    // All units and bases lie within 2.3 of the centre in the plane, well inside the radius of 5,
    // so team and life alone decide what the filters return.
    auto colliders = stage.Get<::stage::Physics>().OverlapSphere({11, 0.5f, -10}, 5);
    EXPECT_THAT(utils->GetTeamUnits(colliders, 0), ElementsAre(own.GetUnit()));
    EXPECT_THAT(utils->GetEnemyUnits(colliders, 0), ElementsAre(enemy.GetUnit()));
    EXPECT_THAT(utils->GetTeamBases(base::Ref<IAIUnitHelper>(own), colliders),
                ElementsAre(base::Ref<ITeamBaseHelper>(ownBase)));
    // A base of team -1 belongs to nobody and still counts as an enemy base for team 0.
    EXPECT_THAT(utils->GetEnemyBases(colliders, 0), ElementsAre(base::Ref<ITeamBaseHelper>(neutralBase)));
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
