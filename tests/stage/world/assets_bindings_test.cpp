// Shared data assets, content files, and method bindings.

#include <filesystem>
#include <fstream>

#include "scene_fixture.h"

namespace scene_test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(SceneTest, AssetsAreReadOncePerStageAndShared) {
    Add("assets/trees/unit.json",
        R"({"type": "SceneTestTree", "fields": {"depth": 3, "next": "trees/leaf"}})");
    Add("assets/trees/leaf.json", R"({"type": "SceneTestTree", "fields": {"label": "leaf"}})");
    stage::Scene& scene = Load(R"({"objects": [
        {"name": "A", "components": [{"type": "SceneTestMover", "fields": {"tree": "trees/unit"}}]},
        {"name": "B", "components": [{"type": "SceneTestMover", "fields": {"tree": "trees/unit"}}]}]})");
    // Both objects name the same asset, so they must hold the same instance, not two equal ones.
    // The same goes for a lookup by name and for "trees/leaf", which is reached through the `next`
    // field of another asset.
    std::shared_ptr<Tree> a = MoverOf(*scene.RootObjects()[0]).tree;
    std::shared_ptr<Tree> b = MoverOf(*scene.RootObjects()[1]).tree;
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, stage.GetContent().Asset<Tree>("trees/unit"));
    ASSERT_TRUE(a->next);
    EXPECT_EQ(a->next->label, "leaf");
    EXPECT_EQ(a->next, stage.GetContent().Asset<Tree>("trees/leaf"));

    // Once read, an asset stays as it was for this stage; another stage reads afresh.
    Add("assets/trees/unit.json", R"({"type": "SceneTestTree", "fields": {"depth": 4}})");
    // The new text says 4, but the asset was already read with 3 and is not read again.
    EXPECT_EQ(stage.GetContent().Asset<Tree>("trees/unit")->depth, 3);
    stage::Stage other;
    other.GetContent().AddText("assets/trees/unit.json",
                               R"({"type": "SceneTestTree", "fields": {"depth": 4}})");
    EXPECT_EQ(other.GetContent().Asset<Tree>("trees/unit")->depth, 4);
}

TEST_F(SceneTest, AssetFaultsNameTheAsset) {
    struct Case {
        std::string text;
        // Where the fault is: the path of a member inside the JSON, or line and column when the
        // text cannot be parsed at all.
        std::string place;
        std::string message;
    };
    // The last text lacks its closing brace. It is 48 characters long, so the parser meets the end
    // at column 49.
    const std::vector<Case> cases = {
        {R"({"type": "SceneTestTree", "fields": {"depth": 1}, "extra": 1})", "/extra",
         "unknown member \"extra\""},
        {R"({"fields": {}})", "/type", "needs the name of its \"type\""},
        {R"({"type": "Nope"})", "/type", "unknown asset type \"Nope\""},
        {R"({"type": "SceneTestPalette"})", "/type", "is a SceneTestPalette, not a SceneTestTree"},
        {R"({"type": "SceneTestTree", "fields": {"leaves": 1}})", "/fields", "unknown field \"leaves\""},
        {R"({"type": "SceneTestTree", "fields": [1]})", "/fields", "expected an object of fields"},
        {R"({"type": "SceneTestTree", "fields": {"depth": 1})", "line 1, column 49", "malformed JSON"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A name of its own for each case keeps one text from replacing another and lets the check
        // on File tell them apart.
        const std::string name = "bad" + std::to_string(i);
        Add("assets/" + name + ".json", cases[i].text);
        // Caught by hand because file, place and message are all checked, which EXPECT_THROW alone
        // cannot do.
        try {
            stage.GetContent().Asset<Tree>(name);
            ADD_FAILURE() << "no error for " << cases[i].text;
        } catch (const stage::SceneError& e) {
            EXPECT_EQ(e.File(), "assets/" + name + ".json");
            EXPECT_EQ(e.Place(), cases[i].place) << e.what();
            EXPECT_THAT(e.what(), HasSubstr(cases[i].message));
        }
    }
    // A name with no text behind it and a name that climbs out of the content both end in the same
    // error type.
    EXPECT_THROW(stage.GetContent().Asset<Tree>("missing"), stage::SceneError);
    EXPECT_THROW(stage.GetContent().Asset<Tree>("../escape"), stage::SceneError);
}

TEST_F(SceneTest, ContentPrefersTextsInMemoryAndStaysUnderItsRoot) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "scene_content_test";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "menu.json") << R"({"objects": [{"name": "From Disk"}]})";
    // This file really exists beside the root, so "../outside.json" has to be refused for its name
    // and not because nothing is there.
    std::ofstream(root.parent_path() / "outside.json") << "{}";
    stage::Content& content = stage.GetContent();
    content.SetRoot(root);
    EXPECT_THAT(content.ReadText("scenes/menu.json").value_or(""), HasSubstr("From Disk"));
    EXPECT_TRUE(content.Exists("scenes/menu.json"));
    EXPECT_FALSE(content.Exists("scenes/none.json"));
    // From here the same name exists on disk and in memory, and the text in memory wins.
    content.AddText("scenes/menu.json", "{}");
    EXPECT_EQ(content.ReadText("scenes/menu.json"), "{}");
    // Some of these leave the root. Others, such as "scenes//menu.json", would lead to an existing
    // file but are refused as well, so a file cannot be reached under several spellings.
    for (const char* bad : {"../outside.json", "scenes/../../outside.json", "/etc/passwd",
                            "scenes//menu.json", "./scenes/menu.json", "scenes\\menu.json", ""}) {
        EXPECT_FALSE(stage::Content::IsValidName(bad)) << bad;
        EXPECT_FALSE(content.ReadText(bad).has_value()) << bad;
    }
    // Spaces and capitals are allowed. The check looks at the name alone: there is no such file
    // under this root.
    EXPECT_TRUE(stage::Content::IsValidName("units/Network Rifleman"));
    std::filesystem::remove_all(root);
}

// Loads a button whose `onClick` holds five calls: four to Settings and a last one to the button
// itself. Explode throws, so the call after it shows whether the remaining ones still run. The
// tests count on this order.
class BindingTest : public SceneTest {
protected:
    BindingTest() {
        Load(R"({"objects": [
            {"name": "Settings", "components": [{"type": "SceneTestMover"}]},
            {"name": "Button", "components": [{"type": "SceneTestMover", "fields": {"onClick": [
                {"target": "Settings", "component": "SceneTestMover", "method": "OnHide"},
                {"target": "Settings", "component": "SceneTestMover", "method": "SetValue", "argument": 4},
                {"target": "Settings", "component": "SceneTestMover", "method": "SetText", "argument": null},
                {"target": "Settings", "component": "SceneTestMover", "method": "Explode"},
                {"target": "Button", "component": "SceneTestMover", "method": "OnHide"}
            ]}}]}]})");
        settings = &MoverOf(*stage.Find("Settings"));
        button = &MoverOf(*stage.Find("Button"));
        stage.Log().ClearSinks();
    }
    // Plain pointers into objects that the stage owns. GoneTargetIsLoggedAndSkipped destroys
    // Settings and from then on uses `button` alone.
    Mover* settings = nullptr;
    Mover* button = nullptr;
};

TEST_F(BindingTest, InvokesBoundMethodsWithTheirOwnOrTheGivenArgument) {
    // The same text is offered to all five calls. OnHide runs without using it, SetValue keeps its
    // 4, and SetText, whose argument is null, takes it.
    button->onClick.Invoke(std::string("hello"));
    EXPECT_EQ(settings->hidden, 1);
    EXPECT_EQ(settings->lastValue, 4);       // the call's own argument wins
    EXPECT_EQ(settings->lastText, "hello");  // the given one fills a call without
    EXPECT_EQ(button->hidden, 1);            // the call after the one that threw still ran
    // The mismatch between the given text and SetValue's number is no error, as the call's own
    // argument is used; the single entry comes from Explode.
    ASSERT_EQ(stage.Log().Errors().size(), 1u);
    EXPECT_THAT(stage.Log().Errors()[0], HasSubstr("Explode"));
    EXPECT_THAT(stage.Log().Errors()[0], HasSubstr("boom"));
}

TEST_F(BindingTest, ArgumentThatDoesNotFitIsLoggedAndSkipped) {
    button->onClick.Invoke();  // SetText gets no text
    EXPECT_EQ(settings->lastText, "");
    EXPECT_EQ(button->hidden, 1);
    EXPECT_EQ(stage.Log().ErrorCount(), 2u);  // SetText's argument, and Explode
    // Errors are logged in the order of the calls, so SetText's comes before Explode's.
    EXPECT_THAT(stage.Log().Errors()[0], HasSubstr("does not take a none argument"));
}

TEST_F(BindingTest, GoneTargetIsLoggedAndSkipped) {
    stage.Destroy(*stage.Find("Settings"));
    stage.Tick(1 / 60.f);
    stage.Log().ClearSinks();
    button->onClick.Invoke(std::string("x"));
    EXPECT_EQ(button->hidden, 1);
    // One error for each of the four calls to Settings; the fifth goes to the button, which is
    // still there.
    EXPECT_EQ(stage.Log().ErrorCount(), 4u);
    EXPECT_THAT(stage.Log().Errors()[0], HasSubstr("target object is gone"));
}

TEST_F(BindingTest, ListenersRunAfterTheCallsAndCanRemoveThemselves) {
    std::vector<std::string> heard;
    stage::Binding& binding = button->onClick;
    // Declared first so that the listener below can capture it by reference; it gets its real
    // value only when the second listener is added.
    base::HandlerId second{};
    base::HandlerId first = binding.AddListener([&](const base::Value& value) {
        heard.push_back("first " + std::to_string(std::get<std::int32_t>(value)));
        // Removes the second listener while Invoke is running, before its turn comes, so it is
        // never heard, not even the first time. The next Invoke removes it again, which does
        // nothing.
        binding.RemoveListener(second);
    });
    second = binding.AddListener([&](const base::Value&) { heard.push_back("second"); });
    // Without the loaded calls only the listeners react, so `heard` and the log are not disturbed
    // by Settings or Explode.
    binding.calls.clear();
    binding.Invoke(std::int32_t{1});
    binding.Invoke(std::int32_t{2});
    EXPECT_THAT(heard, ElementsAre("first 1", "first 2"));
    binding.RemoveListener(first);
    binding.RemoveListener(first);  // harmless
    binding.Invoke(std::int32_t{3});
    // Still the two entries from before: with both listeners removed, invoking with 3 adds
    // nothing.
    EXPECT_EQ(heard.size(), 2u);

    // A copy takes the calls but not the listeners.
    binding.AddListener([&](const base::Value&) { heard.push_back("copied?"); });
    stage::Binding copy = binding;
    copy.Invoke(std::int32_t{4});
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(BindingTest, CopiedObjectsBindToTheirCopies) {
    // The call aimed at "Button" points into the copied object, so it is redirected to the copy;
    // the calls aimed at Settings point outside it and keep their target.
    stage::Object& copy = stage.Instantiate(*stage.Find("Button"));
    MoverOf(copy).onClick.Invoke(std::string("x"));
    EXPECT_EQ(MoverOf(copy).hidden, 1);  // its own object, not the original
    EXPECT_EQ(button->hidden, 0);
    EXPECT_EQ(settings->hidden, 1);  // outside the copy: the same object
}

}  // namespace
}  // namespace scene_test
