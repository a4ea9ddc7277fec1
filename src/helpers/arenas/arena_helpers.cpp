/*
 * Switches an arena on, fits the shared game room around it and finds the arena in play. Enabling
 * activates the arena and its scene, then starts a routine that brings in the room when no anchor
 * exists, hands the arena to the terrain mask, passes the mask's radius to the room and lets the
 * anchor take the arena's scale and centre. That routine waits at least for the end of a frame, so
 * callers cannot count on a fitted room when Enable returns. The collection answers its questions
 * by searching the stage unless it holds a list of its own.
 */
#include "camera/i_camera_circle_helper.h"
#include "camera/i_camera_helper.h"
#include "camera/i_camera_orbit_zoom_pan_helper.h"
#include "core/arenas/i_vr_arena_helper.h"
#include "core/menus/i_arena_setup_gui_helper.h"
#include "helpers/arenas/arena_collection_helper.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/arenas/arena_loader_helper.h"
#include "helpers/arenas/game_room_anchor.h"
#include "helpers/arenas/game_room_helper.h"
#include "helpers/environment/terrain_mask_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/render/camera.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Registration happens as a side effect of initialising this constant. The calls run in order, and
// a false result would leave the types after it unregistered.
const bool registered = ::stage::RegisterComponent<ArenaBoundary>("ArenaBoundary") &&
                        ::stage::RegisterComponent<ArenaHelper>("ArenaHelper") &&
                        ::stage::RegisterComponent<ArenaCollectionHelper>("ArenaCollectionHelper") &&
                        ::stage::RegisterComponent<GameCollectionHelper>("GameCollectionHelper") &&
                        ::stage::RegisterComponent<TutorialCollectionHelper>("TutorialCollectionHelper") &&
                        ::stage::RegisterComponent<GameRoomArenaBorder>("GameRoomArenaBorder") &&
                        ::stage::RegisterComponent<GameRoomAnchor>("GameRoomAnchor");
}

// ---------------------------------------------------------------- arena

void ArenaBoundary::Describe(::stage::Schema<ArenaBoundary>& schema) {
    schema.Field("arenaSize", &ArenaBoundary::arenaSize_);
}

// The strings are the keys the fields are described under, so a member can be renamed here without
// touching its key.
void ArenaHelper::Describe(::stage::Schema<ArenaHelper>& schema) {
    schema.Field("arenaLodBias", &ArenaHelper::arenaLodBias_)
        .Field("arenaIndex", &ArenaHelper::arenaIndex_)
        .Field("arenaName", &ArenaHelper::arenaName_)
        .Field("arenaTexture", &ArenaHelper::arenaTexture_)
        .Field("decorationSize", &ArenaHelper::decorationSize_)
        .Field("decorationStep", &ArenaHelper::decorationStep_)
        .Field("decorationTemplate", &ArenaHelper::decorationTemplate_)
        .Field("defaultArenaLoadBias", &ArenaHelper::defaultArenaLoadBias_)
        .Field("gameRoomScale", &ArenaHelper::gameRoomScale_)
        .Field("gameRoomCenter", &ArenaHelper::gameRoomCenter_)
        .Field("waterCenter", &ArenaHelper::waterCenter_)
        .Field("terrainMaskHelper", &ArenaHelper::terrainMaskHelper_);
}

void ArenaHelper::Awake() {
    // Searched under this object rather than in the whole scene, so each arena needs a circle
    // helper of its own. It is kept for the preview calls below.
    cameraCircleHelper_ = Owner().GetComponentInChildren<::varnholt::core::ICameraCircleHelper>(true);
    if (!cameraCircleHelper_)
        throw KestraneException("The Camera Circle Helper was not found in the scene.");
}

// The size is the mean of the boundary's local x and z scale: a scale of 40 by 60 gives 50. Height
// plays no part, nor does the boundary's own arenaSize field. Without a boundary the result is 0,
// which callers must expect before dividing by it.
float ArenaHelper::GetArenaSize() {
    const ArenaBoundary* boundary = Owner().GetComponentInChildren<ArenaBoundary>(true);
    if (!boundary)
        return 0;
    const ::stage::Vec3 scale = boundary->Owner().GetTransform().LocalScale();
    return (scale.x + scale.z) * 0.5f;
}

void ArenaHelper::Enable(base::Ref<IArenaSetupGUIHelper> arenaSetupGUI) {
    Owner().SetActive(true);
    // The "Root" child can be inactive on its own, in which case activating the parent would not
    // show it. An arena without such a child is accepted.
    if (::stage::Object* root = Owner().FindChild("Root"))
        root->SetActive(true);
    MakeArenaSceneActive();
    StartRoutine(FitIntoGameRoom(std::move(arenaSetupGUI)));
}

// Ties the arena to its scene through the loader's list, so arenaIndex must equal the position of
// the arena's scene name there. With three names, index 2 finds the last one, while index 3 yields
// an empty name, an error in the log and an unchanged active scene. With no loader on the stage it
// returns silently.
void ArenaHelper::MakeArenaSceneActive() {
    const ArenaLoaderHelper* loader = GetStage().FindObjectOfType<ArenaLoaderHelper>(true);
    if (!loader)
        return;
    const std::string name = loader->GetArenaSceneName(arenaIndex_);
    ::stage::Scene* scene = name.empty() ? nullptr : GetStage().GetScenes().Find(name);
    if (!scene) {
        Log().Errorf("{}: arena {} has no loaded arena scene (\"{}\"); the active scene stays",
                     Owner().Path(), arenaIndex_, name);
        return;
    }
    GetStage().GetScenes().SetActive(*scene);
}

::stage::Routine ArenaHelper::FitIntoGameRoom(base::Ref<IArenaSetupGUIHelper> arenaSetupGUI) {
    ::stage::Stage& stage = GetStage();
    // An existing anchor means the room is already loaded, so a second arena reuses it. The load
    // is additive because a single load would replace the arena's own scene.
    if (!GameRoomAnchor::Instance(stage)) {
        auto load = stage.GetScenes().Load(kGameRoomScene, ::stage::LoadMode::Additive);
        // The wait takes a copy of the pointer converted to the base type; the routine keeps its
        // own, so the error can still be read afterwards.
        co_await std::shared_ptr<::stage::Operation>(load);
        if (!load->Error().empty())
            throw KestraneException("The game room could not be loaded: " + load->Error());
    }
    // Reached on both paths, so the lookups and the fitting happen at the end of a frame whether
    // or not the room had to be loaded.
    co_await ::stage::EndOfFrame{};

    TerrainMaskHelper* mask = stage.FindObjectOfType<TerrainMaskHelper>(true);
    if (!mask)
        throw KestraneException("The Terrain Mask Helper was not found in the scene.");
    // The mask gets the arena before its radius is asked for below. A missing mask is fatal
    // because the room cannot be trimmed without that radius, whereas a missing room helper or
    // anchor is logged and the rest goes on.
    mask->HandleArenaEnable(*this);
    if (auto* vr = Owner().GetComponent<IVRArenaHelper>())
        vr->Initialise();
    if (GameRoomHelper* room = stage.FindObjectOfType<GameRoomHelper>(true))
        room->Initialise(*this, mask->GetArenaRadius());
    else
        Log().Errorf("{}: the game room has no GameRoomHelper; its water and background stay as they are",
                     Owner().Path());
    if (GameRoomAnchor* anchor = GameRoomAnchor::Instance(stage))
        anchor->SetPosition(*this);
    else
        Log().Errorf("{}: the game room has no anchor; the arena is not fitted into it", Owner().Path());
    // Comes last, so the progress image stays until the room has been placed. A caller without a
    // set-up screen may pass null.
    if (arenaSetupGUI)
        arenaSetupGUI->DisableLoadProgressImage();
}

void ArenaHelper::Disable() {
    Owner().SetActive(false);
}

void ArenaHelper::StartPreviewCameraAnimation() {
    // The helper is unset until Awake has run, and a call before that does nothing.
    if (cameraCircleHelper_)
        cameraCircleHelper_->StartCameraCircleAnimation(-1, -1);
}

void ArenaHelper::StopPreviewCameraAnimation() {
    if (cameraCircleHelper_)
        cameraCircleHelper_->StopCameraCircleAnimation();
}

base::Ref<::varnholt::core::ICameraOrbitZoomPanHelper> ArenaHelper::GetCameraOrbitZoomPanHelper() {
    // Looked up on each call and not kept. A missing helper throws, so a returned reference is not
    // null.
    auto* orbit = Owner().GetComponentInChildren<::varnholt::core::ICameraOrbitZoomPanHelper>(true);
    if (!orbit)
        throw KestraneException("The Camera Orbit Zoom Pan Helper was not found in the scene.");
    return orbit;
}

base::Ref<::varnholt::core::ICameraHelper> ArenaHelper::GetCameraHelper() {
    auto* camera = Owner().GetComponentInChildren<::varnholt::core::ICameraHelper>(true);
    if (!camera)
        throw KestraneException("The Camera Helper was not found in the scene.");
    return camera;
}

::stage::Camera* ArenaHelper::GetArenaCamera() {
    // Unlike the two getters above, this gives null when the arena has no camera, and the caller
    // must check.
    return Owner().GetComponentInChildren<::stage::Camera>(true);
}

void ArenaHelper::Destroy() {
    GetStage().Destroy(Owner());
}

// ---------------------------------------------------------------- arena collection

std::vector<base::Ref<ArenaHelper>> ArenaCollectionHelper::GetArenasAll() {
    // A filled list wins over a search. The search result below is not stored in it, so while the
    // list is empty each call walks the stage again.
    if (!allArenas_.empty())
        return allArenas_;
    std::vector<base::Ref<ArenaHelper>> all;
    for (ArenaHelper* arena : GetStage().FindObjectsOfType<ArenaHelper>(true))
        all.emplace_back(arena);
    return all;
}

base::Ref<ArenaHelper> ArenaCollectionHelper::GetActiveArena() {
    // The first active entry in list order wins, should several be active. Null entries are
    // skipped, and an arena under an inactive parent does not count as active.
    for (const base::Ref<ArenaHelper>& arena : GetArenasAll())
        if (arena && arena->Owner().ActiveInHierarchy())
            return arena;
    return nullptr;
}

std::string ArenaCollectionHelper::GetActiveArenaName() {
    base::Ref<ArenaHelper> arena = GetActiveArena();
    return arena ? arena->GetName() : std::string();
}

// ---------------------------------------------------------------- game room

void GameRoomArenaBorder::Show() {
    Owner().SetActive(true);
}

void GameRoomArenaBorder::Hide() {
    Owner().SetActive(false);
}

GameRoomAnchor* GameRoomAnchor::Instance(::stage::Stage& stage) {
    return stage.Instance<GameRoomAnchor>();
}

void GameRoomAnchor::Awake() {
    ::stage::Stage& stage = GetStage();
    // The first anchor to wake becomes the stage's instance. A later one removes its whole object
    // and returns before it can take over the registration.
    if (GameRoomAnchor* kept = Instance(stage); kept && kept != this) {
        stage.Destroy(Owner());
        return;
    }
    stage.SetInstance(this);
}

// Moves the room to the arena and leaves the arena where it is. The border shown at the end
// belongs to the arena's own object tree, and an arena without one is still fitted.
void GameRoomAnchor::SetPosition(ArenaHelper& arena) {
    ::stage::Transform& transform = Owner().GetTransform();
    const auto& scale = arena.GameRoomScale();
    const auto& center = arena.GameRoomCenter();
    transform.SetLocalScale({scale[0], scale[1], scale[2]});
    transform.SetPosition({center[0], center[1], center[2]});
    if (GameRoomArenaBorder* border = arena.Owner().GetComponentInChildren<GameRoomArenaBorder>(true))
        border->Show();
}

}  // namespace varnholt::kestrane::core::stage_helpers
