/*
 * Checks how enabling an arena brings in the shared game room and fits the anchor, terrain mask,
 * water, background pieces and room camera to it. The GameRoomTest fixture loads two inactive
 * arenas and counts loads of the room scene through the scene-loaded event. Enable leaves loading
 * and fitting to later frames, so tests tick before they look at the result. The room stays loaded
 * between arenas, and a later Enable moves the same anchor. The shipped-room tests use the baked
 * content in place of the small room written as JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "arenas_scene.h"
#include "helpers/arenas/arena_collection_helper.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/arenas/game_room_anchor.h"
#include "helpers/arenas/game_room_helper.h"
#include "helpers/camera/camera_circle_helper.h"
#include "helpers/environment/terrain_mask_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/render/camera.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using arenas_scene::Tick;

// Holds a stage with "Forest" and "Desert" loaded but not enabled, so a test decides when the room
// comes in. On destruction the number of logged errors must equal expectedErrors, which makes an
// unexpected error fail a test that does not look at the log.
class GameRoomTest : public testing::Test {
protected:
    GameRoomTest() {
        stage.Log().ClearSinks();
        arenas_scene::AddArenaScene(stage);
        arenas_scene::AddRoomScene(stage);
        // Added before any scene is loaded, so no load of the room can be missed. The mode matters
        // because a load that replaced the open scenes would take the arenas with it.
        stage.GetScenes().OnSceneLoaded.Add([this](::stage::Scene& scene, ::stage::LoadMode mode) {
            if (scene.Name() == ArenaHelper::kGameRoomScene) {
                ++roomLoads;
                EXPECT_EQ(mode, ::stage::LoadMode::Additive);
            }
        });
        stage.GetScenes().LoadNow("arenas");
        forest = Arena("Forest");
        desert = Arena("Desert");
    }
    ~GameRoomTest() override {
        EXPECT_EQ(stage.Log().ErrorCount(), expectedErrors) << arenas_scene::ErrorsText(stage);
    }
    // Searches inactive objects too, since both arenas start inactive. Gives null for a name no
    // arena has.
    ArenaHelper* Arena(const std::string& name) {
        for (ArenaHelper* arena : stage.FindObjectsOfType<ArenaHelper>(true))
            if (arena->GetName() == name)
                return arena;
        return nullptr;
    }
    ::stage::Object* Find(const std::string& path) {
        // Paths are relative to the room's anchor, as in "Board/Near". The result is null while no
        // room is loaded.
        GameRoomAnchor* anchor = GameRoomAnchor::Instance(stage);
        return anchor ? anchor->Owner().FindChild(path) : nullptr;
    }

    ::stage::Stage stage;
    ArenaHelper* forest = nullptr;
    ArenaHelper* desert = nullptr;
    int roomLoads = 0;
    std::size_t expectedErrors = 0;
};

TEST(ArenaSizeTest, TheBoundarysMeanSideAndTheUnsetSizeOf200) {
    ::stage::Stage stage;
    stage.Log().ClearSinks();
    arenas_scene::AddArenaScene(stage);
    stage.GetScenes().LoadNow("arenas");
    ArenaHelper* arena = stage.FindObjectOfType<ArenaHelper>(true);
    ASSERT_NE(arena, nullptr);
    // The mean of the boundary's sides: (180 + 220) / 2 = 200.
    EXPECT_FLOAT_EQ(arena->GetArenaSize(), 200);  // 180 by 220

    ArenaBoundary* boundary = arena->Owner().GetComponentInChildren<ArenaBoundary>(true);
    // This is the boundary's own size field at its default. It equals the mean side above only by
    // the choice of scales, so the sized boundary below is needed to show that the field is read.
    EXPECT_FLOAT_EQ(boundary->GetArenaSize(), 200) << "unset";
    stage.GetContent().AddText("scenes/sized.json", R"({"objects": [{"name": "B", "components": [
        {"type": "ArenaBoundary", "fields": {"arenaSize": 150}}]}]})");
    stage.GetScenes().LoadNow("sized", ::stage::LoadMode::Additive);
    EXPECT_FLOAT_EQ(stage.Find("B")->GetComponent<ArenaBoundary>()->GetArenaSize(), 150);
}

TEST_F(GameRoomTest, TheActiveArenaIsTheFirstActiveOneAndNoneWithoutOne) {
    auto& collection = stage.CreateObject("Collection").AddComponent<ArenaCollectionHelper>();
    EXPECT_EQ(collection.GetArenasAll().size(), 2u);
    EXPECT_EQ(collection.GetArenaIndexMax(), 1);
    EXPECT_FALSE(collection.GetActiveArena());
    EXPECT_EQ(collection.GetActiveArenaName(), "");

    // Activates the object directly instead of through Enable, so the collection is tested without
    // loading a room.
    desert->Owner().SetActive(true);
    EXPECT_EQ(collection.GetActiveArena().Get(), desert);
    EXPECT_EQ(collection.GetActiveArenaName(), "Desert");
    desert->Disable();
    EXPECT_FALSE(collection.GetActiveArena());
}

TEST_F(GameRoomTest, EnablingLoadsTheRoomOnceAndFitsEachArenaIntoIt) {
    arenas_scene::SetupScreen screen;
    forest->Enable(&screen);
    EXPECT_TRUE(forest->Owner().ActiveSelf());
    EXPECT_TRUE(forest->Owner().FindChild("Root")->ActiveSelf());
    // Enable has returned, but the room is loaded and fitted in the frames that follow.
    EXPECT_EQ(screen.progressHidden, 0) << "hidden only once the room is fitted";
    Tick(stage, 4);
    EXPECT_EQ(roomLoads, 1);
    EXPECT_EQ(screen.progressHidden, 1);

    GameRoomAnchor* anchor = GameRoomAnchor::Instance(stage);
    ASSERT_NE(anchor, nullptr);
    // These are the gameRoomCenter and gameRoomScale that AddArenaScene gives to "Forest".
    EXPECT_EQ(anchor->Owner().GetTransform().Position(), ::stage::Vec3(1, 2, 3));
    EXPECT_EQ(anchor->Owner().GetTransform().LocalScale(), ::stage::Vec3(2, 2, 2));
    EXPECT_TRUE(forest->Owner().FindChild("Border")->ActiveSelf());
    // The mask belongs to the arena scene and stays in use, so the same material is looked at
    // again after the second arena is fitted.
    const auto& mask = stage.FindObjectOfType<TerrainMaskHelper>()->GetMaskMaterial();
    EXPECT_EQ(mask->GetVector("_Arena_Center"), ::stage::Vec4(1, 3, 0, 0)) << "the room centre's x and z";

    // The room's water fades round the arena's water centre and is drawn on the water.
    auto* room = stage.FindObjectOfType<GameRoomHelper>();
    EXPECT_EQ(room->GetWaterMaterial()->GetVector("_AlphaCenter"), ::stage::Vec4(7, 8, 0, 0));
    EXPECT_EQ(Find("Water")->GetComponent<::stage::MeshRenderer>()->SharedMaterial(),
              room->GetWaterMaterial());
    // The room terrain is redrawn with its own material and surfaces.
    EXPECT_EQ(Find("Bed")->GetComponent<::stage::MeshRenderer>()->SharedMaterial(),
              stage.GetContent().Asset<::stage::Material>("materials/test_bed"));
    // The 0.9 is the red part of the sand colour in the room scene's splatTextures.
    EXPECT_FLOAT_EQ(Find("Bed")->GetComponent<::stage::Terrain>()->surfaces.sand.x, 0.9f);
    EXPECT_FALSE(Find("Layout Marker")->ActiveSelf());

    // A second arena while the room stands: no second load, the anchor moves, and the
    // headset's tiles are set for the arena that has them.
    auto* vr = desert->Owner().GetComponent<arenas_scene::TestVRArena>();
    // Only "Desert" carries this component, so fitting "Forest" has left it untouched.
    EXPECT_EQ(vr->initialised, 0);
    forest->Disable();
    desert->Enable(&screen);
    Tick(stage, 3);
    EXPECT_EQ(roomLoads, 1);
    EXPECT_EQ(GameRoomAnchor::Instance(stage), anchor);
    EXPECT_EQ(anchor->Owner().GetTransform().Position(), ::stage::Vec3(500, -1, 4));
    EXPECT_EQ(anchor->Owner().GetTransform().LocalScale(), ::stage::Vec3(3, 1, 3));
    // The centre [500, -1, 4] gives x = 500 and z = 4; the height is dropped.
    EXPECT_EQ(mask->GetVector("_Arena_Center"), ::stage::Vec4(500, 4, 0, 0));
    EXPECT_EQ(vr->initialised, 1);
    EXPECT_EQ(screen.progressHidden, 2);

    // An enable without a set-up screen fits the arena all the same.
    desert->Enable(nullptr);
    // The arena is already enabled and the room loaded, yet the fit runs again and initialises the
    // tiles a second time.
    Tick(stage, 2);
    EXPECT_EQ(vr->initialised, 2);
}

// A piece is judged by its distance from the arena and by its VRHideObject, if it has one. The
// room's list of background objects also holds a null entry, which the fit has to pass over
// without logging an error.
TEST_F(GameRoomTest, BackgroundBeyondTheArenasCircleOrMarkedHiddenIsHidden) {
    forest->Enable(nullptr);
    Tick(stage, 4);
    // Radius 100 from the mask; the pieces stand 40 above the arena, which does not count.
    EXPECT_TRUE(Find("Board/Near")->ActiveSelf()) << "0.9 r";
    // The limit lies inside the radius: of a radius of 100, a piece at 90 stays and one at 96
    // goes.
    EXPECT_FALSE(Find("Board/Far")->ActiveSelf()) << "0.96 r";
    EXPECT_FALSE(Find("Board/Marked")->ActiveSelf()) << "marked hidden without distance";
    EXPECT_TRUE(Find("Board/Kept")->ActiveSelf()) << "marked, but with distance";

    // Fitted to an arena far off, everything goes; within a wider circle it returns.
    desert->Enable(nullptr);
    Tick(stage, 2);
    // The distance is taken from the arena being fitted, so a piece that "Forest" kept is hidden
    // for "Desert".
    EXPECT_FALSE(Find("Board/Near")->ActiveSelf());
    // Called directly, the fit takes effect at once and needs no tick. "Desert" left the anchor at
    // x = 500 with a scale of 3, which puts "Near" at 500 + 3 * 90 = 770 and "Far" at 788, both
    // within 1000.
    stage.FindObjectOfType<GameRoomHelper>()->Initialise(*forest, 1000);
    EXPECT_TRUE(Find("Board/Near")->ActiveSelf());
    EXPECT_TRUE(Find("Board/Far")->ActiveSelf());
    // The mark without distance wins over any radius, so this piece stays hidden in the wide
    // circle too.
    EXPECT_FALSE(Find("Board/Marked")->ActiveSelf());
}

TEST_F(GameRoomTest, TheRoomCameraRidesOnTheGameCameraAndTheFrameClearsToAColour) {
    ::stage::Camera* game = stage.FindWithTag("MainCamera")->GetComponent<::stage::Camera>();
    // Differs from the 0 in the scene and is set before the room arrives, so the order checked
    // below has to hold for a game camera that is not at its usual depth.
    game->depth = 5;
    forest->Enable(nullptr);
    Tick(stage, 4);
    auto* helper = stage.FindObjectOfType<GameRoomCameraHelper>();
    ASSERT_NE(helper, nullptr);
    ::stage::Object& roomCamera = helper->Owner();
    EXPECT_EQ(roomCamera.Parent(), &game->Owner());
    // The room camera starts at [0, 50, -50] below the anchor. After the move it must keep neither
    // that offset nor a scale, or the two views would not coincide.
    EXPECT_EQ(roomCamera.GetTransform().LocalPosition(), ::stage::Vec3(0, 0, 0));
    EXPECT_EQ(roomCamera.GetTransform().LocalScale(), ::stage::Vec3(1, 1, 1));
    EXPECT_EQ(helper->GetStackedCamera(), game);
    EXPECT_LT(helper->GetBaseCamera()->depth, game->depth) << "the room draws first";
    // The game camera's sky clear has to give way to a depth clear, because clearing colour would
    // wipe out the room drawn before it. The colour clear passes to the room camera, which draws
    // first.
    EXPECT_EQ(game->GetClearMode(), ::stage::ClearMode::Depth);
    EXPECT_EQ(helper->GetBaseCamera()->GetClearMode(), ::stage::ClearMode::Color);
    // It draws only beyond the game camera's reach, at the game camera's field of view.
    game->fieldOfView = 35;
    // The field of view changes after the room was fitted, so the room camera has to follow it
    // from frame to frame and not copy it once.
    Tick(stage, 1);
    // The near plane starts where the game camera's far plane ends, so the two depth ranges do not
    // overlap.
    EXPECT_FLOAT_EQ(helper->GetBaseCamera()->nearClip, game->farClip);
    EXPECT_GT(helper->GetBaseCamera()->farClip, game->farClip);
    EXPECT_FLOAT_EQ(helper->GetBaseCamera()->fieldOfView, 35);
}

TEST(GameRoomAloneTest, WithoutAGameCameraTheRoomCameraStaysAndClears) {
    ::stage::Stage stage;
    stage.Log().ClearSinks();
    arenas_scene::AddRoomScene(stage);
    // Loaded by itself, the room has no arena and no object tagged MainCamera, and neither may
    // cause an error.
    stage.GetScenes().LoadNow(ArenaHelper::kGameRoomScene);
    Tick(stage, 2);
    auto* helper = stage.FindObjectOfType<GameRoomCameraHelper>();
    EXPECT_EQ(helper->Owner().Parent()->Name(), "Game Room");
    EXPECT_EQ(helper->GetStackedCamera(), nullptr);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << arenas_scene::ErrorsText(stage);
}

TEST_F(GameRoomTest, AMissingTerrainMaskIsASceneErrorAndTheProgressStays) {
    stage.Destroy(stage.FindObjectOfType<TerrainMaskHelper>()->Owner());
    // Lets the destruction take effect before the arena looks for the mask.
    Tick(stage, 1);
    arenas_scene::SetupScreen screen;
    forest->Enable(&screen);
    Tick(stage, 4);
    // The small test room brings no mask of its own, so nothing can stand in for the destroyed
    // one.
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    EXPECT_NE(stage.Log().Errors()[0].find("The Terrain Mask Helper was not found in the scene."),
              std::string::npos)
        << stage.Log().Errors()[0];
    // The error ends the fit before its last step, so the progress image is left showing.
    EXPECT_EQ(screen.progressHidden, 0);
    expectedErrors = 1;
}

TEST_F(GameRoomTest, CamerasBelowTheArena) {
    // Activated without Enable, so no room is loaded and only the arena's own children are
    // involved.
    forest->Owner().SetActive(true);
    auto* circle = forest->Owner().GetComponentInChildren<varnholt::core::stage::CameraCircleHelper>(true);
    ASSERT_TRUE(circle);
    EXPECT_EQ(forest->GetCameraCircleHelper().Get(), circle);
    forest->StartPreviewCameraAnimation();
    stage.Tick(1.0f / 60);
    EXPECT_TRUE(circle->IsCircling());
    forest->StopPreviewCameraAnimation();
    EXPECT_FALSE(circle->IsCircling());
    // A missing arena camera is reported as null, while the two getters below throw for what they
    // cannot find.
    EXPECT_EQ(forest->GetArenaCamera(), nullptr);
    // Caught by hand because the message is checked as well as the type. The ADD_FAILURE line is
    // reached only if nothing was thrown.
    try {
        forest->GetCameraOrbitZoomPanHelper();
        ADD_FAILURE() << "no orbit camera below the arena";
    } catch (const KestraneException& e) {
        EXPECT_STREQ(e.what(), "The Camera Orbit Zoom Pan Helper was not found in the scene.");
    }
    try {
        forest->GetCameraHelper();
        ADD_FAILURE() << "no camera helper below the arena";
    } catch (const KestraneException& e) {
        EXPECT_STREQ(e.what(), "The Camera Helper was not found in the scene.");
    }
}

/// The baked content beside the test programs, models included.
std::filesystem::path BakedContent() {
    // On Linux this link leads to the running program, so the content is found whatever the
    // working directory: a program in /build/tests reads /build/tests/content. read_symlink throws
    // if the link cannot be read.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
}

TEST(ShippedGameRoomTest, TheRoomTakesAnArenaAndTrimsItsShoreToTheArenasCircle) {
    ::stage::Stage stage{::stage::StageOptions{.contentRoot = BakedContent()}};
    stage.Log().ClearSinks();
    // Stops here when the baked content is absent, since everything below depends on it.
    ASSERT_TRUE(stage.GetContent().Exists("scenes/gaming_room_mobile.json")) << BakedContent();
    // Only the arenas are added as text; the room scene itself comes from the baked content.
    arenas_scene::AddArenaScene(stage);
    stage.GetScenes().LoadNow("arenas");
    auto* forest = stage.FindObjectOfType<ArenaHelper>(true);
    forest->Enable(nullptr);
    Tick(stage, 4);

    GameRoomAnchor* anchor = GameRoomAnchor::Instance(stage);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Owner().GetTransform().Position(), ::stage::Vec3(1, 2, 3));
    auto* room = stage.FindObjectOfType<GameRoomHelper>();
    ASSERT_NE(room, nullptr);
    ::stage::Object& roomObject = anchor->Owner();
    EXPECT_EQ(roomObject.FindChild("Board/Water")->GetComponent<::stage::MeshRenderer>()->SharedMaterial(),
              room->GetWaterMaterial());
    EXPECT_EQ(room->GetWaterMaterial()->GetVector("_AlphaCenter"), ::stage::Vec4(7, 8, 0, 0));
    EXPECT_FALSE(roomObject.FindChild("Board/Arena Footprint")->ActiveSelf());
    EXPECT_EQ(stage.FindObjectOfType<GameRoomCameraHelper>()->GetStackedCamera(),
              stage.FindWithTag("MainCamera")->GetComponent<::stage::Camera>());

    // The shore stands beyond a circle of 100; a circle of 140 (the shipped mask's)
    // takes in the rocks but not the farthest tree.
    ::stage::Object* rock = nullptr;
    ::stage::Object* farTree = nullptr;
    for (::stage::MeshRenderer* piece : roomObject.GetComponentsInChildren<::stage::MeshRenderer>(true)) {
        const std::string path = piece->Owner().Path();
        // The renderers lie below the named objects, so the path is searched and not the object's
        // name. The closing slash keeps "Rock 1" from matching a name such as "Rock 10". If
        // several renderers match, the last one is kept.
        if (path.find("Shore/Rock 1/") != std::string::npos)
            rock = &piece->Owner();
        if (path.find("Shore/Tree 3/") != std::string::npos)
            farTree = &piece->Owner();
    }
    ASSERT_NE(rock, nullptr);
    ASSERT_NE(farTree, nullptr);
    // Hidden by the test mask's radius of 100, which came with the arena scene.
    EXPECT_FALSE(rock->ActiveSelf());
    // Undoes the fit to "Forest", which moved the room to (1, 2, 3) and doubled it. Otherwise a
    // piece 120 out along x would stand at 1 + 2 * 120 = 241, and the shipped radius would be
    // measured against a stretched shore.
    anchor->Owner().GetTransform().SetPosition({0, 0, 0});
    anchor->Owner().GetTransform().SetLocalScale({1, 1, 1});
    room->Initialise(
        *forest,
        stage.GetContent().Asset<::stage::Material>("materials/arena_mask")->GetFloat("_Arena_Radius"));
    EXPECT_TRUE(rock->ActiveSelf());
    EXPECT_FALSE(farTree->ActiveSelf());
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << arenas_scene::ErrorsText(stage);
}

TEST(ShippedGameRoomTest, AnArenaWithoutAMaskTakesTheRoomsOwn) {
    ::stage::Stage stage{::stage::StageOptions{.contentRoot = BakedContent()}};
    stage.Log().ClearSinks();
    arenas_scene::AddArenaScene(stage);
    stage.GetScenes().LoadNow("arenas");
    // Removes the arena scene's mask, and the tick completes that before Enable runs, so only the
    // mask in the baked room is left to be found.
    stage.Destroy(*stage.Find("Mask"));
    Tick(stage, 1);
    stage.FindObjectOfType<ArenaHelper>(true)->Enable(nullptr);
    Tick(stage, 4);
    // The fit writes into the shared material asset, so fetching it by name shows the new centre.
    // The values are the x and z of the room centre of "Forest", [1, 2, 3].
    EXPECT_EQ(stage.GetContent().Asset<::stage::Material>("materials/arena_mask")->GetVector("_Arena_Center"),
              ::stage::Vec4(1, 3, 0, 0));
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << arenas_scene::ErrorsText(stage);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
