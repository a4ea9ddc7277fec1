/*
 * Shows the surroundings of the camera's target as a small map with icons, and moves the camera
 * when the map is pressed. MiniMapViewHelper holds the shared state: a world origin, the panel's
 * angle and the geometry for the sums. LateUpdate refreshes origin and angle once
 * WaitForGameCamera has found a camera, and base and unit icons read them in Update. A press goes
 * the other way, from screen point to world point, which is capped, given a height and passed to
 * the camera controller. MiniMapUnitIconHelper manages one unit's icon under the map's panel.
 */
#include "helpers/views/mini_map_view_helper.h"

#include <algorithm>
#include <cmath>

#include "core/bases/i_team_base_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/arenas/arena_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/camera/camera_helper.h"
#include "helpers/camera/camera_orbit_zoom_pan_helper.h"
#include "helpers/camera/camera_target_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/game_controller/game_controller_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/map/map_utils.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/spawn_effect_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/views/game_peers.h"
#include "stage/input/input.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

using ::varnholt::core::stage::CameraHelper;
using ::varnholt::core::stage::CameraOrbitZoomPanHelper;

namespace {

// Rays that look for the ground under the camera's target.
constexpr float kGroundRayOffset = 150;
constexpr float kGroundRayLength = 300;

// Measures along all three axes, so a difference in height counts towards the map radius too.
float Distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return glm::length(::stage::ToVec3(a) - ::stage::ToVec3(b));
}

// An icon without a RectTransform stays where it is.
void PlaceIcon(::stage::Object& icon, std::array<float, 2> point) {
    if (auto* rect = icon.GetComponent<::stage::ui::RectTransform>())
        rect->position = {point[0], point[1]};
}

}  // namespace

void MiniMapViewHelper::Describe(::stage::Schema<MiniMapViewHelper>& schema) {
    schema.Field("mapViewImage", &MiniMapViewHelper::mapViewImage_)
        .Field("mapViewButton", &MiniMapViewHelper::mapViewButton_)
        .Field("zoomInButton", &MiniMapViewHelper::zoomInButton_)
        .Field("zoomOutButton", &MiniMapViewHelper::zoomOutButton_)
        .Field("entityPanelRoot", &MiniMapViewHelper::entityPanelRoot_)
        .Field("arenaDimensions", &MiniMapViewHelper::arenaDimensions_)
        .Field("mapScale", &MiniMapViewHelper::mapScale_)
        .Field("zoomScaleStep", &MiniMapViewHelper::zoomScaleStep_)
        .Field("teamColors", &MiniMapViewHelper::teamColors_)
        .Field("neutralColor", &MiniMapViewHelper::neutralColor_)
        .Field("northEulerAngles", &MiniMapViewHelper::northEulerAngles_)
        .Field("mapRadius", &MiniMapViewHelper::mapRadius_)
        .Field("lerpToSpeed", &MiniMapViewHelper::lerpToSpeed_)
        .Field("baseIconTemplate", &MiniMapViewHelper::baseIconTemplate_);
}

// Gathers the peers and copies the scene fields into geometry_. The image's size is read once
// here, so a later change of its rectangle does not reach the sums.
void MiniMapViewHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    GameManagerHelper* manager = GameManagerHelper::Instance(stage);
    gameControllerHelper_ = FindGameController(stage);
    turnControllerHelper_ = FindTurnController(stage);
    // The search of the stage is only for a stage without a game manager; a manager with no active
    // arena leaves arenaHelper_ empty, and the code that uses it copes with that.
    arenaHelper_ = manager ? manager->GetActiveArena() : stage.FindObjectOfType<ArenaHelper>();
    gameConfigHelper_ = GameConfigHelper::Instance(stage);
    // The scene's scale is clamped before anything is computed with it.
    geometry_.mapScale = MiniMapGeometry::ClampScale(mapScale_);
    geometry_.arenaWidth = arenaDimensions_.x;
    geometry_.arenaDepth = arenaDimensions_.y;
    if (auto* rect = mapViewImage_ ? mapViewImage_->GetComponent<::stage::ui::RectTransform>() : nullptr) {
        geometry_.mapWidth = rect->size.x;
        geometry_.mapHeight = rect->size.y;
    }
    if (gameControllerHelper_)
        gameControllerHelper_->OnGameStarted().Add(*this,
                                                   [this](const GameEventArgs& a) { HandleGameStarted(a); });
    if (zoomInButton_)
        zoomInButton_->Clicked.Add(*this, [this](::stage::ui::Button&) { HandleZoomInButtonClick(); });
    if (zoomOutButton_)
        zoomOutButton_->Clicked.Add(*this, [this](::stage::ui::Button&) { HandleZoomOutButtonClick(); });
    if (mapViewButton_)
        mapViewButton_->Clicked.Add(*this, [this](::stage::ui::Button&) { HandleMapViewButtonClick(); });
}

void MiniMapViewHelper::Start() {
    StartRoutine(WaitForGameCamera());
}

::stage::Routine MiniMapViewHelper::WaitForGameCamera() {
    // The camera may appear later than this component. Until it does, cameraHelper_ is empty,
    // LateUpdate leaves the map alone and a press moves nothing.
    co_await ::stage::Until{[this] { return static_cast<bool>(FindGameCamera(GetStage())); }};
    // The cast gives null for a camera of another type; the wait is over then, and the map goes on
    // without a camera to follow.
    auto* camera = dynamic_cast<CameraHelper*>(FindGameCamera(GetStage()).Get());
    cameraHelper_ = camera;
    cameraController_ = camera ? camera->GetComponent<CameraOrbitZoomPanHelper>() : nullptr;
    if (cameraController_)
        cameraController_->OnLerpToComplete.Add(*this, [this] { HandleLerpToComplete(); });
}

void MiniMapViewHelper::OnDestroy() {
    // The icons hang under the entity panel and not under this component, so they are destroyed by
    // hand. One that has already gone is skipped.
    for (BaseIcon& icon : baseIcons_)
        if (icon.icon)
            GetStage().Destroy(*icon.icon);
    baseIcons_.clear();
}

// ---------------------------------------------------------------- the map's sums

std::array<float, 2> MiniMapViewHelper::GetMapPosition(const std::array<float, 3>& offset) const {
    return geometry_.GetMapPosition(offset);
}

// GetMapPosition works on offsets, so the map's origin is taken off first.
std::array<float, 2> MiniMapViewHelper::WorldToMapPosition(const std::array<float, 3>& world) const {
    return GetMapPosition(
        {world[0] - mapWorldOrigin_[0], world[1] - mapWorldOrigin_[1], world[2] - mapWorldOrigin_[2]});
}

// Needs the panel's angle as well as the origin, because the pressed point lies on a map that
// turns with the camera.
std::array<float, 3> MiniMapViewHelper::MapToWorldPosition(const std::array<float, 2>& mapPoint) const {
    return geometry_.MapToWorldPosition(mapPoint, panelAngle_, mapWorldOrigin_);
}

// Maps first and turns second, with the angle from the last UpdateMap. Base icons and unit icons
// both get their place here, so they stay in step.
std::array<float, 2> MiniMapViewHelper::IconPosition(const std::array<float, 3>& world) const {
    return MiniMapGeometry::Turn(WorldToMapPosition(world), panelAngle_);
}

// The comparison is strict: something exactly mapRadius_ away is not shown.
bool MiniMapViewHelper::InRadius(const std::array<float, 3>& world) const {
    return Distance(world, mapWorldOrigin_) < mapRadius_;
}

// An empty list stands in for a missing turn controller, so callers can loop without a check.
std::vector<base::Ref<ITeamHelper>> MiniMapViewHelper::GetTeamsAll() const {
    return turnControllerHelper_ ? turnControllerHelper_->GetTeams() : std::vector<base::Ref<ITeamHelper>>{};
}

std::vector<base::Ref<IUnitHelper>> MiniMapViewHelper::GetTeamUnits(
    const base::Ref<ITeamHelper>& team) const {
    return team ? team->GetTeamUnits() : std::vector<base::Ref<IUnitHelper>>{};
}

// Limits x and z to a rectangle around the centre and leaves the height as it is. With a centre x
// of 10 and an xScale of 40 the range is -10 to 30, so 35 becomes 30. The scales must not be
// negative, since std::clamp needs its lower bound to be no greater than its upper one.
std::array<float, 3> MiniMapViewHelper::GetCappedPosition(const std::array<float, 3>& position,
                                                          const std::array<float, 3>& center, float xScale,
                                                          float zScale) {
    return {std::clamp(position[0], center[0] - xScale / 2, center[0] + xScale / 2), position[1],
            std::clamp(position[2], center[2] - zScale / 2, center[2] + zScale / 2)};
}

::stage::Vec4 MiniMapViewHelper::TeamColour(int teamId) const {
    // A negative id means no team, as for a base that nobody owns.
    if (teamId < 0)
        return neutralColor_;
    const int set = gameConfigHelper_ ? gameConfigHelper_->GetMaterialSetId() : 0;
    // teamColors_ is laid out in blocks of four, one block for each colour set: team 2 of set 1 is
    // at index 2 + 4 x 1 = 6. A new set has to add four entries to keep the later ones in place.
    const std::size_t index = static_cast<std::size_t>(teamId + 4 * set);
    if (index >= teamColors_.size()) {
        Log().Errorf("The minimap has no colour {} for team {} of colour set {}.", index, teamId, set);
        return neutralColor_;
    }
    return teamColors_[index];
}

// ---------------------------------------------------------------- each frame

void MiniMapViewHelper::Update() {
    UpdateBaseIcons();
}

void MiniMapViewHelper::LateUpdate() {
    // After the routines, so that the origin that follows the camera's target is the one
    // every icon reads in the next frame, also while an origin glide runs.
    if (cameraHelper_)
        UpdateMap();
}

// Expects cameraHelper_ to be set, which LateUpdate checks.
void MiniMapViewHelper::UpdateMap() {
    const float yaw = cameraHelper_->GetTransform().EulerAngles().y;
    // The panel turns by the camera's yaw less the north angle: a yaw of 90 with a north of 30
    // gives 60. This is done even when the camera has no target; only the origin then stays as it
    // was.
    panelAngle_ = yaw - northEulerAngles_.z;
    if (entityPanelRoot_)
        entityPanelRoot_->GetTransform().SetLocalEulerAngles(
            {-northEulerAngles_.x, -northEulerAngles_.y, panelAngle_});
    if (!cameraController_ || !cameraController_->GetCameraTarget())
        return;
    mapWorldOrigin_ = geometry_.OriginFor(
        ::stage::ToArray(cameraController_->GetCameraTarget()->GetTransform().Position()));
}

// Appends one icon for each existing base without clearing the list, so the caller must make sure
// that the list is empty.
void MiniMapViewHelper::CreateBaseIcons() {
    if (baseIconTemplate_.empty() || !entityPanelRoot_ || !turnControllerHelper_)
        return;
    for (const base::Ref<ITeamBaseHelper>& base : turnControllerHelper_->GetBasesAll()) {
        if (!base)
            continue;
        ::stage::Object& icon = GetStage().Instantiate(baseIconTemplate_, &entityPanelRoot_->Owner());
        baseIcons_.push_back({base, &icon});
    }
    // Bases lie under the units' icons.
    for (std::size_t i = 0; i < baseIcons_.size(); ++i)
        baseIcons_[i].icon->SetSiblingIndex(i);
}

void MiniMapViewHelper::UpdateBaseIcons() {
    for (BaseIcon& entry : baseIcons_) {
        if (!entry.icon)
            continue;
        // The base has gone; its entry stays in the list with a hidden icon until OnDestroy.
        if (!entry.base) {
            entry.icon->SetActive(false);
            continue;
        }
        const std::array<float, 3> position = entry.base->GetPosition();
        const bool shown = InRadius(position);
        // Switches the icon only when its state changes, not on each frame.
        if (entry.icon->ActiveSelf() != shown)
            entry.icon->SetActive(shown);
        if (!shown)
            continue;
        PlaceIcon(*entry.icon, IconPosition(position));
        // The owner is read again each frame, so a base that changes hands changes colour.
        if (auto* image = entry.icon->GetComponent<::stage::ui::Image>())
            image->colour = TeamColour(entry.base->GetOwner());
    }
}

// Puts the origin on the camera's target before UpdateMapOrigin, because the glide takes its
// starting point from mapWorldOrigin_. Without a camera this step is skipped, and UpdateMap sets
// the origin later.
void MiniMapViewHelper::HandleGameStarted(const GameEventArgs&) {
    if (cameraController_ && cameraController_->GetCameraTarget()) {
        const ::stage::Vec3 target = cameraController_->GetCameraTarget()->GetTransform().Position();
        mapWorldOrigin_ = geometry_.OriginFor(::stage::ToArray(target));
        UpdateMapOrigin(target.x, target.y, target.z);
    }
    // A further game start keeps the icons that are there instead of doubling them.
    if (baseIcons_.empty())
        CreateBaseIcons();
}

// ---------------------------------------------------------------- buttons

void MiniMapViewHelper::HandleZoomInButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    // Steps from the scale in use and not from the scene's mapScale_, so repeated presses add up.
    SetMapScale(geometry_.mapScale + zoomScaleStep_);
}

void MiniMapViewHelper::HandleZoomOutButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    SetMapScale(geometry_.mapScale - zoomScaleStep_);
}

void MiniMapViewHelper::HandleMapViewButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    // While the camera is gliding, a press makes its sound and does nothing else.
    if (lerping_)
        return;
    LerpCameraToMapPosition(GetStage().Get<::stage::Input>().GetPointer().Position());
}

void MiniMapViewHelper::LerpCameraToMapPosition(std::array<float, 2> screenPoint) {
    if (!cameraController_ || !cameraController_->GetCameraTarget() || !mapViewImage_)
        return;
    const ::stage::ui::Canvas* canvas = mapViewImage_->RootCanvas();
    const float scale = canvas ? GetStage().Get<::stage::ui::Ui>().ScaleOf(*canvas) : 1.0f;
    const ::stage::Vec2 centre = mapViewImage_->CanvasRect().Centre();
    // The pointer is in screen pixels and the rectangle in canvas units, so the scale is divided
    // out before the centre is taken off. At a scale of 2, a pointer x of 500 and a centre x of
    // 200 give 250 - 200 = 50.
    const std::array<float, 2> mapPoint{screenPoint[0] / scale - centre.x, screenPoint[1] / scale - centre.y};
    std::array<float, 3> world = MapToWorldPosition(mapPoint);

    // Kept inside the arena's playable square.
    ::stage::Object* boundary = nullptr;
    // The active arena's own boundary comes first, and the rest of the stage is searched only if
    // it has none. With no boundary at all the point is used uncapped.
    if (arenaHelper_)
        if (auto* found = arenaHelper_->GetComponentInChildren<ArenaBoundary>(true))
            boundary = &found->Owner();
    if (!boundary)
        if (auto* found = GetStage().FindObjectOfType<ArenaBoundary>(true))
            boundary = &found->Owner();
    if (boundary) {
        const ::stage::Vec3 centreOfArena = boundary->GetTransform().Position();
        // The boundary's world scale serves as the full side lengths; GetCappedPosition halves
        // them.
        const ::stage::Vec3 size = boundary->GetTransform().LossyScale();
        world = GetCappedPosition(world, ::stage::ToArray(centreOfArena), size.x, size.z);
    }

    // The target keeps its height above the ground.
    ::stage::Stage& stage = GetStage();
    const ::stage::Vec3 target = cameraController_->GetCameraTarget()->GetTransform().Position();
    const float groundAtTarget =
        MapUtils::GetPointOnMapAndObstacle(stage, target, kGroundRayOffset, kGroundRayLength).y;
    const float groundThere = MapUtils::GetPointOnMapAndObstacle(stage, {world[0], target.y, world[2]},
                                                                 kGroundRayOffset, kGroundRayLength)
                                  .y;
    // If the target is at 12 over ground at 10, it floats 2 above it; where the ground is at 15 it
    // goes to 17.
    const float y = target.y - groundAtTarget + groundThere;

    lerping_ = true;
    cameraController_->LerpToPosition(world[0], y, world[2], lerpToSpeed_);
    // Camera and map origin set off together and share lerpToSpeed_.
    UpdateMapOrigin(world[0], y, world[2]);
}

// Works relative to the arena, or to the world's zero point without one. The map point is scaled
// back to world units: a map x of 50 on a map 400 wide, for an arena 200 wide at x 10, gives 50 x
// 200 / 400 + 10 = 35. The height is the arena's own.
void MiniMapViewHelper::UpdateMapOrigin(float x, float y, float z) {
    const ::stage::Vec3 arena = arenaHelper_ ? arenaHelper_->GetTransform().Position() : ::stage::Vec3{};
    const std::array<float, 2> mp = GetMapPosition({x - arena.x, y - arena.y, z - arena.z});
    const std::array<float, 3> destination{mp[0] * geometry_.arenaWidth / geometry_.mapWidth + arena.x,
                                           arena.y,
                                           mp[1] * geometry_.arenaDepth / geometry_.mapHeight + arena.z};
    // A later call takes over from a glide still running.
    StopRoutine(originLerp_);
    originLerp_ = StartRoutine(LerpMapOrigin(destination));
}

::stage::Routine MiniMapViewHelper::LerpMapOrigin(std::array<float, 3> destination) {
    // The start is fixed here, so each step is measured from the same point and the glide is
    // linear. At a lerpToSpeed_ of 2 it takes half a second; the speed must be above zero for the
    // loop to end.
    const std::array<float, 3> from = mapWorldOrigin_;
    float t = 0;
    while (t < 1) {
        t += GetStage().GetClock().DeltaTime() * lerpToSpeed_;
        // The last frame usually carries t past 1; the clamp makes the glide land on the
        // destination and not beyond it.
        const float k = std::clamp(t, 0.0f, 1.0f);
        for (int i = 0; i < 3; ++i)
            mapWorldOrigin_[i] = from[i] + (destination[i] - from[i]) * k;
        co_await ::stage::NextFrame{};
    }
    co_await ::stage::NextFrame{};
}

// ---------------------------------------------------------------- a unit's icon

void MiniMapUnitIconHelper::Describe(::stage::Schema<MiniMapUnitIconHelper>& schema) {
    schema.Field("iconTemplate", &MiniMapUnitIconHelper::iconTemplate_);
}

void MiniMapUnitIconHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    unit_ = GetComponent<UnitHelper>();
    gameControllerHelper_ = FindGameController(stage);
    // An object may carry several spawn effects, each of which calls back; CreateMiniMapIcon
    // ignores the calls after the icon exists.
    for (SpawnEffectHelper* effect : Owner().GetComponents<SpawnEffectHelper>())
        effect->OnSpawnEffectComplete().Add(*this,
                                            [this](const SpawnEventArgs&) { HandleSpawnEffectComplete(); });
}

// Subscribes here and unsubscribes in OnDisable, so a unit that is switched off and on again is
// not registered twice. The icon may not exist yet at the first call.
void MiniMapUnitIconHelper::OnEnable() {
    if (gameControllerHelper_)
        gameControllerHelper_->OnGameStarted().Add(this, &MiniMapUnitIconHelper::HandleGameStarted);
    if (unitImage_)
        unitImage_->SetActive(true);
}

void MiniMapUnitIconHelper::OnDisable() {
    if (gameControllerHelper_)
        gameControllerHelper_->OnGameStarted().Remove(this, &MiniMapUnitIconHelper::HandleGameStarted);
    if (unitImage_)
        unitImage_->SetActive(false);
}

// The icon is a child of the map's panel and would outlive the unit if it were not destroyed here.
void MiniMapUnitIconHelper::OnDestroy() {
    if (unitImage_)
        GetStage().Destroy(*unitImage_);
}

void MiniMapUnitIconHelper::HandleSpawnEffectComplete() {
    CreateMiniMapIcon();
}

// Can be called repeatedly: it does nothing once there is an icon, and a call that finds no map or
// panel leaves the way open for a later one.
void MiniMapUnitIconHelper::CreateMiniMapIcon() {
    if (unitImage_ || !unit_ || iconTemplate_.empty())
        return;
    if (!mapViewHelper_)
        mapViewHelper_ = GetStage().FindObjectOfType<MiniMapViewHelper>();
    if (!mapViewHelper_ || !mapViewHelper_->EntityPanel())
        return;
    ::stage::Object& icon = GetStage().Instantiate(iconTemplate_, &mapViewHelper_->EntityPanel()->Owner());
    icon.SetName(Owner().Name());
    // The colour is set once, at creation, unlike that of a base icon.
    if (auto* image = icon.GetComponent<::stage::ui::Image>())
        image->colour = mapViewHelper_->TeamColour(unit_->GetTeamId());
    unitImage_ = &icon;
    // Places or hides the icon at once, so that it does not wait at the template's position for
    // the next frame.
    Update();
}

void MiniMapUnitIconHelper::Update() {
    if (!unitImage_ || !mapViewHelper_ || !unit_)
        return;
    const std::array<float, 3> position = unit_->GetPosition();
    const bool shown = mapViewHelper_->InRadius(position);
    if (unitImage_->ActiveSelf() != shown)
        unitImage_->SetActive(shown);
    // A hidden icon keeps its old place and is moved again when it comes back into range.
    if (shown)
        PlaceIcon(*unitImage_, mapViewHelper_->IconPosition(position));
}

namespace {
const bool registeredMap = ::stage::RegisterComponent<MiniMapViewHelper>("MiniMapViewHelper");
const bool registeredIcon = ::stage::RegisterComponent<MiniMapUnitIconHelper>("MiniMapUnitIconHelper");
}  // namespace

}  // namespace varnholt::kestrane::core::stage_helpers
