#pragma once
/// Yes/no decision trees, the AI's way of choosing. A tree is data (a shared asset,
/// "assets/NAME.json" of type "DecisionTree"): inner nodes ask a decision about their
/// owner, leaves name an action. Evaluating walks one path from the root to one leaf
/// and hands that leaf's action to the owner's pending actions, at once or one node
/// per frame.
///
///     {"type": "DecisionTree", "fields": {"root": {
///         "name": "Enemy in range?",
///         "decision": {"type": "AttackEnemyDecision", "fields": {...}},
///         "postiveNode": {"name": "Attack", "action": {"type": "AttackAction", "fields": {"priority": 5}}},
///         "negativeNode": {"name": "Patrol", "action": {"type": "PatrolAction", "name": "Patrol Action"}}}}}
///
/// "postiveNode" is spelled so. A decision or action takes its node's name unless it
/// states its own. Every decision node has both children, so every path ends in one
/// action; a tree that breaks that does not load.

#include <functional>
#include <memory>
#include <string>

#include "base/ref.h"
#include "core/ai/ai_logger.h"
#include "core/ai/i_tree_owner.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class Action;
class Decision;

class Node {
public:
    explicit Node(std::string name) : name_(std::move(name)) {}
    virtual ~Node() = default;
    virtual bool IsLeaf() const = 0;
    /// Walks on to the leaf within this call. Callers pass the owner's own log.
    virtual void Evaluate(base::Ref<ITreeOwner> owner, AILogger& log) = 0;
    /// Walks on one node per frame, run as a routine of the component that evaluates;
    /// the leaf calls `done` one frame after it added its action.
    virtual ::stage::Routine Evaluate(base::Ref<ITreeOwner> owner, AILogger& log,
                                      std::function<void()> done) = 0;
    const std::string& GetName() const { return name_; }

private:
    std::string name_;
};

class DecisionNode : public Node {
public:
    DecisionNode(std::string name, std::shared_ptr<Decision> decision, std::unique_ptr<Node> postiveNode,
                 std::unique_ptr<Node> negativeNode);
    bool IsLeaf() const override { return false; }
    void Evaluate(base::Ref<ITreeOwner> owner, AILogger& log) override;
    /// Keeps the answer to itself: `decisionResult` is left as it was.
    ::stage::Routine Evaluate(base::Ref<ITreeOwner> owner, AILogger& log,
                              std::function<void()> done) override;

    Decision& GetDecision() const { return *decision_; }
    Node& GetPositiveNode() const { return *postiveNode_; }
    Node& GetNegativeNode() const { return *negativeNode_; }
    /// The answer of the last evaluation within one call, by whichever owner.
    bool GetDecisionResult() const { return decisionResult_; }

private:
    std::shared_ptr<Decision> decision_;
    std::unique_ptr<Node> postiveNode_;
    std::unique_ptr<Node> negativeNode_;
    bool decisionResult_ = false;
};

class ActionNode : public Node {
public:
    ActionNode(std::string name, std::shared_ptr<Action> action);
    bool IsLeaf() const override { return true; }
    void Evaluate(base::Ref<ITreeOwner> owner, AILogger& log) override;
    ::stage::Routine Evaluate(base::Ref<ITreeOwner> owner, AILogger& log,
                              std::function<void()> done) override;

    Action& GetAction() const { return *action_; }

private:
    std::shared_ptr<Action> action_;
};

class DecisionTree : public ::stage::DataAsset {
public:
    DecisionTree() = default;
    explicit DecisionTree(std::unique_ptr<Node> root) : root_(std::move(root)) {}

    /// Evaluates the whole tree within this call.
    void StartDecision(base::Ref<ITreeOwner> owner, AILogger& log);
    /// A routine that walks the tree one node per frame and ends after `done` ran.
    ::stage::Routine StartDecision(base::Ref<ITreeOwner> owner, AILogger& log, std::function<void()> done);

    Node& GetRoot() const { return *root_; }

    /// Reads the tree's fields ({"root": node}) from asset data.
    void Read(const ::stage::DataReader& fields);

private:
    std::unique_ptr<Node> root_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
