// Template inheritance, scene objects made from templates, references and wake order.

#include <cmath>

#include "scene_fixture.h"

namespace scene_test {
namespace {

using testing::ElementsAre;

// Sets up a chain of three templates, soldier, rifleman and network_rifleman, in which each one
// states just what differs from the one it extends. They are added in the constructor, so they
// exist before any test body spawns one.
class TemplateTest : public SceneTest {
protected:
    TemplateTest() {
        // The base of the chain. `tuning` is a nested record, there to show that a later template
        // can change one member of it, and Ghost carries a mover of its own that must not be mixed
        // up with the root's.
        Add("templates/soldier.json", R"({"object": {
            "name": "Soldier", "tag": "Unit",
            "components": [
                {"type": "SceneTestMover", "fields": {"speed": 2, "count": 3, "tuning": {"a": 1, "b": 2, "steps": [1]}}},
                {"type": "SceneTestOther", "fields": {"value": 10}}
            ],
            "children": [
                {"name": "Ghost", "components": [{"type": "SceneTestMover", "fields": {"speed": 1}}]},
                {"name": "View"}
            ]}})");
        // States speed and one member of `tuning`; all else comes from soldier. Ghost matches an
        // inherited child by name and is changed in place, while Muzzle matches none and is added.
        Add("templates/rifleman.json", R"({"extends": "soldier", "object": {
            "name": "Rifleman",
            "components": [{"type": "SceneTestMover", "fields": {"speed": 5, "tuning": {"b": 7}}}],
            "children": [{"name": "Ghost", "active": false}, {"name": "Muzzle", "position": [0, 1, 0]}]}})");
        // A networked twin is a few lines.
        Add("templates/network_rifleman.json", R"({"extends": "rifleman", "object": {
            "name": "Network Rifleman",
            "components": [{"type": "SceneTestOther", "enabled": false, "fields": {"value": 11}}]}})");
    }

    // Lists direct children only, in their order, so the tests can check where merged and added
    // children end up.
    static std::vector<std::string> ChildNames(const stage::Object& object) {
        std::vector<std::string> names;
        for (const stage::Object* child : object.Children())
            names.push_back(child->Name());
        return names;
    }
};

TEST_F(TemplateTest, ChainOverridesFieldsAndMergesComponentsAndChildren) {
    stage::Object& unit = Spawn("network_rifleman");
    EXPECT_EQ(unit.Name(), "Network Rifleman");
    // The tag is stated only by soldier, two steps up the chain.
    EXPECT_EQ(unit.Tag(), "Unit");

    ASSERT_EQ(unit.GetComponents<Mover>().size(), 1u);  // merged by type, not added twice
    Mover& mover = MoverOf(unit);
    EXPECT_EQ(mover.speed, 5);     // rifleman's override
    EXPECT_EQ(mover.count, 3);     // inherited from soldier
    EXPECT_EQ(mover.tuning.a, 1);  // a record merges member by member
    EXPECT_EQ(mover.tuning.b, 7);
    EXPECT_THAT(mover.tuning.steps, ElementsAre(1));

    ASSERT_EQ(unit.GetComponents<Other>().size(), 1u);
    Other& other = *unit.GetComponent<Other>();
    // Soldier's 10 is overridden by the last template, which also disables the component.
    EXPECT_EQ(other.value, 11);
    EXPECT_FALSE(other.Enabled());

    // Inherited children keep their places, and the new one goes to the end.
    EXPECT_THAT(ChildNames(unit), ElementsAre("Ghost", "View", "Muzzle"));
    stage::Object& ghost = Child(unit, "Ghost");
    EXPECT_FALSE(ghost.ActiveSelf());
    EXPECT_EQ(MoverOf(ghost).speed, 1);  // the child keeps its own components
    EXPECT_EQ(Child(unit, "Muzzle").GetTransform().LocalPosition(), stage::Vec3(0, 1, 0));

    // The inactive ghost did not wake; the root did.
    EXPECT_THAT(wakes, ElementsAre("Network Rifleman"));
}

TEST_F(TemplateTest, SceneObjectNamesATemplateAndOverridesIt) {
    // A scene object acts as one more layer over its template: the first overrides several things,
    // and the second takes the template as it is.
    stage::Scene& scene = Load(R"({"objects": [
        {"template": "rifleman", "name": "R1", "position": [1, 2, 3],
         "components": [{"type": "SceneTestMover", "fields": {"count": 9}}],
         "children": [{"name": "View", "tag": "Eyes"}, {"name": "Flag"}]},
        {"template": "rifleman"}
    ]})");
    ASSERT_EQ(scene.RootObjects().size(), 2u);
    stage::Object& r1 = *scene.RootObjects()[0];
    EXPECT_EQ(r1.Name(), "R1");
    EXPECT_EQ(r1.GetTransform().Position(), stage::Vec3(1, 2, 3));
    // The count of 9 is the scene's and the speed of 5 is rifleman's, so overriding one field
    // leaves its neighbours alone.
    EXPECT_EQ(MoverOf(r1).count, 9);
    EXPECT_EQ(MoverOf(r1).speed, 5);
    // View was matched by name and only gained a tag; Flag had no match and was appended.
    EXPECT_THAT(ChildNames(r1), ElementsAre("Ghost", "View", "Muzzle", "Flag"));
    EXPECT_EQ(Child(r1, "View").Tag(), "Eyes");
    EXPECT_EQ(scene.RootObjects()[1]->Name(), "Rifleman");
    EXPECT_EQ(MoverOf(*scene.RootObjects()[1]).count, 3);  // one instance's override is not another's
}

TEST_F(TemplateTest, SecondComponentOfATypeMergesWithTheSecond) {
    Add("templates/two.json", R"({"object": {"components": [
        {"type": "SceneTestOther", "fields": {"value": 1}}, {"type": "SceneTestOther", "fields": {"value": 2}}]}})");
    // Components of one type pair up by position. The first entry has no fields and merely holds
    // the first place, so that 20 replaces the 2. The third has no partner and is added, which
    // gives 1, 20, 3.
    Add("templates/two_more.json", R"({"extends": "two", "object": {"components": [
        {"type": "SceneTestOther"}, {"type": "SceneTestOther", "fields": {"value": 20}},
        {"type": "SceneTestOther", "fields": {"value": 3}}]}})");
    stage::Object& object = Spawn("two_more");
    std::vector<int> values;
    for (Other* other : object.GetComponents<Other>())
        values.push_back(other->value);
    EXPECT_THAT(values, ElementsAre(1, 20, 3));
    EXPECT_EQ(object.Name(), "two_more");  // a template without a name is named after itself
}

TEST_F(TemplateTest, ReferencesInATemplateAreRelativeToEachInstance) {
    // Paths inside a template start at the instance's root, whichever object states them: "." on
    // Ghost means the unit, not Ghost.
    Add("templates/unit.json", R"({"object": {"name": "Unit",
        "components": [{"type": "SceneTestMover", "fields": {"target": "Ghost/Eye", "path": [".", "Ghost"]}}],
        "children": [{"name": "Ghost", "children": [{"name": "Eye"}],
                      "components": [{"type": "SceneTestMover", "fields": {"target": "."}}]}]}})");
    // The second instance adds a path of its own, "Board/Marker", which names an object outside
    // the template.
    stage::Scene& scene = Load(R"({"objects": [
        {"name": "Board", "children": [{"name": "Marker", "components": [{"type": "SceneTestOther"}]}]},
        {"template": "unit", "name": "First"},
        {"template": "unit", "name": "Second",
         "components": [{"type": "SceneTestMover", "fields": {"other": "Board/Marker"}}]}
    ]})");
    stage::Object& first = *scene.RootObjects()[1];
    stage::Object& second = *scene.RootObjects()[2];
    // The same path must lead to a different Eye in each instance; sharing one resolved target
    // would make the second point into the first.
    EXPECT_EQ(MoverOf(first).target.Get(), &Child(first, "Ghost/Eye"));
    EXPECT_EQ(MoverOf(second).target.Get(), &Child(second, "Ghost/Eye"));
    ASSERT_EQ(MoverOf(first).path.size(), 2u);
    EXPECT_EQ(MoverOf(first).path[0].Get(), &first);
    EXPECT_EQ(MoverOf(first).path[1].Get(), &Child(first, "Ghost"));
    EXPECT_EQ(MoverOf(Child(first, "Ghost")).target.Get(), &first);
    // What the scene states about an instance is relative to the scene's roots.
    EXPECT_EQ(MoverOf(second).other.Get(), Child(*scene.RootObjects()[0], "Marker").GetComponent<Other>());
    // Only the second instance was given this reference, so the first one's stays empty.
    EXPECT_FALSE(MoverOf(first).other);
}

TEST_F(SceneTest, SceneReferencesResolveFromTheRootsAndReachComponents) {
    // Hero is listed before Canvas on purpose, so its references name objects that come later in
    // the text. Names may contain spaces; the slash alone separates the steps.
    stage::Scene& scene = Load(R"({"objects": [
        {"name": "Hero", "components": [{"type": "SceneTestMover",
            "fields": {"target": "Canvas/Back Button", "other": "Canvas", "path": ["Canvas", "Hero"], "limit": null}}]},
        {"name": "Canvas", "components": [{"type": "SceneTestOther"}],
         "children": [{"name": "Back Button"}]}
    ]})");
    stage::Object& hero = *scene.RootObjects()[0];
    stage::Object& canvas = *scene.RootObjects()[1];
    Mover& mover = MoverOf(hero);
    EXPECT_EQ(mover.target.Get(), &Child(canvas, "Back Button"));
    // The type of the field decides what a path yields: "Canvas" gives the component here and the
    // object itself in `path`.
    EXPECT_EQ(mover.other.Get(), canvas.GetComponent<Other>());
    ASSERT_EQ(mover.path.size(), 2u);
    EXPECT_EQ(mover.path[1].Get(), &hero);
    // A null in the text leaves the optional field without a value.
    EXPECT_FALSE(mover.limit.has_value());
    // Wakes come after every object exists, so a reference to a later object is set.
    EXPECT_THAT(wakes, ElementsAre("Hero sees Back Button"));
}

TEST_F(SceneTest, ReadsEveryKindOfField) {
    // The file lies under assets/, but a field refers to it as "trees/unit", without that folder
    // or the extension.
    Add("assets/trees/unit.json", R"({"type": "SceneTestTree", "fields": {"depth": 2, "label": "unit"}})");
    stage::Scene& scene = Load(R"({"layers": ["Unit"], "objects": [{"name": "A", "layer": "Unit",
        "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "SceneTestMover", "fields": {
            "speed": 1.5, "count": -4, "flag": true, "label": "x", "offset": [1, 2, 3], "turn": [0, 90, 0],
            "list": [3, 4], "switches": [true, false], "mode": 1, "limit": 8, "tree": "trees/unit"}}]}]})");
    stage::Object& a = *scene.RootObjects()[0];
    EXPECT_EQ(a.Layer(), stage.LayerIndex("Unit"));
    // Comparing the two indices would also pass if both were 0, so this shows that the named layer
    // got an index of its own.
    EXPECT_GT(a.Layer(), 0);
    // The angles pass through a quaternion on the way, so they are compared with a tolerance,
    // whereas plain numbers must match exactly.
    EXPECT_NEAR(a.GetTransform().EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(a.GetTransform().LocalScale(), stage::Vec3(2, 2, 2));
    Mover& m = MoverOf(a);
    EXPECT_EQ(m.speed, 1.5f);
    EXPECT_EQ(m.count, -4);
    EXPECT_TRUE(m.flag);
    EXPECT_EQ(m.label, "x");
    EXPECT_EQ(m.offset, stage::Vec3(1, 2, 3));
    EXPECT_NEAR(stage::ToEuler(m.turn).y, 90, 1e-3);
    EXPECT_THAT(m.list, ElementsAre(3, 4));
    EXPECT_THAT(m.switches, ElementsAre(true, false));
    // The enum is given by its number in the text: 1 reads as Run.
    EXPECT_EQ(m.mode, Mode::Run);
    EXPECT_EQ(m.limit, 8.0f);
    ASSERT_TRUE(m.tree);
    EXPECT_EQ(m.tree->depth, 2);
    EXPECT_EQ(m.tree->AssetName(), "trees/unit");
}

TEST_F(SceneTest, InactiveObjectsAndDisabledComponentsWakeAsTheRuntimeSays) {
    // Kid sits below an object whose component is disabled but which is itself active, so Kid
    // wakes as usual.
    stage::Scene& scene = Load(R"({"objects": [
        {"name": "Off", "active": false, "components": [{"type": "SceneTestMover"}]},
        {"name": "Disabled", "components": [{"type": "SceneTestMover", "enabled": false}],
         "children": [{"name": "Kid", "components": [{"type": "SceneTestMover"}]}]}
    ]})");
    EXPECT_FALSE(scene.RootObjects()[0]->ActiveSelf());
    EXPECT_FALSE(MoverOf(*scene.RootObjects()[1]).Enabled());
    // A disabled component on an active object still wakes; an inactive object's do not.
    EXPECT_THAT(wakes, ElementsAre("Disabled", "Kid"));
}

TEST_F(SceneTest, TemplatePlacedUnderAParentAtAPose) {
    Add("templates/crate.json", R"({"object": {"name": "Crate", "position": [5, 5, 5]}})");
    stage::Object& shelf = stage.CreateObject("Shelf");
    shelf.GetTransform().SetPosition({10, 0, 0});
    stage::Vec3 at{11, 1, 0};
    stage::Quat turn = stage::FromEuler({0, 90, 0});
    // The pose passed in is a world pose and replaces the template's own position. With the shelf
    // at x = 10, a world x of 11 means a local x of 1.
    stage::Object& crate = stage::ReadTemplate(stage, "crate", &shelf, &at, &turn);
    EXPECT_EQ(crate.Parent(), &shelf);
    EXPECT_NEAR(crate.GetTransform().Position().x, 11, 1e-5);
    EXPECT_NEAR(crate.GetTransform().LocalPosition().x, 1, 1e-5);
    EXPECT_NEAR(crate.GetTransform().EulerAngles().y, 90, 1e-3);
    // Without a pose, the template's stated position is used.
    stage::Object& plain = Spawn("crate");
    EXPECT_EQ(plain.GetTransform().Position(), stage::Vec3(5, 5, 5));
}

}  // namespace
}  // namespace scene_test

namespace scene_test {
namespace {

TEST_F(SceneTest, ScenesLoadThroughTheReader) {
    // The path starts with the root's own name, because scene paths are resolved from the list of
    // roots rather than from the object that holds them.
    Add("scenes/menu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "SceneTestMover",
        "fields": {"target": "Menu/Play"}}], "children": [{"name": "Play"}]}]})");
    // The first object is valid and the second names a layer that is not declared, so the failure
    // comes after something could already have been built.
    Add("scenes/broken.json", R"({"objects": [{"name": "Half"}, {"name": "Bad", "layer": "Nope"}]})");
    stage::Scene& menu = stage.GetScenes().LoadNow("menu");
    EXPECT_TRUE(menu.IsLoaded());
    EXPECT_THAT(wakes, ElementsAre("Menu sees Play"));
    try {
        stage.GetScenes().LoadNow("broken", stage::LoadMode::Additive);
        // Records the failure without leaving the test, so the checks after the catch still run.
        ADD_FAILURE() << "no error";
    } catch (const stage::SceneError& e) {
        EXPECT_EQ(e.File(), "scenes/broken.json");
        // The place leads through the document to the bad value; array positions count from 0, so
        // the second object is 1.
        EXPECT_EQ(e.Place(), "/objects/1/layer");
    }
    // A failed load leaves neither a part of its objects nor a loaded scene, and the scene that
    // was there before stays.
    EXPECT_EQ(stage.Find("Half"), nullptr);
    EXPECT_FALSE(stage.GetScenes().IsLoaded("broken"));
    EXPECT_TRUE(stage.GetScenes().IsLoaded("menu"));
}

}  // namespace
}  // namespace scene_test
