/*
 * Checks that Instantiate makes a full, independent copy of an object tree. The component types
 * defined here list their fields in Describe and are registered by name during static
 * initialization, and copying relies on both. The tests fill a source tree, copy it, and check
 * that references to objects inside the tree now lead into the copy while outside ones are
 * unchanged. Bad requests must throw, and a refused copy must leave no new root in the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stage/world/world_fixture.h"

namespace stage::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Linker : public Probe {
public:
    static void Describe(Schema<Linker>& schema) {
        schema.Field("speed", &Linker::speed)
            .Field("target", &Linker::target)
            .Field("probe", &Linker::probe)
            .Field("outside", &Linker::outside);
    }
    // These start values matter: the original wakes with speed 1 and no target, so its
    // awakeSawFields stays false.
    float speed = 1;
    base::Ref<Object> target;
    base::Ref<Probe> probe;
    base::Ref<Object> outside;
    // Left out of Describe, so a true value on a copy can only come from the copy's own Awake.
    bool awakeSawFields = false;
    void Awake() override {
        // The base call keeps the journal entry "Unit.Awake" that the test expects.
        Probe::Awake();
        awakeSawFields = speed == 7 && target;
    }
};
const bool registered = RegisterComponent<Linker>("Linker");

// A list of records with references in them, as detail levels list their renderers.
struct Level {
    float size = 0;
    base::Ref<Object> shown;
    // A template on the schema type, because a record is not a component and is described as part
    // of whatever holds it.
    template <class S>
    static void Describe(S& schema) {
        schema.Field("size", &Level::size).Field("shown", &Level::shown);
    }
};
class Levels : public Component {
public:
    static void Describe(Schema<Levels>& schema) {
        schema.Field("levels", &Levels::levels).Field("first", &Levels::first);
    }
    // One list of records and one single record, so both ways of nesting a reference are covered.
    std::vector<Level> levels;
    Level first;
};
const bool registeredLevels = RegisterComponent<Levels>("Levels");

class Copying : public WorldTest {};

TEST_F(Copying, CopiesTheHierarchyAndPointsInnerReferencesIntoTheCopy) {
    ASSERT_TRUE(registered);
    Object& elsewhere = stage.CreateObject("Elsewhere");
    Object& unit = stage.CreateObject("Unit");
    unit.GetTransform().SetPosition({1, 2, 3});
    unit.SetTag("Unit");
    Object& view = stage.CreateObject("View", unit);
    Object& hidden = stage.CreateObject("Hidden", unit);
    hidden.SetActive(false);
    Probe& viewProbe = view.AddComponent<Probe>();
    Linker& link = unit.AddComponent<Linker>();
    // The fields are set after the original has woken. The copy must receive them before its
    // Awake, which looks for speed 7 and a set target.
    link.speed = 7;
    link.target = &view;
    link.probe = &viewProbe;
    link.outside = &elsewhere;
    view.AddComponent<Quiet>().SetEnabled(false);
    journal.Clear();

    Object& copy = stage.Instantiate(unit);
    // The copy wakes like a fresh tree, parent before child. The disabled Quiet still gets its
    // Awake.
    EXPECT_THAT(journal.entries,
                ElementsAre("Unit.Awake", "Unit.OnEnable", "View.Awake", "View.OnEnable", "View.QuietAwake"));
    EXPECT_NE(&copy, &unit);
    EXPECT_EQ(copy.Name(), "Unit");
    EXPECT_EQ(copy.Tag(), "Unit");
    EXPECT_EQ(copy.GetTransform().Position(), Vec3(1, 2, 3));
    Linker* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->awakeSawFields);
    Object* copiedView = copy.FindChild("View");
    ASSERT_NE(copiedView, nullptr);
    EXPECT_EQ(copied->target.Get(), copiedView);
    EXPECT_EQ(copied->probe.Get(), copiedView->GetComponent<Probe>());
    // Elsewhere is not part of the copied tree, so this reference keeps its old target.
    EXPECT_EQ(copied->outside.Get(), &elsewhere);
    EXPECT_FALSE(copiedView->GetComponent<Quiet>()->Enabled());
    ASSERT_NE(copy.FindChild("Hidden"), nullptr);
    EXPECT_FALSE(copy.FindChild("Hidden")->ActiveSelf());
    EXPECT_EQ(stage.FindObjectsOfType<Linker>().size(), 2u);

    Object& under = stage.Instantiate(unit, &elsewhere);
    EXPECT_EQ(under.Parent(), &elsewhere);
    // View lies inside Unit, so the copy would have to go into its own source, and this is
    // refused.
    EXPECT_THROW(stage.Instantiate(unit, &view), std::invalid_argument);
}

TEST_F(Copying, RefusesComponentsThatAreNotRegistered) {
    Object& a = stage.CreateObject("A");
    stage.CreateObject("B", a).AddComponent<Unlisted>();
    // Counted before the attempt, to show that the refused copy leaves no partial root behind.
    const std::size_t roots = stage.GetScenes().Active().RootObjects().size();
    try {
        stage.Instantiate(a);
        FAIL() << "copied an unregistered component";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("A/B"));
        EXPECT_THAT(e.what(), HasSubstr("Unlisted"));
    }
    EXPECT_EQ(stage.GetScenes().Active().RootObjects().size(), roots);
}

TEST_F(Copying, AddsRegisteredComponentsByName) {
    Object& a = stage.CreateObject("A");
    Component& added = a.AddComponent("Linker");
    // A registered type reports its registered name, while an unregistered one falls back to its
    // qualified C++ name.
    EXPECT_EQ(added.TypeName(), "Linker");
    EXPECT_EQ(a.AddComponent<Unlisted>().TypeName(), "stage::testing::Unlisted");
    // An unknown name throws instead of returning a null component.
    EXPECT_THROW(a.AddComponent("Linkr"), std::invalid_argument);
}

TEST_F(Copying, ReferencesInsideRecordsAndListsOfRecordsPointIntoTheCopy) {
    ASSERT_TRUE(registeredLevels);
    Object& root = stage.CreateObject("Tree");
    Object& near = stage.CreateObject("Near", root);
    Object& far = stage.CreateObject("Far", root);
    Levels& levels = root.AddComponent<Levels>();
    // Near is referenced twice, from the list and from the single record, and both must lead to
    // the same copied child.
    levels.levels = {Level{0.5f, &near}, Level{0.1f, &far}};
    levels.first = Level{0.9f, &near};

    Object& copy = stage.Instantiate(root);
    const Levels* copied = copy.GetComponent<Levels>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->levels.size(), 2u);
    EXPECT_EQ(copied->levels[0].size, 0.5f);
    EXPECT_EQ(copied->levels[0].shown.Get(), copy.FindChild("Near"));
    EXPECT_EQ(copied->levels[1].shown.Get(), copy.FindChild("Far"));
    EXPECT_EQ(copied->first.shown.Get(), copy.FindChild("Near"));
    EXPECT_EQ(copied->first.size, 0.9f);
}

}  // namespace
}  // namespace stage::testing
