/*
 * Pins down the shipped decision trees by flattening each into a list of its leaves and comparing
 * that list with one written out by hand. A leaf carries the answers that lead to it, its action's
 * name, priority and class. The walk takes the yes branch before the no branch, so the expected
 * lists must be written in that order too. A decision added, renamed or moved in a tree shows up
 * as a changed path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "helpers/ai/action.h"
#include "helpers/ai/attack_actions.h"
#include "helpers/ai/decision.h"
#include "helpers/ai/decision_tree.h"
#include "helpers/ai/deploy_unit_action.h"
#include "helpers/ai/movement_actions.h"
#include "stage/world/content.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

/// One way through a tree: the answers on the way ("Leads a squad: yes > ...") and the
/// action at its end.
struct Leaf {
    std::string path;
    std::string action;
    int priority = 0;
    // Dereferenced in the comparison, so it has to be set in expected leaves as well as in
    // collected ones. Type information lives as long as the program, so the pointer outlasts the
    // tree.
    const std::type_info* type = nullptr;
};

void CollectLeaves(const Node& node, const std::string& path, std::vector<Leaf>& leaves) {
    if (node.IsLeaf()) {
        Action& action = static_cast<const ActionNode&>(node).GetAction();
        // typeid on a reference gives the class of the actual action, not Action, which is how two
        // actions of the same name but different classes are told apart.
        leaves.push_back({path, action.GetName(), action.GetPriority(), &typeid(action)});
        return;
    }
    const auto& decision = static_cast<const DecisionNode&>(node);
    // Empty at the root, so a path does not begin with a separator: the root's yes branch gives
    // "Unit to deploy: yes".
    const std::string at = path.empty() ? "" : path + " > ";
    CollectLeaves(decision.GetPositiveNode(), at + node.GetName() + ": yes", leaves);
    CollectLeaves(decision.GetNegativeNode(), at + node.GetName() + ": no", leaves);
}

class ShippedTrees : public testing::Test {
protected:
    ShippedTrees() { stage.Log().ClearSinks(); }
    std::vector<Leaf> Leaves(const std::string& tree) {
        std::shared_ptr<DecisionTree> asset = stage.GetContent().Asset<DecisionTree>(tree);
        std::vector<Leaf> leaves;
        CollectLeaves(asset->GetRoot(), "", leaves);
        return leaves;
    }
    void ExpectLeaves(const std::vector<Leaf>& actual, const std::vector<Leaf>& expected) {
        // A differing count leaves this method at once, which keeps the indexing below in range;
        // the calling test still goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].path);
            EXPECT_EQ(actual[i].path, expected[i].path);
            EXPECT_EQ(actual[i].action, expected[i].action);
            EXPECT_EQ(actual[i].priority, expected[i].priority);
            // Compares the type_info objects and not their addresses, since one class is not
            // guaranteed a single address.
            EXPECT_EQ(*actual[i].type, *expected[i].type) << "the action's class";
        }
    }

    ::stage::Stage stage{{.contentRoot = std::filesystem::path(KESTRANE_CONTENT_DIR)}};
};

// Loading checks that every decision and action type names a registered one and that
// every decision node has both children; these tests check the ways through.
TEST_F(ShippedTrees, TheUnitTreeAttacksFirstAndPatrolsLast) {
    // Each string is the path to a decision without its answer, built on the one before: leader is
    // "Enemy in attack range: no > Destructible in the way: no > Leads a squad". Adding ": yes" or
    // ": no" then names a leaf or the way to the next decision.
    const std::string attack = "Enemy in attack range";
    const std::string hit = attack + ": no > Destructible in the way";
    const std::string leader = hit + ": no > Leads a squad";
    const std::string approach = leader + ": yes > Base to approach";
    const std::string capture = approach + ": yes > Base can be captured";
    const std::string onTheWay = capture + ": no > Threatened on the way to the base";
    const std::string threatened = approach + ": no > Threatened";
    const std::string commander = leader + ": no > Commander needs support";
    const std::string ally = commander + ": no > Ally needs support";
    ExpectLeaves(Leaves("trees/unit"),
                 {
                     {attack + ": yes", "Attack Enemy", 5, &typeid(AttackEnemyAction)},
                     {hit + ": yes", "Hit Destructible", 6, &typeid(HitDestructibleAction)},
                     {capture + ": yes", "Capture Base", 8, &typeid(CaptureEnemyBase)},
                     {onTheWay + ": yes", "Move To Attack Range", 18, &typeid(MoveToAttackRange)},
                     {onTheWay + ": no", "Approach Base", 20, &typeid(ApproachEnemyBase)},
                     {threatened + ": yes", "Move To Attack Range", 18, &typeid(MoveToAttackRange)},
                     {threatened + ": no", "Move To Leader Focus", 25, &typeid(MoveToLeaderFocus)},
                     {commander + ": yes", "Support Commander Action", 21, &typeid(SupportAllyAction)},
                     {ally + ": yes", "Support Ally Action", 22, &typeid(SupportAllyAction)},
                     {ally + ": no", "Patrol", 30, &typeid(PatrolBaseAction)},
                 });
    // Kept apart from the list above so that raising a priority there, say Patrol to 31, still
    // fails here with the reason.
    for (const Leaf& leaf : Leaves("trees/unit"))
        EXPECT_LE(leaf.priority, 30) << leaf.action << ": the AI turn acts on no unit action above 30";
}

// A lower number is more urgent, so deploying at 19 comes after a unit's move to attack range at
// 18 but before its approach to a base at 20.
TEST_F(ShippedTrees, TheTeamTreeDeploysOrDoesNothing) {
    ExpectLeaves(Leaves("trees/team"),
                 {
                     {"Unit to deploy: yes", "Deploy Unit", 19, &typeid(DeployUnitAction)},
                     {"Unit to deploy: no", "Nothing", 99, &typeid(Nil)},
                 });
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
