/*
 * Tests how long destroyed objects and components stay reachable, and which callbacks they still
 * get. The tests build objects on the stage and run frames; Probe and Quiet leave entries in the
 * journal, and a journal hook lets a test act from inside a callback. Destroy only marks its
 * target, which goes at the end of the frame, so the checks inside a hook and those after Frames
 * see different states.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/event.h"
#include "stage/world/world_fixture.h"

namespace stage::testing {
namespace {

using ::testing::ElementsAre;

class Lifetime : public WorldTest {};

TEST_F(Lifetime, DestroyTakesEffectAtTheEndOfTheFrameChildrenIncluded) {
    Object& a = stage.CreateObject("A");
    Object& b = stage.CreateObject("B", a);
    Probe& probe = b.AddComponent<Probe>();
    a.AddComponent<Quiet>();
    base::Ref<Object> refA(a);
    base::Ref<Probe> refProbe(probe);
    base::Ref<IProbed> refInterface(static_cast<IProbed*>(&probe));
    Frames(1);

    journal.hooks["B.Update"] = [&](Component& c) {
        c.GetStage().Destroy(a);
        // Still there for the rest of the frame, and marked.
        EXPECT_TRUE(refA);
        EXPECT_TRUE(c.IsBeingDestroyed());
        EXPECT_TRUE(a.IsBeingDestroyed());
        // A marked object is already hidden from searches, although references to it still hold.
        EXPECT_EQ(c.GetStage().FindObjectOfType<Probe>(), nullptr);
    };
    journal.Clear();
    Frames(1);
    // B is disabled before either OnDestroy runs, and then the parent's OnDestroy comes before the
    // child's.
    EXPECT_THAT(journal.entries,
                ElementsAre("B.FixedUpdate", "B.Update", "B.OnDisable", "A.QuietOnDestroy", "B.OnDestroy"));
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refProbe);
    EXPECT_FALSE(refInterface);
    EXPECT_THROW(refInterface->Mark(), base::DeadRefError);
    EXPECT_TRUE(stage.GetScenes().Active().RootObjects().empty());
}

TEST_F(Lifetime, DestroyingDuringAnEventIsSafe) {
    base::Event<int> event;
    Object& a = stage.CreateObject("A");
    Object& b = stage.CreateObject("B");
    Probe& pa = a.AddComponent<Probe>();
    Probe& pb = b.AddComponent<Probe>();
    std::vector<std::string> heard;
    event.Add(pa, [&](int) {
        heard.push_back("A");
        stage.Destroy(a);
        // B is only marked here, so its listener still hears the raise in progress.
        stage.Destroy(b);
    });
    event.Add(pb, [&](int) { heard.push_back("B"); });
    journal.hooks["A.Update"] = [&](Component&) { event.Raise(1); };
    Frames(1);
    EXPECT_THAT(heard, ElementsAre("A", "B"));
    EXPECT_EQ(event.Count(), 0u);  // both owners are gone
    event.Raise(2);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Lifetime, DestroyCallbacksMayDestroyMoreAndAComponentAlone) {
    Object& a = stage.CreateObject("A");
    Object& b = stage.CreateObject("B");
    Probe& pa = a.AddComponent<Probe>();
    b.AddComponent<Probe>();
    Quiet& quiet = b.AddComponent<Quiet>();
    // B is destroyed from within the destroy step itself and must still go in that same frame.
    journal.hooks["A.OnDestroy"] = [&](Component& c) { c.GetStage().Destroy(b); };
    Frames(1);
    journal.Clear();
    stage.Destroy(quiet);
    Frames(1);
    EXPECT_EQ(b.GetComponent<Quiet>(), nullptr);
    EXPECT_THAT(journal.Only("OnDestroy"), ElementsAre("B.QuietOnDestroy"));
    stage.Destroy(pa);
    // The component and its object are both marked, yet the Probe gets a single OnDestroy.
    stage.Destroy(a);
    journal.Clear();
    Frames(1);
    EXPECT_THAT(journal.Only("OnDestroy"), ElementsAre("A.OnDestroy", "B.OnDestroy"));
    EXPECT_TRUE(stage.GetScenes().Active().RootObjects().empty());
}

TEST_F(Lifetime, ObjectsMadeAndDestroyedBeforeWakingGetNoCallbacks) {
    {
        // The batch holds back waking until its scope ends, so A is gone before it could wake.
        WakeBatch batch(stage);
        Object& a = stage.CreateObject("A");
        a.AddComponent<Probe>();
        stage.DestroyImmediate(a);
    }
    Frames(1);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(Lifetime, InstanceKeepsTheFirstAndForgetsTheDead) {
    Object& a = stage.CreateObject("A");
    Quiet& q = a.AddComponent<Quiet>();
    stage.SetInstance(&q);
    EXPECT_EQ(stage.Instance<Quiet>(), &q);
    stage.Destroy(a);
    Frames(1);
    EXPECT_EQ(stage.Instance<Quiet>(), nullptr);
}

}  // namespace
}  // namespace stage::testing
