// Decision trees read from asset data and evaluated with decisions and actions of the
// test's own: the path walked, the one pending action at the leaf, the log, the frame
// each step of the routine form takes, and the faults that keep a tree from loading.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ai/ai_logger.h"
#include "core/localization/i_localization_helper.h"
#include "helpers/ai/action.h"
#include "helpers/ai/decision.h"
#include "helpers/ai/decision_tree.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Answers what its data says and counts how often it was asked.
class AnswerDecision : public Decision {
public:
    // Only the answer can be set from the tree's data; the counter belongs to the test and starts
    // at zero.
    static void Describe(::stage::Schema<AnswerDecision>& schema) {
        schema.Field("answer", &AnswerDecision::answer);
    }
    bool Decide(base::Ref<ITreeOwner>) override {
        ++asked;
        return answer;
    }
    bool answer = false;
    int asked = 0;
};
// Registration runs while the program's globals are initialised, and the name given here is the
// one the trees use as a decision's "type".
const bool decisionRegistered = RegisterDecision<AnswerDecision>("AnswerDecision");

// Acting does nothing, because the trees only hand the action to their owner and the tests look at
// it there.
class MarkAction : public Action {
public:
    void Act(base::Ref<ITreeOwner>) override {}
};
const bool actionRegistered = RegisterAction<MarkAction>("MarkAction");

// Records what a tree does to its owner: the names of the decisions passed, the actions handed
// over and the log. Nothing here clears the lists, so a second walk with the same owner adds to
// them.
class Owner : public base::Trackable, public ITreeOwner {
public:
    void AddPendingAction(base::Ref<IAIAction> action) override { pending.push_back(action); }
    void AppendDecisionPath(const std::string& decisionName) override { path.push_back(decisionName); }
    AILogger& GetLog() override { return log; }
    std::vector<base::Ref<IAIAction>> pending;
    std::vector<std::string> path;
    AILogger log;
};

/// A text table with one text.
class Texts : public ::stage::Component, public ILocalizationHelper {
public:
    static void Describe(::stage::Schema<Texts>&) {}
    varnholt::kestrane::core::LocalizationEventHandler& OnDownloadComplete() override { return ready; }
    // An unknown key yields a real text instead of an empty one, which lets a test tell a missing
    // entry from a missing key.
    std::string GetLocalizedValue(const std::string& key) override {
        return key == "guide.attack" ? "Attack the closest enemy" : "Text not found";
    }
    varnholt::kestrane::core::LocalizationEventHandler ready;
};
const bool textsRegistered = ::stage::RegisterComponent<Texts>("TestTexts");

/// Runs tree routines the way an owner component does.
class Runner : public ::stage::Component {
public:
    static void Describe(::stage::Schema<Runner>&) {}
};
const bool runnerRegistered = ::stage::RegisterComponent<Runner>("TestTreeRunner");

// The extra text goes inside the action object right after its type, so it must start with a
// comma. Without it, Leaf("B") gives {"name": "B", "action": {"type": "MarkAction"}}.
std::string Leaf(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "action": {"type": "MarkAction")" + extra + "}}";
}
// The two child keys must stay letter for letter as they are, since the loader looks them up by
// these names and quotes the first in its message when it is absent.
std::string Ask(const std::string& name, bool answer, const std::string& yes, const std::string& no) {
    return R"({"name": ")" + name + R"(", "decision": {"type": "AnswerDecision", "fields": {"answer": )" +
           (answer ? "true" : "false") + R"(}}, "postiveNode": )" + yes + R"(, "negativeNode": )" + no + "}";
}
std::string Tree(const std::string& root) {
    return R"({"type": "DecisionTree", "fields": {"root": )" + root + "}}";
}

class DecisionTreeTest : public ::testing::Test {
protected:
    // Reading the flags here stops a test before it loads any tree if one of the types it relies
    // on did not register.
    void SetUp() override {
        ASSERT_TRUE(decisionRegistered && actionRegistered && textsRegistered && runnerRegistered);
    }
    // The text is stored under "assets/<name>.json" but requested by the bare name. Faults in the
    // data surface as a SceneError from the request, and the caller must hold the returned pointer
    // while it uses nodes of the tree.
    std::shared_ptr<DecisionTree> Load(const std::string& name, const std::string& text) {
        stage.GetContent().AddText("assets/" + name + ".json", text);
        return stage.GetContent().Asset<DecisionTree>(name);
    }
    static std::string NameOf(const base::Ref<IAIAction>& action) { return action->GetName(); }

    ::stage::Stage stage;
    Owner owner;
};

// Covers the form without a callback, which has finished the whole walk when it returns.
TEST_F(DecisionTreeTest, WalksOnePathAndAddsTheLeafsActionOnce) {
    // yes, then no: the path ends in "Hold"; the other leaves are never reached.
    auto tree =
        Load("ai/path", Tree(Ask("Enemy near?", true,
                                 Ask("Base free?", false, Leaf("Capture"),
                                     Leaf("Hold", R"(, "name": "Hold Action", "fields": {"priority": 18})")),
                                 Leaf("Patrol"))));
    tree->StartDecision(base::Ref<ITreeOwner>(owner), owner.log);

    EXPECT_THAT(owner.path, ElementsAre("Enemy near?", "Base free?"));
    ASSERT_EQ(owner.pending.size(), 1u);
    // A name given to the action itself wins over the name of its leaf; the log still shows the
    // leaf's "Hold".
    EXPECT_EQ(owner.pending[0]->GetName(), "Hold Action");
    EXPECT_EQ(owner.pending[0]->GetPriority(), 18);
    EXPECT_EQ(owner.log.ToString(),
              "Decision Node: Enemy near?\nDecision Node: Base free?\nAction Node: Hold\n");

    // The node getters return a base type, so the casts are valid only because this tree has
    // decisions in exactly these two places.
    auto& root = static_cast<DecisionNode&>(tree->GetRoot());
    auto& second = static_cast<DecisionNode&>(root.GetPositiveNode());
    EXPECT_TRUE(root.GetDecisionResult());
    EXPECT_FALSE(second.GetDecisionResult());
    EXPECT_EQ(static_cast<AnswerDecision&>(root.GetDecision()).asked, 1);
    // The data names only the node, and its decision takes over that name.
    EXPECT_EQ(static_cast<AnswerDecision&>(static_cast<DecisionNode&>(root).GetDecision()).GetName(),
              "Enemy near?");

    // The owners clear their lists: a second evaluation adds the same shared action again.
    tree->StartDecision(base::Ref<ITreeOwner>(owner), owner.log);
    ASSERT_EQ(owner.pending.size(), 2u);
    // Both entries are one object, owned by the tree and not copied for each walk, so any state
    // kept in an action would be shared between evaluations.
    EXPECT_EQ(owner.pending[0].Get(), owner.pending[1].Get());
    EXPECT_EQ(NameOf(owner.pending[1]), "Hold Action");
}

// For depth 3 the leaf's action arrives on frame 3 and the callback on frame 4; for depth 0 the
// action is there before the first tick.
TEST_F(DecisionTreeTest, RoutineTakesOneFramePerNodeAndCallsDoneAFrameAfterTheLeaf) {
    for (int depth : {0, 1, 3}) {
        SCOPED_TRACE(depth);
        std::string root = Leaf("Act");
        // The tree grows from the leaf outwards: each round makes the former root the negative
        // child of a new decision that answers no. Depth 3 thus asks D2, D1 and D0 before it
        // reaches "Act".
        for (int i = 0; i < depth; ++i)
            root = Ask("D" + std::to_string(i), false, Leaf("Other"), root);
        auto tree = Load("ai/depth" + std::to_string(depth), Tree(root));
        Owner routineOwner;
        int doneAt = -1;
        int frame = 0;
        auto& runner = stage.CreateObject("Runner " + std::to_string(depth)).AddComponent<Runner>();
        // The callback captures the frame counter by reference, so it stores the frame in which it
        // runs and not the one in which the routine started.
        runner.StartRoutine(tree->StartDecision(base::Ref<ITreeOwner>(routineOwner), routineOwner.log,
                                                [&] { doneAt = frame; }));
        // Starting the routine already runs its first step, so the action of a lone leaf must be
        // looked for before any tick.
        int addedAt = routineOwner.pending.empty() ? -1 : 0;
        // The loop runs two frames past the expected callback, so a second call would overwrite
        // doneAt with a later frame and show up below.
        for (frame = 1; frame <= depth + 3; ++frame) {
            stage.Tick(1.0f / 60);
            if (addedAt < 0 && !routineOwner.pending.empty())
                addedAt = frame;
        }
        EXPECT_EQ(addedAt, depth);
        EXPECT_EQ(doneAt, depth + 1);
        EXPECT_EQ(routineOwner.pending.size(), 1u);
        EXPECT_EQ(routineOwner.path.size(), static_cast<std::size_t>(depth));
        // The log has one entry more than the path because it also records the leaf.
        EXPECT_EQ(routineOwner.log.Entries().size(), static_cast<std::size_t>(depth + 1));
    }
}

// The routine form follows the decision's current answer but leaves the result stored on the node
// by the last synchronous walk.
TEST_F(DecisionTreeTest, RoutineLeavesTheLastSynchronousAnswer) {
    auto tree = Load("ai/answer", Tree(Ask("Yes?", true, Leaf("A"), Leaf("B"))));
    auto& root = static_cast<DecisionNode&>(tree->GetRoot());
    auto& decision = static_cast<AnswerDecision&>(root.GetDecision());
    tree->StartDecision(base::Ref<ITreeOwner>(owner), owner.log);
    ASSERT_TRUE(root.GetDecisionResult());

    // Changing the answer between the two walks makes them differ, so the stored result shows
    // which of them wrote it.
    decision.answer = false;
    auto& runner = stage.CreateObject("Runner").AddComponent<Runner>();
    Owner other;
    runner.StartRoutine(tree->StartDecision(base::Ref<ITreeOwner>(other), other.log, {}));
    // One decision means the action comes on the first tick and the routine ends on the second,
    // here with an empty callback.
    stage.Tick(1.0f / 60);
    stage.Tick(1.0f / 60);
    ASSERT_EQ(other.pending.size(), 1u);
    EXPECT_EQ(other.pending[0]->GetName(), "B");
    // The routine took the negative branch to "B", yet the node still reports the earlier yes.
    EXPECT_TRUE(root.GetDecisionResult());
}

TEST_F(DecisionTreeTest, GuidanceTextComesFromTheStagesTextTable) {
    auto tree = Load(
        "ai/guide",
        Tree(Ask("Q", true, Leaf("Attack", R"(, "fields": {"guidanceTextLocalizationKey": "guide.attack"})"),
                 Ask("R", true, Leaf("Odd", R"(, "fields": {"guidanceTextLocalizationKey": "guide.none"})"),
                     Leaf("Quiet")))));
    auto& root = static_cast<DecisionNode&>(tree->GetRoot());
    Action& attack = static_cast<ActionNode&>(root.GetPositiveNode()).GetAction();
    auto& rest = static_cast<DecisionNode&>(root.GetNegativeNode());
    Action& odd = static_cast<ActionNode&>(rest.GetPositiveNode()).GetAction();
    Action& quiet = static_cast<ActionNode&>(rest.GetNegativeNode()).GetAction();

    // The text is looked up on each call and not when the tree loads, so the same action gives
    // nothing now and its text once a table exists.
    EXPECT_EQ(attack.GetGuidanceText(), std::nullopt) << "no text table on the stage yet";
    stage.CreateObject("Texts").AddComponent<Texts>();
    EXPECT_EQ(attack.GetGuidanceText(), "Attack the closest enemy");
    EXPECT_EQ(odd.GetGuidanceText(), "Text not found");
    // Without a key there is no text even though the stage now has a table.
    EXPECT_EQ(quiet.GetGuidanceText(), std::nullopt);
    // These are the base class defaults for an action that overrides nothing but Act: no score,
    // and a comparison that ranks two owners as equal even when both are null.
    EXPECT_EQ(quiet.Evaluate(base::Ref<ITreeOwner>(owner)), std::nullopt);
    EXPECT_EQ(quiet.CompareTo({}, {}), 0);
    EXPECT_EQ(quiet.GetName(), "Quiet");
}

// Each case holds one fault. The message has to contain the given words, while the place has to
// match exactly as a slash-separated path into the JSON.
TEST_F(DecisionTreeTest, ABrokenTreeDoesNotLoadAndNamesThePlace) {
    struct Case {
        std::string root;
        std::string message;
        std::string place;
    };
    const std::string ask = R"("decision": {"type": "AnswerDecision"})";
    // The unusual keys in some cases are the faults under test, so correcting their spelling would
    // make those trees load.
    const std::vector<Case> cases = {
        {R"({"name": "D", )" + ask + R"(, "postiveNode": )" + Leaf("A") + "}", "needs both", "/fields/root"},
        {R"({"name": "D", "decision": {"type": "Nowhere"}, "postiveNode": )" + Leaf("A") +
             R"(, "negativeNode": )" + Leaf("B") + "}",
         "unknown decision type \"Nowhere\"", "/fields/root/decision/type"},
        {R"({"name": "D", "decision": {"type": "MarkAction"}, "postiveNode": )" + Leaf("A") +
             R"(, "negativeNode": )" + Leaf("B") + "}",
         "\"MarkAction\" is not a decision type", "/fields/root/decision/type"},
        {R"({"name": "A", "action": {"type": "MarkAction"}, "negativeNode": )" + Leaf("B") + "}",
         "no \"postiveNode\"", "/fields/root"},
        {R"({"name": "A", "action": {"type": "MarkAction", "fields": {"priorty": 3}}})",
         "unknown field \"priorty\"", "/fields/root/action/fields"},
        {R"({"name": "A"})", "needs a \"decision\" or an \"action\"", "/fields/root"},
        {R"({"action": {"type": "MarkAction"}})", "needs its \"name\"", "/fields/root"},
        {Ask("D", true, Leaf("A"), R"({"name": "B", "actoin": {}})"), "unknown member \"actoin\"",
         "/fields/root/negativeNode/actoin"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // Every case has its own asset name, which the error must also report as its file.
        const std::string name = "ai/broken" + std::to_string(i++);
        try {
            Load(name, Tree(c.root));
            // Reached only if the tree loaded in spite of its fault; without this line such a case
            // would pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const ::stage::SceneError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
            EXPECT_THAT(error.File(), HasSubstr(name));
            EXPECT_EQ(error.Place(), c.place);
        }
    }
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
