/*
 * Runs an ArenaLoaderHelper on a stage whose scenes are JSON text and checks which scene, arena,
 * progress and errors each load leaves. The fixture loads a map scene holding the loader, and Load
 * turns the asynchronous call into a blocking one by ticking frames until the completion runs. The
 * loader moves to a kept scene, so the fixture's pointer to it stays good while the map is
 * replaced. The fixture's destructor compares the error count with expectedErrors, so a test that
 * provokes errors has to set that number.
 */
#include "helpers/arenas/arena_loader_helper.h"

#include <gtest/gtest.h>

#include "arenas_scene.h"
#include "core/menus/i_back_button_gui_helper.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using arenas_scene::Tick;

/// The set-up screen's back button; the test presses it.
class TestBackButton : public ::stage::Component, public IBackButtonGUIHelper {
public:
    static void Describe(::stage::Schema<TestBackButton>&) {}
    void LoadPreviousScene() override { click.Raise(); }
    PreviousSceneLoadHandler& OnPreviousSceneLoad() override { return loaded; }
    PreviousSceneLoadHandler& OnBackButtonClick() override { return click; }
    PreviousSceneLoadHandler loaded, click;
};
// Runs during static initialisation, so the type is known before the map scene's JSON names it as
// a component.
const bool registered = ::stage::RegisterComponent<TestBackButton>("ArenasTestBackButton");

class ArenaLoaderTest : public testing::Test {
protected:
    explicit ArenaLoaderTest(bool withBackButton = true) {
        stage.Log().ClearSinks();
        arenas_scene::AddArenaScene(stage, "arena_one");
        stage.GetContent().AddText("scenes/arena_two.json", R"({"objects": [{"name": "Lone", "active": false,
            "components": [{"type": "ArenaHelper", "fields": {"arenaIndex": 1, "arenaName": "Lone"}}],
            "children": [{"name": "Circle", "components": [{"type": "CircleCameraTargetHelper"}], "children": [{"name": "Preview", "components": [{"type": "CameraCircleHelper"}]}]}]}]})");
        // Loads without trouble but has no ArenaHelper, which is a different failure from a scene
        // that cannot be loaded.
        stage.GetContent().AddText("scenes/empty.json", R"({"objects": [{"name": "Nothing"}]})");
        // "nowhere" is listed without any content behind it, so index 2 is the failed load and
        // index 3 the scene without an arena.
        stage.GetContent().AddText(
            "scenes/map.json",
            std::string(R"({"objects": [{"name": "Loader", "components": [{"type": "ArenaLoaderHelper",
                "fields": {"arenaSceneNames": ["arena_one", "arena_two", "nowhere", "empty"]}}]})") +
                (withBackButton ? R"(, {"name": "Back", "components": [{"type": "ArenasTestBackButton"}]})"
                                : "") +
                "]}");
        stage.GetScenes().LoadNow("map");
        loader = stage.FindObjectOfType<ArenaLoaderHelper>();
    }
    ~ArenaLoaderTest() override {
        EXPECT_EQ(stage.Log().ErrorCount(), expectedErrors) << arenas_scene::ErrorsText(stage);
    }
    /// Loads and runs frames until the completion has come, recording the progress.
    base::Ref<IArenaHelper> Load(int index) {
        // Kept apart from the arena because a failed load also completes, with an empty reference.
        bool done = false;
        base::Ref<IArenaHelper> arena;
        loader->LoadSceneAsync(index, [&](base::Ref<IArenaHelper> loaded) {
            done = true;
            arena = loaded;
        });
        // The limit of ten frames makes a completion that never comes a test failure instead of a
        // hang.
        for (int frame = 0; frame < 10 && !done; ++frame) {
            // Sampled before the tick, so the first entry is the progress before any frame has
            // run.
            progress.push_back(loader->GetProgress());
            Tick(stage, 1);
        }
        EXPECT_TRUE(done) << "loading arena scene " << index;
        return arena;
    }

    ::stage::Stage stage;
    ArenaLoaderHelper* loader = nullptr;
    std::vector<float> progress;
    std::size_t expectedErrors = 0;
};

TEST_F(ArenaLoaderTest, LoadsEachArenaSceneInPlaceOfTheLastAndLivesOn) {
    EXPECT_EQ(loader->GetArenaCount(), 4);
    EXPECT_EQ(loader->GetProgress(), 0);
    base::Ref<IArenaHelper> first = Load(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), "Forest") << "the first arena of the scene";
    EXPECT_EQ(loader->GetCurrentArena().Get(), first.Get());
    EXPECT_EQ(progress.front(), 0);
    // The first sample is 0 and the last is above 0, so the load has to span at least two frames.
    EXPECT_GT(progress.back(), 0);
    EXPECT_LE(progress.back(), 1);
    EXPECT_EQ(loader->GetProgress(), 0) << "no load runs";
    EXPECT_FALSE(stage.GetScenes().IsLoaded("map")) << "replaced";
    EXPECT_TRUE(loader->Owner().GetScene().IsKeptScene());

    base::Ref<IArenaHelper> second = Load(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetName(), "Lone");
    // The reference turns false when its object is destroyed, which shows that the second load
    // unloaded the first scene.
    EXPECT_FALSE(first) << "the first arena went with its scene";
    EXPECT_EQ(loader->GetArenaSceneName(1), "arena_two");
    // One past the end gives an empty name here, while LoadSceneAsync throws for the same index.
    EXPECT_EQ(loader->GetArenaSceneName(4), "");
}

TEST_F(ArenaLoaderTest, AnArenaEnabledFromTheLoaderMakesItsSceneActive) {
    Load(0);
    stage.GetScenes().LoadNow("arena_two", ::stage::LoadMode::Additive);
    EXPECT_EQ(stage.GetScenes().Active().Name(), "arena_one");
    // Enabling an arena brings in the game room, so its scene has to exist as content first.
    arenas_scene::AddRoomScene(stage);
    stage.FindObjectOfType<ArenaHelper>(true)->Enable(nullptr);  // Forest, index 0
    EXPECT_EQ(stage.GetScenes().Active().Name(), "arena_one");
    // Both scenes are loaded now, and "Desert" and "Lone" share arena index 1, so the arena is
    // picked by name.
    for (ArenaHelper* arena : stage.FindObjectsOfType<ArenaHelper>(true))
        if (arena->GetName() == "Lone")
            arena->Enable(nullptr);
    EXPECT_EQ(stage.GetScenes().Active().Name(), "arena_two");
    Tick(stage, 3);
}

TEST_F(ArenaLoaderTest, AMissingOrEmptySceneCompletesWithoutAnArenaAndABadIndexThrows) {
    EXPECT_FALSE(Load(2));
    EXPECT_FALSE(loader->GetCurrentArena());
    // The missing scene logs two errors, and the loader's own message is the second of them.
    ASSERT_EQ(stage.Log().ErrorCount(), 2u);
    EXPECT_NE(stage.Log().Errors()[1].find("\"nowhere\" could not be loaded"), std::string::npos)
        << stage.Log().Errors()[1];
    EXPECT_FALSE(Load(3));
    EXPECT_NE(stage.Log().Errors()[2].find("\"empty\" holds no arena"), std::string::npos);
    // Two errors from "nowhere" and one from "empty"; the bad indices below throw and add nothing
    // to the log.
    expectedErrors = 3;
    for (int index : {-1, 4})
        EXPECT_THROW(loader->LoadSceneAsync(index, nullptr), KestraneException) << index;
}

TEST_F(ArenaLoaderTest, GoingBackDestroysTheLoader) {
    Tick(stage, 1);
    // The test button raises only its click event here, so the loader has to react to the click
    // and not to the scene-load event.
    stage.FindObjectOfType<TestBackButton>()->LoadPreviousScene();
    Tick(stage, 1);
    EXPECT_EQ(stage.FindObjectOfType<ArenaLoaderHelper>(), nullptr);
}

// TEST_F constructs its fixture without arguments, so leaving out the back button takes a class of
// its own.
class ArenaLoaderAloneTest : public ArenaLoaderTest {
protected:
    ArenaLoaderAloneTest() : ArenaLoaderTest(false) {}
};

TEST_F(ArenaLoaderAloneTest, WithoutABackButtonTheLoaderWorks) {
    EXPECT_TRUE(Load(0));
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
