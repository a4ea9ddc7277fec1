// The AI unit state on real units of the test arena: the turn-begin records (straight
// distances, path lengths where the way round the wall matters, the bounds of both),
// the decision path, pending actions and log of the unit's tree, what a turn's end
// drops and keeps, and moves that stop short of obstacles.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "ai_arena.h"
#include "core/ai/i_ai_action.h"
#include "helpers/ai/decision_tree.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::testing::ElementsAre;
using testing_support::ArenaDecision;
using testing_support::kFrame;

/// Q1 yes -> Q2: yes "Attack" [5], no "Patrol" [30]; Q1 no -> "Hold" [18].
constexpr const char* kTree = R"({"type": "DecisionTree", "fields": {"root": {
    "name": "Q1", "decision": {"type": "ArenaDecision", "fields": {"answer": true}},
    "postiveNode": {"name": "Q2", "decision": {"type": "ArenaDecision", "fields": {"answer": false}},
        "postiveNode": {"name": "Attack", "action": {"type": "ArenaAction", "fields": {"priority": 5}}},
        "negativeNode": {"name": "Patrol", "action": {"type": "ArenaAction", "fields": {"priority": 30}}}},
    "negativeNode": {"name": "Hold", "action": {"type": "ArenaAction", "fields": {"priority": 18}}}}}})";

class AIUnitHelperTest : public ::testing::Test {
protected:
    AIUnitHelperTest() : arena(stage) {
        stage.Log().ClearSinks();
        // Replaces the arena's one-leaf tree, and has to happen before the first unit is made, as
        // the arena allows the change only until then.
        stage.GetContent().AddText("assets/ai/test_unit.json", kTree);
    }
    // Every test also fails if the stage has logged an error by its end, even when its own checks
    // pass.
    void TearDown() override { EXPECT_EQ(testing_support::ErrorsText(stage), ""); }
    static Vector3 At(AIUnitHelper& aiUnit) { return aiUnit.GetUnit()->GetPosition(); }
    static Vector3 Offset(const Vector3& xyz, float dx, float dz) {
        return {xyz[0] + dx, xyz[1], xyz[2] + dz};
    }
    // Asks the same utilities for the expected length, so the tests compare which measure was
    // chosen and need no hard-coded path lengths.
    float PathLength(const Vector3& from, const Vector3& to) {
        return stage.FindObjectOfType<AIUtilsHelper>()->GetPathLength(from, to);
    }
    // Always passes team 0's view of the arena, so the unit handed in should belong to team 0;
    // bases are left out unless a test gives them.
    void BeginTurn(AIUnitHelper& aiUnit, std::vector<base::Ref<ITeamBaseHelper>> teamBases = {},
                   std::vector<base::Ref<ITeamBaseHelper>> enemyBases = {}) {
        aiUnit.HandleTurnBegin(arena.aiTeams[0]->aiUnits, arena.aiTeams[0]->enemyUnits, teamBases,
                               enemyBases);
    }
    // Reaches Q1, or Q2 through Q1's yes branch. The casts are unchecked and hold only for the
    // shape of kTree, where both of these nodes are decisions; a leaf there would be undefined
    // behaviour.
    ArenaDecision& DecisionOf(AIUnitHelper& aiUnit, bool second) {
        auto* root = static_cast<DecisionNode*>(&aiUnit.GetDecisionTree()->GetRoot());
        if (second)
            root = static_cast<DecisionNode*>(&root->GetPositiveNode());
        return static_cast<ArenaDecision&>(root->GetDecision());
    }

    ::stage::Stage stage;
    // Keeps a reference to the stage, so it must be declared after it.
    testing_support::AIArena arena;
};

// With a combat range of 20, a unit nearer than that is measured by path and one at 20 or beyond
// by straight distance. Seen from z = -10, the enemy at z = 9 is 19 away and gets the path, while
// the one at z = 10 is exactly 20 away and does not.
TEST_F(AIUnitHelperTest, TurnBeginMeasuresByPathOnlyInsideTheOthersCombatRange) {
    AIUnitHelper& self = arena.Make(0, {0, 0, -10});
    ASSERT_EQ(self.GetUnit()->GetCombatRange(), 20);
    AIUnitHelper& behindWall = arena.Make(0, {0, 0, 5});  // 15 away: the path round the wall counts
    AIUnitHelper& farAlly = arena.Make(0, {-18, 0, 12});  // beyond 20: straight
    AIUnitHelper& atRange = arena.Make(1, {0, 0, 10});    // exactly 20: straight
    AIUnitHelper& inRange = arena.Make(1, {0, 0, 9});     // 19: the path
    // Read back from the unit, because placing it on the mesh may shift it from the point asked
    // for, and the distances start from where it really stands.
    const Vector3 from = At(self);
    BeginTurn(self);

    TransformationHelper trans;
    EXPECT_EQ(self.GetController().GetTeamAIUnitsAll().size(), 3u) << "the turn's arrays are kept as given";
    EXPECT_EQ(self.GetController().GetEnemyUnitsAll().size(), 2u);

    auto closest = self.GetClosestEnemyUnitDistance();
    ASSERT_TRUE(closest);
    const float pathToInRange = PathLength(from, At(inRange));
    ASSERT_GT(pathToInRange, 20.0f) << "round the wall is longer than the straight 19";
    EXPECT_EQ(closest->unit.Get(), atRange.GetUnit().Get())
        << "20 straight beats 19 straight that walks " << pathToInRange;
    EXPECT_FLOAT_EQ(closest->distance, trans.GetDistance(from, At(atRange)));

    // The records keep the order given and leave the unit itself out.
    AIUnitMetadata metadata(stage.FindObjectOfType<AIUtilsHelper>());
    // A second set of records is built directly from the same lists, to read the individual
    // entries that the unit's closest-enemy answer does not show.
    metadata.InitMetadata(base::Ref<IAIUnitHelper>(self), arena.aiTeams[0]->aiUnits,
                          arena.aiTeams[0]->enemyUnits, {}, {});
    // The own units' paths are measured when read, but between where they stood at the
    // turn's begin.
    const Vector3 wasBehindWall = At(behindWall);
    // Moves the ally to the near side of the wall before the records are read. Measured from its
    // new place, about 4.2 away, the distance would be far below the 15.5 required below.
    behindWall.GetUnit()->SetPosition(Offset(wasBehindWall, 3, -12));
    const auto& records = metadata.GetTeamAIUnitDistances();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].aiUnit.Get(), &behindWall);
    EXPECT_FLOAT_EQ(records[0].distance, PathLength(from, wasBehindWall));
    EXPECT_GT(records[0].distance, 15.5f);
    EXPECT_EQ(records[1].aiUnit.Get(), &farAlly);
    // About 28.4 in a straight line (18 across, 22 along), which is beyond 20, so no path is
    // measured.
    EXPECT_FLOAT_EQ(records[1].distance, trans.GetDistance(from, At(farAlly)));
    ASSERT_EQ(metadata.GetEnemyUnitDistances().size(), 2u);
    // Index 1 is the enemy at 19, second because it was made second; the records are not sorted by
    // distance.
    EXPECT_FLOAT_EQ(metadata.GetEnemyUnitDistances()[1].distance, pathToInRange);
}

// For a combat range of 20 the bounds are 10 and 60, and both are exclusive: bases at exactly 10
// and exactly 60 are measured straight, and 10.5 takes the path.
TEST_F(AIUnitHelperTest, BasesAreMeasuredByPathBetweenHalfAndThreeTimesTheCombatRange) {
    AIUnitHelper& self = arena.Make(0, {0, 0, -5});
    const Vector3 from = At(self);
    TransformationHelper trans;
    struct Case {
        float dz;
        bool byPath;
    };
    // The wall stands between the unit and every base but the last.
    const std::vector<Case> cases = {{9.5f, false}, {10, false}, {10.5f, true}, {60, false}};
    std::vector<base::Ref<ITeamBaseHelper>> bases;
    for (const Case& c : cases) {
        // Offset from the unit's real position, so that the distances land exactly on the bounds
        // being tested.
        const Vector3 at = Offset(from, 0, c.dz);
        bases.emplace_back(arena.MakeBase(::stage::ToVec3(at), 1));
    }
    auto& ownBase = arena.MakeBase(::stage::ToVec3(Offset(from, 3, 0)), 0);
    BeginTurn(self, {base::Ref<ITeamBaseHelper>(ownBase)}, bases);

    const auto records = self.GetEnemyBaseDistances();
    ASSERT_EQ(records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].dz);
        EXPECT_EQ(records[i].teamBase.Get(), bases[i].Get());
        const Vector3 at = bases[i]->GetPosition();
        const float expected = cases[i].byPath ? PathLength(from, at) : trans.GetDistance(from, at);
        EXPECT_FLOAT_EQ(records[i].distance, expected);
    }
    // Clearly more than the straight 10.5, so the path check above cannot pass by the two measures
    // happening to agree.
    EXPECT_GT(records[2].distance, 11.0f);
    EXPECT_EQ(self.GetClosestEnemyBaseDistance()->teamBase.Get(), bases[0].Get());
    ASSERT_EQ(self.GetTeamBaseDistances().size(), 1u);
    // The range includes its edge: the base 3 away is found with a radius of 3 and missed with
    // 2.9.
    EXPECT_THAT(self.GetController().GetTeamBasesInRange(from, 3),
                ElementsAre(base::Ref<ITeamBaseHelper>(ownBase)));
    EXPECT_TRUE(self.GetController().GetTeamBasesInRange(from, 2.9f).empty());
}

TEST_F(AIUnitHelperTest, NothingIsRecordedBeforeTheFirstTurnAndTheClosestCannotBeSet) {
    AIUnitHelper& self = arena.Make(0, {0, 0, -5});
    EXPECT_FALSE(self.IsAwake());
    EXPECT_FALSE(self.GetClosestEnemyUnitDistance());
    EXPECT_FALSE(self.GetClosestEnemyBaseDistance());
    BeginTurn(self);
    // A turn has now begun, yet with an empty enemy list the closest stays unset rather than
    // holding a default record.
    EXPECT_FALSE(self.GetClosestEnemyUnitDistance()) << "no enemies";
    EXPECT_THROW(self.SetClosestEnemyUnitDistance(UnitDistance(self.GetUnit(), 1)), std::logic_error);
    EXPECT_THROW(self.SetClosestEnemyBaseDistance(BaseDistance(nullptr, 1)), std::logic_error);
}

// Walks the three leaves in turn by flipping the answers: yes and no gives Patrol, yes and yes
// gives Attack, and no gives Hold. The path and log are rewritten on each run, while the pending
// actions add up until they are cancelled.
TEST_F(AIUnitHelperTest, TheTreeWritesThePathAndLogAndTheMostUrgentPendingActionWins) {
    AIUnitHelper& self = arena.Make(0, {0, 0, -5});
    self.DoDecisionTree();
    EXPECT_EQ(self.GetDecisionPath(), "Q1 > Q2 > ");
    EXPECT_EQ(self.GetAILogger().ToString(), "Decision Node: Q1\nDecision Node: Q2\nAction Node: Patrol\n");

    DecisionOf(self, true).answer = true;
    self.DoDecisionTree();  // the list is the turn's: it keeps Patrol
    EXPECT_EQ(self.GetDecisionPath(), "Q1 > Q2 > ");
    // Three entries rather than six, so the second run began with an empty log.
    EXPECT_EQ(self.GetAILogger().Entries().size(), 3u);
    ASSERT_EQ(self.GetPendingActions().size(), 2u);
    // Attack's 5 is more urgent than Patrol's 30, which is still in the list.
    EXPECT_EQ(self.GetPendingAction()->GetName(), "Attack");

    // The routine form clears the path and log first, and ends a frame after its leaf.
    DecisionOf(self, false).answer = false;
    bool done = false;
    self.StartDecisionTreeAsync([&] { done = true; });
    // The path is already written when the call returns, before any frame has passed, and Q2 is
    // gone from it.
    EXPECT_EQ(self.GetDecisionPath(), "Q1 > ");
    stage.Tick(kFrame);
    // The leaf has added Hold by the end of the first frame, but the callback waits for the
    // second.
    EXPECT_EQ(self.GetPendingActions().size(), 3u);
    EXPECT_FALSE(done);
    stage.Tick(kFrame);
    EXPECT_TRUE(done);
    EXPECT_EQ(self.GetAILogger().ToString(), "Decision Node: Q1\nAction Node: Hold\n");
    // Hold's 18 does not displace the 5 left from the earlier run.
    EXPECT_EQ(self.GetPendingAction()->GetName(), "Attack");

    self.CancelPendingAction();
    EXPECT_FALSE(self.GetPendingAction());
}

TEST_F(AIUnitHelperTest, ATurnsEndDropsWhatWasFoundAndKeepsABaseNotYetOwned) {
    AIUnitHelper& self = arena.Make(0, {0, 0, -5});
    AIUnitHelper& enemy = arena.Make(1, {5, 0, -5});
    self.AddTargets({base::Ref<ITargetableHelper>(enemy.GetUnit())});
    self.AddThreats({enemy.GetUnit()});
    // The same enemy is added twice on purpose: threats are appended without merging duplicates,
    // hence the count of two.
    self.AddThreats({enemy.GetUnit()});
    EXPECT_EQ(self.GetThreats().size(), 2u);
    auto& teamBase = arena.MakeBase({5, 0, 5}, -1);
    self.SetBaseToCapture(base::Ref<ITeamBaseHelper>(teamBase));

    // Owner 0 is the unit's own team and comes last, because that pass drops the base; with -1
    // (nobody) and 1 (the other team) it is still worth capturing and stays.
    for (int owner : {-1, 1, 0}) {
        SCOPED_TRACE(owner);
        teamBase.owner = owner;
        // Cancelling is what clears the targets and threats too, so the first pass does the
        // dropping and the later ones find the lists already empty.
        self.CancelPendingAction();
        EXPECT_TRUE(self.GetTargets().empty());
        EXPECT_TRUE(self.GetThreats().empty());
        EXPECT_EQ(self.GetBaseToCapture().Get() != nullptr, owner != 0);
    }
}

TEST_F(AIUnitHelperTest, AMoveStopsHalfwayToTheFirstObstacleInTheWay) {
    AIUnitHelper& self = arena.Make(0, {0, 0, -6});
    const Vector3 from = At(self);
    // The probe's edge meets the wall's face (z = -0.5) when its centre is at -1.5, at
    // 5.5 from the start: the move ends 2.75 along.
    const Vector3 stopped = self.GetMoveToWithinObstacles(from, Offset(from, 0, 12));
    // The unit starts at z = -6, so the stop is expected near z = -3.25, with 0.3 of leeway.
    EXPECT_NEAR(stopped[0], 0, 0.05f);
    EXPECT_NEAR(stopped[2], from[2] + 2.75f, 0.3f);
    // Ten to the side the line passes the wall, which ends at x = 4, so nothing is in the way and
    // the full 12 is returned.
    const Vector3 open = self.GetMoveToWithinObstacles(Offset(from, 10, 0), Offset(from, 10, 12));
    EXPECT_NEAR(open[0], 10, 0.05f);
    EXPECT_NEAR(open[2], from[2] + 12, 0.05f);
    // A formation point off the mesh comes back on it.
    const Vector3 sampled = self.SampleNavMeshPosition({from[0], from[1] + 2, from[2] + 3});
    // The point was given 2 above the ground; its place along z is kept and its height must come
    // back to within 0.5 of the unit's.
    EXPECT_NEAR(sampled[2], from[2] + 3, 0.05f);
    EXPECT_LT(sampled[1], from[1] + 0.5f);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
