/*
 * Builds decision trees from asset data and walks them for an owner. Reading is recursive and
 * strict, so that the walk can follow a child without checking that it exists. Each decision node
 * picks one child and the leaf adds its action to the owner's pending actions; nothing is carried
 * out here. The walk exists in two forms, one finishing within the call and one pausing a frame at
 * each node.
 */
#include "helpers/ai/decision_tree.h"

#include <set>

#include "helpers/ai/action.h"
#include "helpers/ai/decision.h"

namespace varnholt::kestrane::core::stage_helpers {

DecisionNode::DecisionNode(std::string name, std::shared_ptr<Decision> decision,
                           std::unique_ptr<Node> postiveNode, std::unique_ptr<Node> negativeNode)
    : Node(std::move(name)),
      decision_(std::move(decision)),
      postiveNode_(std::move(postiveNode)),
      negativeNode_(std::move(negativeNode)) {}

void DecisionNode::Evaluate(base::Ref<ITreeOwner> owner, AILogger& log) {
    owner->AppendDecisionPath(GetName());
    log.AddEntry("Decision Node: " + GetName());
    // The node belongs to a shared tree, so this member holds the answer for whichever owner came
    // last.
    decisionResult_ = decision_->Decide(owner);
    (decisionResult_ ? postiveNode_ : negativeNode_)->Evaluate(owner, log);
}

::stage::Routine DecisionNode::Evaluate(base::Ref<ITreeOwner> owner, AILogger& log,
                                        std::function<void()> done) {
    owner->AppendDecisionPath(GetName());
    log.AddEntry("Decision Node: " + GetName());
    // Kept in a local because other owners may walk the same tree during the pause below and must
    // not change which branch this walk takes.
    const bool yes = decision_->Decide(owner);
    co_await ::stage::NextFrame{};
    // Only one child is walked, so `done` can be moved along and reaches exactly one leaf.
    co_await (yes ? postiveNode_ : negativeNode_)->Evaluate(owner, log, std::move(done));
}

ActionNode::ActionNode(std::string name, std::shared_ptr<Action> action)
    : Node(std::move(name)), action_(std::move(action)) {}

void ActionNode::Evaluate(base::Ref<ITreeOwner> owner, AILogger& log) {
    // The owner receives a reference to the tree's own action object, not a copy, so owners that
    // reach this leaf share it.
    owner->AddPendingAction(base::Ref<IAIAction>(action_.get()));
    log.AddEntry("Action Node: " + GetName());
}

::stage::Routine ActionNode::Evaluate(base::Ref<ITreeOwner> owner, AILogger& log,
                                      std::function<void()> done) {
    // Calls the immediate overload, so the action is already pending before the frame passes and
    // `done` runs.
    Evaluate(owner, log);
    co_await ::stage::NextFrame{};
    if (done)
        done();
}

// Needs a root: a default-constructed tree has none until `Read` has filled it.
void DecisionTree::StartDecision(base::Ref<ITreeOwner> owner, AILogger& log) {
    root_->Evaluate(owner, log);
}

::stage::Routine DecisionTree::StartDecision(base::Ref<ITreeOwner> owner, AILogger& log,
                                             std::function<void()> done) {
    co_await root_->Evaluate(owner, log, std::move(done));
}

namespace {

// Returns a required text member and refuses an empty text like a missing one. The code after each
// `Fail` relies on that call not returning.
std::string ReadText(const ::stage::DataReader& node, std::string_view member) {
    auto value = node.Member(member);
    if (!value)
        node.Fail("a node needs its \"" + std::string(member) + "\"");
    if (!value->IsString() || value->String().empty())
        value->Fail("expected a text");
    return value->String();
}

// Reads one node and, through recursion, everything below it. The shape is checked in full before
// the decision and the children are read.
std::unique_ptr<Node> ReadNode(const ::stage::DataReader& node) {
    static const std::set<std::string, std::less<>> kMembers = {"name", "decision", "action", "postiveNode",
                                                                "negativeNode"};
    if (!node.IsObject())
        node.Fail(
            "expected a node: {\"name\": ..., \"decision\": ..., \"postiveNode\": ..., \"negativeNode\": "
            "...} "
            "or {\"name\": ..., \"action\": ...}");
    // Unknown members are refused first, so a node that spells its child "positiveNode" is told of
    // that name instead of a missing child.
    for (const std::string& member : node.MemberNames())
        if (!kMembers.contains(member))
            node.Member(member)->Fail("unknown member \"" + member +
                                      "\" of a node (name, decision, action, postiveNode, negativeNode)");
    std::string name = ReadText(node, "name");
    auto decision = node.Member("decision");
    auto action = node.Member("action");
    auto positive = node.Member("postiveNode");
    auto negative = node.Member("negativeNode");
    if (decision && action)
        node.Fail("a node asks a \"decision\" or names an \"action\", not both");
    if (action) {
        if (positive || negative)
            node.Fail("an action node ends its path: it has no \"postiveNode\" or \"negativeNode\"");
        return std::make_unique<ActionNode>(name, TreePartTypes::ReadAction(*action, name));
    }
    if (!decision)
        node.Fail("a node needs a \"decision\" or an \"action\"");
    if (!positive || !negative)
        node.Fail("a decision node needs both a \"postiveNode\" and a \"negativeNode\"");
    // The node's name is passed as the default name of its decision, and must be used here before
    // it is moved into the node below.
    auto asked = TreePartTypes::ReadDecision(*decision, name);
    auto yes = ReadNode(*positive);
    auto no = ReadNode(*negative);
    return std::make_unique<DecisionNode>(std::move(name), std::move(asked), std::move(yes), std::move(no));
}

const bool registered = [] {
    ::stage::AssetType type;
    type.name = "DecisionTree";
    type.type = typeid(DecisionTree);
    // Creates an empty tree that `read` fills afterwards; the cast there relies on this being the
    // type created.
    type.create = [] { return std::make_shared<DecisionTree>(); };
    type.read = [](::stage::DataAsset& asset, const ::stage::DataReader& fields) {
        static_cast<DecisionTree&>(asset).Read(fields);
    };
    ::stage::AddAssetType(std::move(type));
    return true;
}();

}  // namespace

void DecisionTree::Read(const ::stage::DataReader& fields) {
    if (!fields.IsObject())
        fields.Fail("expected an object of fields");
    for (const std::string& member : fields.MemberNames())
        if (member != "root")
            fields.Member(member)->Fail("unknown field \"" + member + "\" of a decision tree (root)");
    auto root = fields.Member("root");
    if (!root)
        fields.Fail("a decision tree needs its \"root\" node");
    // Assigned only once the whole tree has been read, so a failure further down leaves the
    // previous root in place.
    root_ = ReadNode(*root);
}

}  // namespace varnholt::kestrane::core::stage_helpers
