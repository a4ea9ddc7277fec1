// Every fault in scene data gives a SceneError that names the file and the place, and
// leaves no object behind.

#include <string>
#include <utility>
#include <vector>

#include "scene_fixture.h"

namespace scene_test {
namespace {

using testing::HasSubstr;

// One row of the table: the content to read and the error it must give. The file and place are
// compared exactly, the message only as a part of the full text, so a row needs to quote just the
// words that matter.
struct BadScene {
    // Names the row in the output and, with other characters turned into underscores, becomes the
    // test's name, so it must stay unique even after that change.
    const char* what;
    std::string scene;
    // Pairs of path and text, added to the content before the scene is read.
    std::vector<std::pair<std::string, std::string>> files;  // more content: templates, assets
    // The file that holds the mistake, which is a template or an asset when the scene itself is in
    // order.
    std::string file;
    // A path of members and list indexes from the top of that file, such as "/objects/0/name", or
    // "line L, column C" when the text can't be parsed and so has no members to name.
    std::string place;
    std::string message;
};

// GoogleTest finds this by argument lookup and prints the row's short name instead of its raw
// bytes.
void PrintTo(const BadScene& bad, std::ostream* out) {
    *out << bad.what;
}

// Puts the given fields on a SceneTestMover on a single object "A". Places in these rows therefore
// begin with "/objects/0/components/0/fields", and a reference to "A" names the mover's own
// object.
std::string MoverWith(const std::string& fields) {
    // Some rows count columns in this text, so changing it shifts them. It puts 79 characters
    // before the fields, and the opening of {"speed": 1e400} takes 10 more, so the number starts
    // at column 90, as its row expects.
    return R"({"objects": [{"name": "A", "components": [{"type": "SceneTestMover", "fields": )" + fields +
           "}]}]}";
}

// Must equal the file name that the test passes to ReadScene, since the rows compare against it.
const std::string kScene = "scenes/test.json";

// Lists 40 layers, L0 to L39. The row expects the refusal at index 31: L0 to L30 take 31 of the 32
// layers, and one already has a name before the scene is read.
std::string ManyLayers() {
    std::string scene = R"({"layers": [)";
    // The comma goes before each name but the first, which keeps the list valid JSON, so the error
    // comes from the number of layers and not from the syntax.
    for (int i = 0; i < 40; ++i)
        scene += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    return scene + "]}";
}

// The rows go from text that doesn't parse, through members, components, fields and references, to
// templates, bindings and assets. Where a mistake is blamed depends on where it sits: an unknown
// template is reported in the scene that asks for it, but a bad field inside a template in the
// template's own file, with a place counted from that file's top. Assets follow the same rule: one
// of the wrong type is the scene's error, one with a bad field its own.
std::vector<BadScene> BadScenes() {
    // Three rows look alike but fail at different stages. 1e400 doesn't fit a double, so parsing
    // itself stops with a line and column. 1e39 fits a double but not a float, and 1e10 is whole
    // but outside the range of an int, so these two are refused at their field. In the template
    // cycle, a extends b and b extends a, and the error is placed in b, whose "extends" closes the
    // circle.
    return {
        {"unclosed JSON",
         "{\"objects\": [\n  {\"name\": \"A\"},\n",
         {},
         kScene,
         "line 3, column 1",
         "malformed JSON"},
        {"trailing comma",
         "{\"objects\": [{\"name\": \"A\",}]}",
         {},
         kScene,
         "line 1, column 27",
         "malformed JSON"},
        {"number beyond a double",
         MoverWith(R"({"speed": 1e400})"),
         {},
         kScene,
         "line 1, column 90",
         "number overflow"},
        {"member stated twice",
         R"({"objects": [{"name": "A", "name": "B"}]})",
         {},
         kScene,
         "/objects/0/name",
         "\"name\" is stated twice"},
        {"a list at the top", "[]", {}, kScene, "/", "expected a scene"},
        {"misspelt top member", R"({"objetcs": []})", {}, kScene, "/objetcs", "unknown member \"objetcs\""},
        {"objects not a list", R"({"objects": {}})", {}, kScene, "/objects", "expected a list of objects"},
        {"object not an object",
         R"({"objects": [{"name": "A"}, 3]})",
         {},
         kScene,
         "/objects/1",
         "expected an object"},
        {"misspelt object member",
         R"({"objects": [{"name": "A", "childern": []}]})",
         {},
         kScene,
         "/objects/0/childern",
         "unknown member \"childern\" of an object"},
        {"name not a text",
         R"({"objects": [{"name": 7}]})",
         {},
         kScene,
         "/objects/0/name",
         "expected a text"},
        {"unknown component",
         R"({"objects": [{"components": [{"type": "TurnControlerHelper"}]}]})",
         {},
         kScene,
         "/objects/0/components/0/type",
         "unknown component \"TurnControlerHelper\""},
        {"component without type",
         R"({"objects": [{"components": [{"fields": {}}]}]})",
         {},
         kScene,
         "/objects/0/components/0",
         "needs a \"type\""},
        {"unknown field",
         MoverWith(R"({"spede": 1})"),
         {},
         kScene,
         "/objects/0/components/0/fields/spede",
         "unknown field \"spede\" of SceneTestMover"},
        {"text for a number",
         MoverWith(R"({"speed": "fast"})"),
         {},
         kScene,
         "/objects/0/components/0/fields/speed",
         "field \"speed\" of SceneTestMover: expected a number"},
        {"fraction for a whole number",
         MoverWith(R"({"count": 1.5})"),
         {},
         kScene,
         "/objects/0/components/0/fields/count",
         "expected a whole number"},
        {"whole number out of range",
         MoverWith(R"({"count": 1e10})"),
         {},
         kScene,
         "/objects/0/components/0/fields/count",
         "expected a whole number from"},
        {"number beyond a float",
         MoverWith(R"({"speed": 1e39})"),
         {},
         kScene,
         "/objects/0/components/0/fields/speed",
         "too large"},
        {"number for true or false",
         MoverWith(R"({"flag": 1})"),
         {},
         kScene,
         "/objects/0/components/0/fields/flag",
         "expected true or false"},
        {"short vector",
         MoverWith(R"({"offset": [1, 2]})"),
         {},
         kScene,
         "/objects/0/components/0/fields/offset",
         "expected an array of 3 numbers"},
        {"bad item in a list",
         MoverWith(R"({"list": [1, 2, "x"]})"),
         {},
         kScene,
         "/objects/0/components/0/fields/list/2",
         "expected a number"},
        {"bad item in a list of switches",
         MoverWith(R"({"switches": [true, 0]})"),
         {},
         kScene,
         "/objects/0/components/0/fields/switches/1",
         "expected true or false"},
        {"unknown member of a record",
         MoverWith(R"({"tuning": {"a": 1, "c": 2}})"),
         {},
         kScene,
         "/objects/0/components/0/fields/tuning",
         "unknown field \"c\""},
        {"bad position",
         R"({"objects": [{"position": [0, "up", 0]}]})",
         {},
         kScene,
         "/objects/0/position/1",
         "expected a number"},
        {"unknown layer",
         R"({"objects": [{"layer": "Nope"}]})",
         {},
         kScene,
         "/objects/0/layer",
         "unknown layer \"Nope\""},
        {"layer not a name", R"({"layers": ["Unit", 3]})", {}, kScene, "/layers/1", "expected a layer name"},
        {"more layers than there are", ManyLayers(), {}, kScene, "/layers/31", "all 32 layers have names"},
        {"layer list in a template",
         R"({"objects": [{"template": "layered"}]})",
         {{"templates/layered.json", R"({"layers": "Unit", "object": {}})"}},
         "templates/layered.json",
         "/layers",
         "expected a list of layer names"},
        {"enabled not true or false",
         R"({"objects": [{"components": [{"type": "SceneTestOther", "enabled": "no"}]}]})",
         {},
         kScene,
         "/objects/0/components/0/enabled",
         "expected true or false"},
        {"children not a list",
         R"({"objects": [{"children": {}}]})",
         {},
         kScene,
         "/objects/0/children",
         "expected a list of objects"},
        {"dangling reference",
         R"({"objects": [{"name": "Canvas", "children": [{"name": "Front"}]},
                         {"name": "A", "components": [{"type": "SceneTestMover", "fields": {"target": "Canvas/Back"}}]}]})",
         {},
         kScene,
         "/objects/1/components/0/fields/target",
         "reference \"Canvas/Back\" names no object"},
        {"reference to an object without the component",
         R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "SceneTestMover", "fields": {"other": "B"}}]}]})",
         {},
         kScene,
         "/objects/1/components/0/fields/other",
         "lacks the component"},
        {"dangling reference in a list",
         MoverWith(R"({"path": ["A", "Nowhere"]})"),
         {},
         kScene,
         "/objects/0/components/0/fields/path/1",
         "reference \"Nowhere\" names no object"},
        {"reference with a trailing slash",
         MoverWith(R"({"target": "A/"})"),
         {},
         kScene,
         "/objects/0/components/0/fields/target",
         "reference \"A/\" names no object"},
        {"reference not a path",
         MoverWith(R"({"target": 3})"),
         {},
         kScene,
         "/objects/0/components/0/fields/target",
         "expected the path of an object"},
        {"unknown template",
         R"({"objects": [{"template": "nothing"}]})",
         {},
         kScene,
         "/objects/0/template",
         "unknown template \"nothing\""},
        {"template name leaving the content",
         R"({"objects": [{"template": "../../secret"}]})",
         {},
         kScene,
         "/objects/0/template",
         "is not a template name"},
        {"malformed template",
         R"({"objects": [{"template": "broken"}]})",
         {{"templates/broken.json", "{\"object\": {\"name\": }}"}},
         "templates/broken.json",
         "line 1, column 21",
         "malformed JSON"},
        {"fault inside a template",
         R"({"objects": [{"template": "unit"}]})",
         {{"templates/unit.json",
           R"({"object": {"components": [{"type": "SceneTestMover", "fields": {"speed": true}}]}})"}},
         "templates/unit.json",
         "/object/components/0/fields/speed",
         "expected a number"},
        {"template without an object",
         R"({"objects": [{"template": "empty"}]})",
         {{"templates/empty.json", "{}"}},
         "templates/empty.json",
         "/",
         "needs an \"object\""},
        {"templates in a cycle",
         R"({"objects": [{"template": "a"}]})",
         {{"templates/a.json", R"({"extends": "b", "object": {}})"},
          {"templates/b.json", R"({"extends": "a", "object": {}})"}},
         "templates/b.json",
         "/extends",
         "cycle: a -> b -> a"},
        {"template containing itself",
         R"({"objects": [{"template": "nest"}]})",
         {{"templates/nest.json", R"({"object": {"children": [{"template": "nest"}]}})"}},
         "templates/nest.json",
         "/object/children/0/template",
         "cycle: nest -> nest"},
        {"dangling reference inside a template",
         R"({"objects": [{"template": "unit"}]})",
         {{"templates/unit.json",
           R"({"object": {"components": [{"type": "SceneTestMover", "fields": {"target": "Ghost"}}]}})"}},
         "templates/unit.json",
         "/object/components/0/fields/target",
         "reference \"Ghost\" names no object"},
        {"binding to an unknown method",
         MoverWith(R"({"onClick": [{"target": "A", "component": "SceneTestMover", "method": "OnHyde"}]})"),
         {},
         kScene,
         "/objects/0/components/0/fields/onClick/0/method",
         "has no bindable method \"OnHyde\""},
        {"binding to an unknown component",
         MoverWith(R"({"onClick": [{"target": "A", "component": "Nothing", "method": "OnHide"}]})"),
         {},
         kScene,
         "/objects/0/components/0/fields/onClick/0/component",
         "unknown component \"Nothing\""},
        {"binding to a missing target",
         MoverWith(
             R"({"onClick": [{"target": "Settings", "component": "SceneTestMover", "method": "OnHide"}]})"),
         {},
         kScene,
         "/objects/0/components/0/fields/onClick/0/target",
         "target \"Settings\" names no object"},
        {"binding to a target without the component",
         R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "SceneTestMover", "fields":
             {"onClick": [{"target": "B", "component": "SceneTestMover", "method": "OnHide"}]}}]}]})",
         {},
         kScene,
         "/objects/1/components/0/fields/onClick/0/target",
         "has no SceneTestMover"},
        {"binding argument of the wrong kind",
         MoverWith(
             R"({"onClick": [{"target": "A", "component": "SceneTestMover", "method": "SetValue", "argument": {}}]})"),
         {},
         kScene,
         "/objects/0/components/0/fields/onClick/0/argument",
         "an argument is"},
        {"missing asset",
         MoverWith(R"({"tree": "trees/none"})"),
         {},
         kScene,
         "/objects/0/components/0/fields/tree",
         "unknown asset \"trees/none\""},
        {"asset of another type",
         MoverWith(R"({"tree": "colours"})"),
         {{"assets/colours.json", R"({"type": "SceneTestPalette", "fields": {"colours": ["red"]}})"}},
         kScene,
         "/objects/0/components/0/fields/tree",
         "is a SceneTestPalette, not a SceneTestTree"},
        {"fault inside an asset",
         MoverWith(R"({"tree": "deep"})"),
         {{"assets/deep.json", R"({"type": "SceneTestTree", "fields": {"depth": "very"}})"}},
         "assets/deep.json",
         "/fields/depth",
         "field \"depth\" of SceneTestTree: expected a number"},
        {"asset naming itself",
         MoverWith(R"({"tree": "loop"})"),
         {{"assets/loop.json", R"({"type": "SceneTestTree", "fields": {"next": "loop"}})"}},
         "assets/loop.json",
         "/fields/next",
         "contains itself"},
    };
}

// Joins the scene fixture with the table, so each row runs on a stage of its own.
class BadSceneTest : public SceneTest, public testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, NamesFileAndPlaceAndLeavesNothing) {
    const BadScene& bad = GetParam();
    // Templates and assets must be in place before the read, or the row would fail with an unknown
    // name instead of its own error.
    for (const auto& [path, text] : bad.files)
        Add(path, text);
    // The scene starts out empty, so whatever is found in it afterwards was left by the failed
    // read.
    stage::Scene& scene = stage.GetScenes().CreateEmpty("bad");
    try {
        stage::ReadScene(stage, scene, bad.scene, "scenes/test.json");
        // Records the failure without leaving the test, so the checks for leftovers below still
        // run.
        ADD_FAILURE() << "no error for " << bad.what;
    } catch (const stage::SceneError& e) {
        // The full text of the error is added to each of these checks, so a mismatch shows what
        // was really reported.
        EXPECT_EQ(e.File(), bad.file) << e.what();
        EXPECT_EQ(e.Place(), bad.place) << e.what();
        EXPECT_THAT(e.what(), HasSubstr(bad.message));
    }
    // Checked before a frame has run: a failed read must remove its objects itself and not leave
    // them to the end of the next frame.
    EXPECT_TRUE(scene.RootObjects().empty());
    // Searches the whole stage, which also catches a component left outside this scene.
    EXPECT_TRUE(stage.FindObjectsOfType<stage::Component>(true).empty());
    // Objects made before the mistake was found must not have woken in the meantime.
    EXPECT_TRUE(wakes.empty());
    // One frame later the scene must still be empty, so nothing was merely put off.
    stage.Tick(1 / 60.f);
    EXPECT_TRUE(scene.RootObjects().empty());
}

// Makes one test of each row. The function at the end builds its name, since GoogleTest accepts
// only letters, digits and underscores there: "unclosed JSON" becomes "unclosed_JSON".
INSTANTIATE_TEST_SUITE_P(Faults, BadSceneTest, testing::ValuesIn(BadScenes()),
                         [](const testing::TestParamInfo<BadScene>& info) {
                             std::string name;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (char c : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The nested text is well formed, so the expected error comes from a limit on depth and not from
// the syntax. Without such a limit, reading level by level could use up the stack.
TEST_F(SceneTest, DeepNestingIsAnErrorNotACrash) {
    std::string scene = R"({"objects": [)";
    // Each round opens an object and its list of children, and the loop below closes the same 400
    // pairs from the inside out.
    for (int i = 0; i < 400; ++i)
        scene += R"({"children": [)";
    for (int i = 0; i < 400; ++i)
        scene += "]}";
    // Closes the outer "objects" list and the scene itself.
    scene += "]}";
    stage::Scene& target = stage.GetScenes().CreateEmpty("deep");
    try {
        stage::ReadScene(stage, target, scene, "scenes/deep.json");
        ADD_FAILURE() << "no error";
    } catch (const stage::SceneError& e) {
        // Only the wording is checked, not the depth at which the limit lies.
        EXPECT_THAT(e.what(), HasSubstr("nest deeper"));
    }
    // The levels above the limit must be gone as well.
    EXPECT_TRUE(target.RootObjects().empty());
}

// Covers the same promise for a template spawned directly, with no scene being read around it. The
// child "Ghost" makes the template a small tree, and the target "Missing" names nothing in it, so
// the spawn has to fail and take the whole tree with it.
TEST_F(SceneTest, AFailedTemplateLeavesNothing) {
    Add("templates/unit.json", R"({"object": {"name": "Unit", "children": [{"name": "Ghost"}],
        "components": [{"type": "SceneTestMover", "fields": {"target": "Missing"}}]}})");
    EXPECT_THROW(Spawn("unit"), stage::SceneError);
    // Looks for the object by name and then for its component by type, so a leftover of either
    // kind is noticed.
    EXPECT_EQ(stage.Find("Unit"), nullptr);
    EXPECT_TRUE(stage.FindObjectsOfType<Mover>(true).empty());
    EXPECT_TRUE(wakes.empty());
}

}  // namespace
}  // namespace scene_test
