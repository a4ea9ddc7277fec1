/*
 * Checks how scenes are loaded, replaced and unloaded on a stage, using small JSON scenes held in
 * memory. Tests request an operation, step the stage frame by frame, then compare the operation's
 * result, the scene events and the probes' journal with the expected order. Load and Unload only
 * queue work that later frames finish, while LoadNow and LoadFromText act before they return. Two
 * helper components make the same requests from inside routines, where the requester may itself be
 * destroyed or be left waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "stage/world/content.h"
#include "stage/world/world_fixture.h"

namespace stage::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Unloads its own scene from a routine, then goes on waiting.
class Leaver : public Probe {
public:
    static void Describe(Schema<Leaver>&) {}
    // Static because the component dies with its scene and the test reads the count afterwards;
    // each test that uses it must reset it first.
    static inline int reachedAfterUnload = 0;
    Routine LeaveAndWait() {
        co_await NextFrame{};
        // The unload is only queued, so the routine runs on to the first increment. The scene is
        // gone before the next resume, which leaves the count at 1.
        GetScenes().Unload(Owner().GetScene().Name());
        ++reachedAfterUnload;
        co_await NextFrame{};
        ++reachedAfterUnload;
        co_await NextFrame{};
        ++reachedAfterUnload;
    }
    void Start() override {
        // Keeps the journal entry that the probe would otherwise write.
        Probe::Start();
        StartRoutine(LeaveAndWait());
    }
};
const bool registered = RegisterComponent<Leaver>("Leaver");

/// Waits in a routine for scene loads, by the shared operation and by reference.
class Loader : public Component {
public:
    std::vector<std::string> seen;
    // Each entry is written on resuming, so the size of `seen` tells how many waits have ended.
    // The second wait also shows that a failed load resumes its waiter.
    Routine LoadBoth() {
        auto arena = GetScenes().Load("arena", LoadMode::Additive);
        co_await arena;
        seen.push_back(arena->IsDone() && GetScenes().IsLoaded("arena") ? "arena" : "arena missing");
        auto missing = GetScenes().Load("nowhere", LoadMode::Additive);
        co_await *missing;
        seen.push_back(missing->Error().empty() ? "no error" : "error");
    }
};

class ScenesTest : public WorldTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(registered);
        Content& content = stage.GetContent();
        content.AddText("scenes/menu.json",
                        R"({"objects": [{"name": "Menu", "components": [{"type": "Probe"}],
            "children": [{"name": "Button", "components": [{"type": "Probe"}]}]}]})");
        content.AddText("scenes/arena.json",
                        R"({"objects": [{"name": "Arena", "components": [{"type": "Probe"}],
            "children": [{"name": "Base", "components": [{"type": "EarlyProbe"}]}]}]})");
        // The first object is valid and the second names an unregistered type, so a reader that
        // built objects as it went would leave "Half" behind.
        content.AddText("scenes/broken.json",
                        R"({"objects": [{"name": "Half", "components": [{"type": "Probe"}]},
            {"name": "Other", "components": [{"type": "Probo"}]}]})");
        content.AddText("scenes/leaving.json",
                        R"({"objects": [{"name": "Leaver", "components": [{"type": "Leaver"}]}]})");
    }
    Scenes& scenes = stage.GetScenes();
};

TEST_F(ScenesTest, ASingleLoadFinishesInALaterFrameAndReplacesTheOthersButTheKept) {
    Object& keeper = stage.CreateObject("Keeper");
    keeper.AddComponent<Probe>();
    stage.KeepAcrossLoads(keeper);
    // Loaded before the handlers are added, so that menu's own events stay out of `events`.
    scenes.LoadNow("menu");
    std::vector<std::string> events;
    scenes.OnSceneLoaded.Add([&](Scene& s, LoadMode) { events.push_back("loaded " + s.Name()); });
    scenes.OnSceneUnloaded.Add([&](Scene& s) { events.push_back("unloaded " + s.Name()); });
    scenes.OnActiveSceneChanged.Add([&](Scene& s) { events.push_back("active " + s.Name()); });
    Frames(1);
    journal.Clear();

    auto operation = scenes.Load("arena");
    EXPECT_FALSE(operation->IsDone());
    // The first frame makes progress but wakes nothing; the second completes the swap.
    Frames(1);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_GT(operation->Progress(), 0.0f);
    EXPECT_TRUE(journal.Only(".Awake").empty());
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Error(), "");
    // The new scene is already active when the old one is unloaded, and the loaded event comes
    // last.
    EXPECT_THAT(events, ElementsAre("active arena", "unloaded menu", "loaded arena"));
    // The old scene went with its callbacks before the new one woke (priority first).
    EXPECT_THAT(journal.Only(".OnDestroy"), ElementsAre("Menu.OnDestroy", "Button.OnDestroy"));
    // Base is a child of Arena, but its EarlyProbe has priority -10 and so wakes before its
    // parent.
    EXPECT_THAT(journal.Only(".Awake"), ElementsAre("Base.Awake", "Arena.Awake"));
    EXPECT_EQ(&scenes.Active(), scenes.Find("arena"));
    EXPECT_FALSE(scenes.IsLoaded("menu"));
    EXPECT_EQ(stage.Find("Keeper"), &keeper);
    EXPECT_EQ(&keeper.GetScene(), &scenes.KeptScene());
    // The kept scene holds the keeper but is not counted among the loaded ones.
    ASSERT_EQ(scenes.Loaded().size(), 1u);
}

TEST_F(ScenesTest, AdditiveLoadsAndUnloads) {
    scenes.LoadNow("menu");
    Scene& arena = scenes.LoadNow("arena", LoadMode::Additive);
    EXPECT_EQ(scenes.Active().Name(), "menu");
    EXPECT_EQ(scenes.Loaded().size(), 2u);
    Frames(1);
    journal.Clear();
    auto unload = scenes.Unload("arena");
    // Until a frame runs, the scene still has its objects and the reference stays usable.
    EXPECT_EQ(arena.RootObjects().size(), 1u);
    Frames(1);
    EXPECT_TRUE(unload->IsDone());
    // Destruction runs parent first; the early wake priority does not reverse it.
    EXPECT_THAT(journal.Only(".OnDestroy"), ElementsAre("Arena.OnDestroy", "Base.OnDestroy"));
    EXPECT_FALSE(scenes.IsLoaded("arena"));
    EXPECT_EQ(stage.FindObjectsOfType<Probe>().size(), 2u);

    auto again = scenes.Unload("arena");
    Frames(1);
    EXPECT_THAT(again->Error(), HasSubstr("not loaded"));
    // The failed unload is logged as well, and the fixture fails any test that leaves a logged
    // error untaken.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ScenesTest, LoadErrorsAreReportedAndChangeNothing) {
    scenes.LoadNow("menu");
    Frames(1);
    journal.Clear();
    auto missing = scenes.Load("nowhere");
    auto broken = scenes.Load("broken");
    Frames(3);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_THAT(missing->Error(), HasSubstr("scenes/nowhere.json"));
    EXPECT_THAT(broken->Error(), HasSubstr("unknown component \"Probo\""));
    EXPECT_THAT(broken->Error(), HasSubstr("scenes/broken.json"));
    // One logged error for each failed operation. The calls below throw and log nothing, or the
    // fixture's final count would exceed these two.
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_TRUE(scenes.IsLoaded("menu"));
    EXPECT_EQ(scenes.Active().Name(), "menu");
    EXPECT_EQ(stage.Find("Half"), nullptr);
    EXPECT_TRUE(journal.Only(".Awake").empty());
    EXPECT_TRUE(journal.Only(".OnDestroy").empty());
    EXPECT_THROW(scenes.LoadNow("broken"), SceneError);
    EXPECT_THROW(scenes.LoadNow("nowhere"), SceneError);
    EXPECT_THROW(scenes.LoadFromText("inline", "{\"objects\": 3}", LoadMode::Additive, "inline.json"),
                 SceneError);
    try {
        scenes.LoadFromText("inline", "{\"objects\": 3}");
        FAIL() << "read a bad scene";
    } catch (const SceneError& e) {
        // Without a file argument, the error's file is built from the scene name.
        EXPECT_EQ(e.File(), "scenes/inline.json");
    }
    EXPECT_TRUE(scenes.IsLoaded("menu"));
    Scene& text = scenes.LoadFromText("inline", R"({"objects": [{"name": "Typed"}]})");
    EXPECT_EQ(text.RootObjects().size(), 1u);
    // With no mode given, text is loaded beside the active scene, unlike `Load`, whose default
    // replaces it.
    EXPECT_EQ(scenes.Active().Name(), "menu");
}

TEST_F(ScenesTest, ARoutineMayUnloadItsOwnScene) {
    Leaver::reachedAfterUnload = 0;
    scenes.LoadNow("menu");
    scenes.LoadNow("leaving", LoadMode::Additive);
    Frames(4);
    EXPECT_EQ(Leaver::reachedAfterUnload, 1);
    EXPECT_FALSE(scenes.IsLoaded("leaving"));
    EXPECT_THAT(journal.Only("Leaver.OnDestroy"), ElementsAre("Leaver.OnDestroy"));
    // Further frames would resume the routine if it had outlived its component.
    Frames(3);
    EXPECT_EQ(Leaver::reachedAfterUnload, 1);
}

TEST_F(ScenesTest, RoutinesWaitForLoads) {
    Object& keeper = stage.CreateObject("Keeper");
    stage.KeepAcrossLoads(keeper);
    Loader& loader = keeper.AddComponent<Loader>();
    loader.StartRoutine(loader.LoadBoth());
    Frames(1);
    EXPECT_TRUE(loader.seen.empty());
    Frames(1);  // the load completes at the start of the frame; the routine goes on after updates
    EXPECT_THAT(loader.seen, ElementsAre("arena"));
    // The resume that recorded "arena" also requested the missing scene, so one more frame is
    // enough for its failure.
    Frames(1);
    EXPECT_THAT(loader.seen, ElementsAre("arena", "error"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ScenesTest, UnloadingTheActiveSceneMakesAnotherActive) {
    scenes.LoadNow("menu");
    scenes.LoadNow("arena", LoadMode::Additive);
    scenes.Unload("menu");
    Frames(1);
    EXPECT_EQ(scenes.Active().Name(), "arena");
    scenes.Unload("arena");
    Frames(1);
    // Unloading the last scene still leaves an empty one loaded and active, so new objects have a
    // scene to go to.
    EXPECT_TRUE(scenes.Loaded().front()->RootObjects().empty());
    EXPECT_EQ(&stage.CreateObject("new").GetScene(), &scenes.Active());
    EXPECT_THROW(scenes.SetActive(scenes.KeptScene()), std::invalid_argument);
}

}  // namespace
}  // namespace stage::testing
