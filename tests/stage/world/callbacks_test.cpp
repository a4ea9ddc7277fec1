/*
 * Checks when the stage runs component and module callbacks, and in which order. The component
 * tests build a small hierarchy, let its probes write entries such as "A.Awake" to a journal, and
 * compare the journal with an expected list. A hook stored under an entry's name runs inside that
 * callback, so a test can disable, throw or quit from there. Waking happens as soon as an object
 * is active, or when an open WakeBatch closes, while Start and the per-frame callbacks wait for
 * Frames or Tick. Tests with several phases clear the journal between them, because later
 * expectations count from an empty one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "stage/world/world_fixture.h"

namespace stage::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Callbacks : public WorldTest {};

TEST_F(Callbacks, WakesInHierarchyOrderWithPriorityAndStartsAfterAllWakes) {
    {
        // The inner block bounds the batch: nothing wakes while it is alive, and what was added
        // wakes together, in sorted order, at the closing brace.
        WakeBatch batch(stage);
        Object& a = stage.CreateObject("A");
        Object& b = stage.CreateObject("B", a);
        Object& c = stage.CreateObject("C");
        // Added out of hierarchy order: C's probe first, then B's, then A's.
        c.AddComponent<Probe>();
        b.AddComponent<Probe>();
        a.AddComponent<Probe>();
        c.AddComponent<EarlyProbe>();
        Object& hidden = stage.CreateObject("Hidden", a);
        hidden.SetActive(false);
        hidden.AddComponent<Probe>();
        Object& off = stage.CreateObject("Off");
        off.AddComponent<Probe>().SetEnabled(false);
        EXPECT_TRUE(journal.entries.empty());
    }
    // C leads through its EarlyProbe, then the plain probes follow the hierarchy A, B, C. Hidden
    // is inactive and gets nothing. Off is active but its probe is disabled, so it gets Awake
    // without OnEnable.
    EXPECT_THAT(journal.entries, ElementsAre("C.Awake", "C.OnEnable", "A.Awake", "A.OnEnable", "B.Awake",
                                             "B.OnEnable", "C.Awake", "C.OnEnable", "Off.Awake"));
    journal.Clear();
    Frames(1);
    // Off's disabled probe gets neither Start nor Update, which leaves four running probes: two on
    // C and one each on A and B.
    EXPECT_THAT(journal.Only(".Start"), ElementsAre("C.Start", "A.Start", "B.Start", "C.Start"));
    EXPECT_THAT(journal.Only(".Update"), ElementsAre("C.Update", "A.Update", "B.Update", "C.Update"));
    // Start came before every update of the frame.
    EXPECT_EQ(journal.entries.size(), 4 + 4 + journal.Only("FixedUpdate").size() + 4);
    // With the fourth Start at index 3, no other callback can have come before it.
    EXPECT_EQ(journal.entries[3], "C.Start");
}

TEST_F(Callbacks, InactiveObjectWakesWhenActivatedAndStopsPerFrameWorkWhenDeactivated) {
    Object& a = stage.CreateObject("A");
    a.SetActive(false);
    Object& b = stage.CreateObject("B", a);
    b.AddComponent<Probe>();
    Frames(1);
    EXPECT_TRUE(journal.entries.empty());

    // B's own flag was on all along and only its parent kept it asleep. Activating the parent
    // wakes B before SetActive returns, while Start waits for the next frame.
    a.SetActive(true);
    EXPECT_THAT(journal.entries, ElementsAre("B.Awake", "B.OnEnable"));
    Frames(1);
    EXPECT_EQ(journal.Only(".Start").size(), 1u);
    a.SetActive(false);
    EXPECT_EQ(journal.entries.back(), "B.OnDisable");
    // The first Start is wiped here, so the empty ".Start" list further down shows that it is not
    // repeated.
    journal.Clear();
    Frames(2);
    EXPECT_TRUE(journal.entries.empty());
    a.SetActive(true);
    Frames(1);
    // Awake and Start run once in a component's life.
    EXPECT_THAT(journal.Only(".Awake"), ElementsAre());
    EXPECT_THAT(journal.Only(".Start"), ElementsAre());
    EXPECT_THAT(journal.Only(".OnEnable"), ElementsAre("B.OnEnable"));
    EXPECT_THAT(journal.Only(".Update"), ElementsAre("B.Update"));
}

TEST_F(Callbacks, ObjectMayDeactivateItselfOrDisableWhileWaking) {
    // The hooks run inside Awake, ahead of the OnEnable that would follow. A turns off its whole
    // object and B just its component, so neither gets OnEnable, and Quiet, the second component
    // on A, does not wake at all.
    journal.hooks["A.Awake"] = [](Component& c) { c.Owner().SetActive(false); };
    journal.hooks["B.Awake"] = [](Component& c) { c.SetEnabled(false); };
    {
        WakeBatch batch(stage);
        Object& a = stage.CreateObject("A");
        a.AddComponent<Probe>();
        a.AddComponent<Quiet>();
        stage.CreateObject("B").AddComponent<Probe>();
    }
    EXPECT_THAT(journal.entries, ElementsAre("A.Awake", "B.Awake"));
    Frames(1);
    EXPECT_THAT(journal.Only(".Update"), ElementsAre());

    journal.Clear();
    journal.hooks.clear();
    stage.Find("B")->GetComponent<Probe>()->SetEnabled(true);
    // Find passes over inactive objects, so A has to be looked up among the roots of the scene.
    Object* a = nullptr;
    for (Object* root : stage.GetScenes().Active().RootObjects())
        if (root->Name() == "A")
            a = root;
    ASSERT_NE(a, nullptr);
    a->SetActive(true);
    // The probe on A has had its Awake and gets just OnEnable, whereas Quiet was skipped before
    // and wakes now.
    EXPECT_THAT(journal.entries, ElementsAre("B.OnEnable", "A.OnEnable", "A.QuietAwake"));
    Frames(1);
    // Start follows the order of enabling here, B before A, although A was created first.
    EXPECT_THAT(journal.Only(".Start"), ElementsAre("B.Start", "A.Start"));
}

TEST_F(Callbacks, OnlyComponentsOverridingAFrameCallbackAreVisited) {
    // FrameCallbacksOf works out at compile time which callbacks a type overrides, so adding an
    // update to Quiet would break the build here.
    static_assert(FrameCallbacksOf<Probe>().update && FrameCallbacksOf<Probe>().fixedUpdate);
    static_assert(!FrameCallbacksOf<Quiet>().update && !FrameCallbacksOf<Quiet>().lateUpdate &&
                  !FrameCallbacksOf<Quiet>().fixedUpdate);
    Object& a = stage.CreateObject("A");
    Probe& probe = a.AddComponent<Probe>();
    Frames(1);
    probe.SetEnabled(false);
    EXPECT_EQ(journal.entries.back(), "A.OnDisable");
    journal.Clear();
    Frames(3);
    EXPECT_TRUE(journal.entries.empty());
    // Updates resume without a second Start, since the probe already started in the first frame.
    probe.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(journal.Only(".Update"), ElementsAre("A.Update"));
    EXPECT_THAT(journal.Only(".Start"), ElementsAre());
}

TEST_F(Callbacks, AnExceptionEndsOnlyTheCallbackThatRaisedIt) {
    Object& a = stage.CreateObject("A");
    Object& b = stage.CreateObject("Child", a);
    b.AddComponent<Probe>();
    stage.CreateObject("C").AddComponent<Probe>();
    int updates = 0;
    // The entry is written before the hook throws, so Child.Update still shows in the journal. C
    // must run in the same frame, and Child must be called again in the next: two frames give two
    // throws and two errors.
    journal.hooks["Child.Update"] = [&](Component&) {
        ++updates;
        throw std::runtime_error("the wheel came off");
    };
    Frames(2);
    EXPECT_EQ(updates, 2);
    EXPECT_THAT(journal.Only(".Update"), ElementsAre("Child.Update", "C.Update", "Child.Update", "C.Update"));
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("A/Child"));
    EXPECT_THAT(errors[0], HasSubstr("Update of Probe"));
    EXPECT_THAT(errors[0], HasSubstr("the wheel came off"));
}

TEST_F(Callbacks, AwakeThatThrowsStillLetsTheComponentRun) {
    // A failed Awake is logged and the component carries on, reaching its Update in the very next
    // frame.
    journal.hooks["A.Awake"] = [](Component&) { throw std::runtime_error("half awake"); };
    stage.CreateObject("A").AddComponent<Probe>();
    Frames(1);
    EXPECT_THAT(journal.entries, ::testing::Contains("A.Update"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("A: Awake of Probe failed: half awake")));
}

TEST_F(Callbacks, QuitRunsDestroyCallbacksOnceAndDestroyingStageQuits) {
    {
        Stage other;
        Journal record;
        other.SetInstance(&record);
        Object& root = other.CreateObject("R");
        other.CreateObject("S", root).AddComponent<Probe>();
        root.AddComponent<Quiet>();
        // Objects kept across scene loads must still get their destroy callbacks from Quit.
        other.KeepAcrossLoads(root);
        other.Tick(1 / 60.f);
        record.Clear();
        other.Quit();
        EXPECT_TRUE(other.HasQuit());
        // S is disabled before either destroy callback runs, then the parent R is destroyed ahead
        // of its child S.
        EXPECT_THAT(record.entries,
                    ElementsAre("S.OnApplicationQuit", "S.OnDisable", "R.QuietOnDestroy", "S.OnDestroy"));
        // A second Quit or a Tick after quitting adds nothing, so the count stays at the four
        // entries above.
        other.Quit();
        other.Tick(1 / 60.f);
        EXPECT_EQ(record.entries.size(), 4u);
    }
    // Declared outside the block so that it outlives the stage, whose destructor still makes the
    // probe write to it.
    Journal record;
    {
        Stage other;
        other.SetInstance(&record);
        other.CreateObject("X").AddComponent<Probe>();
    }
    EXPECT_THAT(record.Only(".OnDestroy"), ElementsAre("X.OnDestroy"));
}

TEST_F(Callbacks, QuitFromInsideACallbackWaitsForTheEndOfTheFrame) {
    Object& a = stage.CreateObject("A");
    a.AddComponent<Probe>();
    // Quit in mid-frame is only a request, so the component, its owner and its log stay usable for
    // the rest of the callback. The teardown comes once the frame is over, which leaves OnDestroy
    // as the last entry.
    journal.hooks["A.Update"] = [](Component& c) {
        c.GetStage().Quit();
        EXPECT_FALSE(c.GetStage().HasQuit());
        c.Log().Info(c.Owner().Path() + " still here");
    };
    Frames(1);
    EXPECT_TRUE(stage.HasQuit());
    EXPECT_TRUE(stage.QuitRequested());
    EXPECT_THAT(journal.Only(".OnDestroy"), ElementsAre("A.OnDestroy"));
    EXPECT_EQ(journal.entries.back(), "A.OnDestroy");
}

TEST_F(Callbacks, ModulesRunAtTheirPointsInTheFrame) {
    struct Recorder : Module {
        explicit Recorder(Stage& s) : stage(s) {}
        Stage& stage;
        std::vector<std::string> calls;
        void FixedStep(float seconds) override {
            EXPECT_FLOAT_EQ(seconds, 0.02f);
            calls.push_back("FixedStep");
        }
        void AfterFixedStep() override { calls.push_back("AfterFixedStep"); }
        void BeginFrame() override { calls.push_back("BeginFrame"); }
        void Present() override { calls.push_back("Present"); }
        void EndFrame() override { calls.push_back("EndFrame"); }
    };
    // The first Get creates the module, and later Get and TryGet calls return that same instance.
    Recorder& recorder = stage.Get<Recorder>();
    EXPECT_EQ(&stage.Get<Recorder>(), &recorder);
    EXPECT_EQ(stage.TryGet<Recorder>(), &recorder);
    // 0.03 s holds one step of 0.02 s and carries 0.01 s over to the next tick.
    stage.Tick(0.03f);
    EXPECT_THAT(recorder.calls,
                ElementsAre("BeginFrame", "FixedStep", "AfterFixedStep", "Present", "EndFrame"));
    recorder.calls.clear();
    stage.Tick(0.01f);  // 0.04 in all: the second step
    EXPECT_THAT(recorder.calls,
                ElementsAre("BeginFrame", "FixedStep", "AfterFixedStep", "Present", "EndFrame"));
}

TEST_F(Callbacks, FixedStepsFollowScaledTime) {
    stage.CreateObject("A").AddComponent<Probe>();
    // Sixty frames make one second, which is 1 / 0.02 = 50 fixed steps.
    Frames(60);
    EXPECT_EQ(journal.Only(".FixedUpdate").size(), 50u);
    journal.Clear();
    // Scale 0 stops the fixed steps but not Update, which still runs once a frame. At scale 2, 30
    // frames are half a real second but one scaled second, so again 50 steps.
    stage.GetClock().SetTimeScale(0);
    Frames(30);
    EXPECT_TRUE(journal.Only(".FixedUpdate").empty());
    EXPECT_EQ(journal.Only(".Update").size(), 30u);
    stage.GetClock().SetTimeScale(2);
    Frames(30);
    EXPECT_EQ(journal.Only(".FixedUpdate").size(), 50u);
}

}  // namespace
}  // namespace stage::testing
