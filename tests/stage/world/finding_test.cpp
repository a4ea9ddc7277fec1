/*
 * Checks the lookups for components and objects: by type, interface or base class, by tag, path or
 * child name, and up or down from one object. Results must follow the hierarchy and not the order
 * of creation, with the active scene first, the second scene next and kept objects last. The tests
 * therefore create things out of order, move them, and ask again to see that the order keeps up.
 * Lookups skip inactive objects unless asked for them, and never return destroyed ones. The last
 * test covers the stage's table of layer names.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stage/world/index.h"
#include "stage/world/world_fixture.h"

namespace stage::testing {
namespace {

using ::testing::ElementsAre;

class Finding : public WorldTest {
protected:
    // IProbed has no Owner, so this overload casts across to Component first. Whatever implements
    // the interface must therefore also be a component, or the cast gives null. For a vector of
    // IProbed pointers, C++ prefers this overload to the template below.
    std::vector<std::string> Names(const std::vector<IProbed*>& found) {
        std::vector<std::string> names;
        for (IProbed* p : found)
            names.push_back(dynamic_cast<Component*>(p)->Owner().Name());
        return names;
    }
    template <class T>
    std::vector<std::string> Names(const std::vector<T*>& found) {
        std::vector<std::string> names;
        for (T* p : found)
            names.push_back(p->Owner().Name());
        return names;
    }
};

TEST_F(Finding, ResultsComeInHierarchyOrderAcrossScenesAndTypes) {
    // The second scene and its object are made first, yet "late" must come after the roots of the
    // active scene.
    Scene& second = stage.GetScenes().CreateEmpty("second");
    Object& late = stage.CreateObject("late", second);
    late.AddComponent<Probe>();
    Object& r1 = stage.CreateObject("r1");
    Object& r2 = stage.CreateObject("r2");
    stage.CreateObject("r2c", r2).AddComponent<Quiet>();
    r2.AddComponent<EarlyProbe>();
    Object& r1c = stage.CreateObject("r1c", r1);
    stage.CreateObject("r1cc", r1c).AddComponent<Probe>();
    r1.AddComponent<Quiet>();
    Object& kept = stage.CreateObject("kept");
    kept.AddComponent<Probe>();
    stage.KeepAcrossLoads(kept);

    // By interface: the Probe, EarlyProbe and Quiet types all match.
    EXPECT_THAT(Names(stage.FindObjectsOfType<IProbed>()),
                ElementsAre("r1", "r1cc", "r2", "r2c", "late", "kept"));
    // By base class: EarlyProbe is a Probe.
    EXPECT_THAT(Names(stage.FindObjectsOfType<Probe>()), ElementsAre("r1cc", "r2", "late", "kept"));
    EXPECT_THAT(Names(stage.FindObjectsOfType<EarlyProbe>()), ElementsAre("r2"));
    EXPECT_EQ(stage.FindObjectOfType<Component>()->Owner().Name(), "r1");
    EXPECT_EQ(stage.FindObjectOfType<Unlisted>(), nullptr);

    // The cached order follows changes of the hierarchy.
    r2.SetSiblingIndex(0);
    EXPECT_THAT(Names(stage.FindObjectsOfType<Probe>()), ElementsAre("r2", "r1cc", "late", "kept"));
    // r1c joins r2 behind r2c and takes r1cc with it, so r1cc now comes before r1, which has moved
    // behind r2.
    r1c.SetParent(&r2);
    EXPECT_THAT(Names(stage.FindObjectsOfType<IProbed>()),
                ElementsAre("r2", "r2c", "r1cc", "r1", "late", "kept"));
    // A new concrete type joins a query made before it existed.
    struct LateProbe : Probe {};
    // Created last, but as a root of the active scene it comes before "late" and "kept".
    stage.CreateObject("new").AddComponent<LateProbe>();
    EXPECT_THAT(Names(stage.FindObjectsOfType<Probe>()), ElementsAre("r2", "r1cc", "new", "late", "kept"));
}

TEST_F(Finding, LongListsKeepHierarchyOrderThroughMovesAcrossScenes) {
    // Long lists are sorted by one numbering of the whole hierarchy: it must agree with
    // the walk up from both sides, through reparenting, reordering and scenes.
    Scene& second = stage.GetScenes().CreateEmpty("second");
    // Root a(i) sits at index 2i and its child b(i) at 2i + 1; roots whose i divides by 3 go to
    // the second scene.
    std::vector<Object*> objects;
    for (int i = 0; i < 40; ++i) {
        Object& root =
            stage.CreateObject("a" + std::to_string(i), i % 3 == 0 ? second : stage.GetScenes().Active());
        root.AddComponent<Probe>();
        Object& child = stage.CreateObject("b" + std::to_string(i), root);
        child.AddComponent<Probe>();
        objects.push_back(&root);
        objects.push_back(&child);
    }
    // Index 10 is a5, so a5 and its child b5 move to the end of the order.
    stage.KeepAcrossLoads(*objects[10]);
    // Takes the query's own order and sorts the same probes again with Index::Before. The two
    // lists must match after each change.
    const auto expected = [&] {
        std::vector<Probe*> all = stage.FindObjectsOfType<Probe>();
        std::vector<Probe*> walked = all;
        std::sort(walked.begin(), walked.end(),
                  [](const Probe* a, const Probe* b) { return Index::Before(*a, *b); });
        return std::pair(Names(all), Names(walked));
    };
    auto [found, walked] = expected();
    ASSERT_EQ(found.size(), 80u);
    EXPECT_EQ(found, walked);
    EXPECT_EQ(found.back(), "b5");  // the kept object's child: the kept scene comes last
    // Three kinds of move: b3 goes from the second scene to under a10 in the active one, a15
    // becomes the first root of its scene, and b20 becomes a root itself.
    objects[7]->SetParent(objects[20]);
    objects[30]->SetSiblingIndex(0);
    objects[41]->SetParent(nullptr);
    std::tie(found, walked) = expected();
    EXPECT_EQ(found, walked);
    // Index 50 is a25, which takes its child b25 with it.
    stage.Destroy(*objects[50]);
    stage.CreateObject("late", *objects[0]).AddComponent<Probe>();
    std::tie(found, walked) = expected();
    EXPECT_EQ(found, walked);
    const auto at = [&](const std::string& name) {
        return std::find(found.begin(), found.end(), name) - found.begin();
    };
    EXPECT_EQ(at("late"), at("b0") + 1);  // after the first child of its parent
}

TEST_F(Finding, InactiveOnlyWhenAskedAndNeverTheDestroyed) {
    Object& a = stage.CreateObject("a");
    a.AddComponent<Probe>();
    Object& b = stage.CreateObject("b");
    Object& bc = stage.CreateObject("bc", b);
    bc.AddComponent<Probe>();
    // bc keeps its own flag and is inactive only through its parent, which is enough to hide it.
    b.SetActive(false);
    EXPECT_THAT(Names(stage.FindObjectsOfType<Probe>()), ElementsAre("a"));
    EXPECT_THAT(Names(stage.FindObjectsOfType<Probe>(true)), ElementsAre("a", "bc"));
    EXPECT_EQ(b.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Probe>(true), bc.GetComponent<Probe>());
    // The destroyed object is gone from the results at once, even when inactive ones are asked
    // for, and the answer is the same after a frame has passed.
    stage.Destroy(a);
    EXPECT_THAT(Names(stage.FindObjectsOfType<Probe>(true)), ElementsAre("bc"));
    Frames(1);
    EXPECT_THAT(Names(stage.FindObjectsOfType<Probe>(true)), ElementsAre("bc"));
}

TEST_F(Finding, OnTheObjectInChildrenAndInParents) {
    Object& a = stage.CreateObject("a");
    Object& b = stage.CreateObject("b", a);
    Object& c = stage.CreateObject("c", b);
    Quiet& qa = a.AddComponent<Quiet>();
    Probe& pc = c.AddComponent<Probe>();
    Probe& pc2 = c.AddComponent<EarlyProbe>();
    // With several matches on one object the first one added wins, here the plain Probe.
    EXPECT_EQ(c.GetComponent<IProbed>(), &pc);
    EXPECT_THAT(c.GetComponents<Probe>(), ElementsAre(&pc, &pc2));
    EXPECT_EQ(a.GetComponentInChildren<Probe>(), &pc);
    // The search climbs from c through b, which has nothing, to a.
    EXPECT_EQ(pc.GetComponentInParent<Quiet>(), &qa);
    // The only probes are below b, and this search looks upwards only.
    EXPECT_EQ(b.GetComponentInParent<Probe>(), nullptr);
    // The three are the Quiet on a and both probes on c.
    EXPECT_THAT(a.GetComponentsInChildren<IProbed>().size(), 3u);
}

TEST_F(Finding, ByTagPathAndChildName) {
    Object& canvas = stage.CreateObject("Canvas");
    Object& back = stage.CreateObject("Back Button", canvas);
    Object& other = stage.CreateObject("Other");
    // Other is tagged first, but Back Button comes first in the hierarchy and so must be found
    // first.
    other.SetTag("Arena Center");
    back.SetTag("Arena Center");
    EXPECT_EQ(stage.Find("Canvas/Back Button"), &back);
    EXPECT_EQ(stage.Find("/Canvas"), &canvas);
    EXPECT_EQ(stage.Find("Canvas/Nothing"), nullptr);
    EXPECT_EQ(canvas.FindChild("Back Button"), &back);
    EXPECT_EQ(stage.FindWithTag("Arena Center"), &back);
    EXPECT_THAT(stage.FindAllWithTag("Arena Center"), ElementsAre(&back, &other));
    // Turning off the parent hides Back Button from both path and tag lookups, though its Path can
    // still be read.
    canvas.SetActive(false);
    EXPECT_EQ(stage.Find("Canvas/Back Button"), nullptr);
    EXPECT_EQ(stage.FindWithTag("Arena Center"), &other);
    // Once Other has lost the tag, its one remaining holder is inactive, so nothing is found.
    other.SetTag("");
    EXPECT_EQ(stage.FindWithTag("Arena Center"), nullptr);
    EXPECT_EQ(back.Path(), "Canvas/Back Button");
}

TEST_F(Finding, LayersAreNamedByContent) {
    EXPECT_EQ(stage.LayerIndex("Default"), 0);
    // An unknown name gives -1 here, whereas LayerMask throws for one instead of leaving it out.
    EXPECT_EQ(stage.LayerIndex("Unit"), -1);
    const int unit = stage.DefineLayer("Unit");
    EXPECT_EQ(unit, 1);
    // Defining a name again returns its old index and uses up no new slot.
    EXPECT_EQ(stage.DefineLayer("Unit"), unit);
    EXPECT_EQ(stage.LayerName(unit), "Unit");
    // Default is layer 0 and Unit layer 1, so bits 0 and 1 are set.
    EXPECT_EQ(stage.LayerMask({"Default", "Unit"}), 0b11u);
    EXPECT_THROW(stage.LayerMask({"Terrain"}), std::invalid_argument);
    Object& a = stage.CreateObject("a");
    EXPECT_THROW(a.SetLayer(32), std::out_of_range);
    // Layers 0 and 1 are taken, so L2 to L31 fill the remaining 30 of the 32 slots and the next
    // definition must fail.
    for (int i = 2; i < 32; ++i)
        stage.DefineLayer("L" + std::to_string(i));
    EXPECT_THROW(stage.DefineLayer("one too many"), std::runtime_error);
}

}  // namespace
}  // namespace stage::testing
