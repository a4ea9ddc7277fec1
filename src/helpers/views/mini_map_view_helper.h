#pragma once
/// The minimap of the in-game HUD: a small map of the arena round the camera's target,
/// turned with the camera so that the view direction stays up, with an icon per unit
/// and per base in its team's colour. Two buttons zoom it (`mapScale` 1 to 15); a tap
/// on it glides the camera's target to that place of the arena, kept inside the
/// arena's boundary and at the target's height above the ground.
///
/// `arenaDimensions` are world units along x and z; the map is centred on the
/// camera's target only where they are twice the map image's size in canvas units.
/// Units farther than `mapRadius` world units from the map's origin show no icon, so
/// the radius should be large: the map image clips what lies beyond it.
///
/// Each unit carries a `MiniMapUnitIconHelper`, which makes and moves its own icon.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_controller/game_event_args.h"
#include "core/views/mini_map_geometry.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}
namespace stage::ui {
class Button;
class Image;
class RectTransform;
}  // namespace stage::ui
namespace varnholt::core::stage {
class CameraHelper;
class CameraOrbitZoomPanHelper;
}  // namespace varnholt::core::stage

namespace varnholt::kestrane::core {
class ITeamBaseHelper;
class ITeamHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class ArenaHelper;
class GameConfigHelper;
class GameControllerHelper;
class TurnControllerHelper;

class MiniMapViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MiniMapViewHelper>& schema);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// A world offset from the map's origin as a map point (canvas units from the
    /// map's centre, before the icons' turn).
    std::array<float, 2> GetMapPosition(const std::array<float, 3>& offset) const;
    std::array<float, 2> WorldToMapPosition(const std::array<float, 3>& world) const;
    /// A point on the map (canvas units from its centre, as the player sees it) as a
    /// world point at the origin's height.
    std::array<float, 3> MapToWorldPosition(const std::array<float, 2>& mapPoint) const;
    /// Where a world point's icon goes on the turned panel.
    std::array<float, 2> IconPosition(const std::array<float, 3>& world) const;
    bool InRadius(const std::array<float, 3>& world) const;

    float GetMapWidth() const { return geometry_.mapWidth; }
    float GetMapHeight() const { return geometry_.mapHeight; }
    std::array<float, 3> GetMapWorldOrigin() const { return mapWorldOrigin_; }
    float GetMapScale() const { return geometry_.mapScale; }
    void SetMapScale(float scale) { geometry_.mapScale = MiniMapGeometry::ClampScale(scale); }
    /// The icons' turn, degrees anticlockwise: the camera's yaw less the north angle.
    float GetPanelAngle() const { return panelAngle_; }
    bool IsLerping() const { return lerping_; }
    std::vector<base::Ref<ITeamHelper>> GetTeamsAll() const;
    std::vector<base::Ref<IUnitHelper>> GetTeamUnits(const base::Ref<ITeamHelper>& team) const;
    /// x and z clamped into `center` +- half the scales, y kept.
    static std::array<float, 3> GetCappedPosition(const std::array<float, 3>& position,
                                                  const std::array<float, 3>& center, float xScale,
                                                  float zScale);
    /// The colour of a team of the game's colour set; `neutralColor` for -1.
    ::stage::Vec4 TeamColour(int teamId) const;

    /// The icon panel, where unit icons go.
    ::stage::ui::RectTransform* EntityPanel() const { return entityPanelRoot_.Get(); }

    void HandleZoomInButtonClick();
    void HandleZoomOutButtonClick();
    void HandleMapViewButtonClick();
    /// Glides the camera's target to the arena point under a screen point (pixels, y up).
    void LerpCameraToMapPosition(std::array<float, 2> screenPoint);
    /// Glides the map's origin, at `lerpToSpeed`, to where the arena's map point of the
    /// world point `n` lies: run at a game's start and after a tap on the map. The
    /// per-frame origin that follows the camera's target goes on meanwhile and has the
    /// last word once the camera has settled.
    void UpdateMapOrigin(float x, float y, float z);

private:
    ::stage::Routine WaitForGameCamera();
    ::stage::Routine LerpMapOrigin(std::array<float, 3> destination);
    void HandleGameStarted(const GameEventArgs& args);
    void HandleLerpToComplete() { lerping_ = false; }
    void UpdateMap();
    void CreateBaseIcons();
    void UpdateBaseIcons();

    base::Ref<::stage::ui::Image> mapViewImage_;
    base::Ref<::stage::ui::Button> mapViewButton_;
    base::Ref<::stage::ui::Button> zoomInButton_;
    base::Ref<::stage::ui::Button> zoomOutButton_;
    base::Ref<::stage::ui::RectTransform> entityPanelRoot_;
    ::stage::Vec2 arenaDimensions_{400, 400};
    float mapScale_ = 2;  // as authored; the zoom lives in geometry_
    float zoomScaleStep_ = 0.5f;
    std::vector<::stage::Vec4> teamColors_;
    ::stage::Vec4 neutralColor_{0.6f, 0.6f, 0.6f, 1};
    ::stage::Vec3 northEulerAngles_{0, 0, 0};
    float mapRadius_ = 10;
    float lerpToSpeed_ = 1;
    std::string baseIconTemplate_;

    MiniMapGeometry geometry_;
    std::array<float, 3> mapWorldOrigin_{0, 0, 0};
    float panelAngle_ = 0;
    bool lerping_ = false;
    ::stage::RoutineHandle originLerp_;

    base::Ref<ArenaHelper> arenaHelper_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    base::Ref<::varnholt::core::stage::CameraHelper> cameraHelper_;
    base::Ref<::varnholt::core::stage::CameraOrbitZoomPanHelper> cameraController_;

    struct BaseIcon {
        base::Ref<ITeamBaseHelper> base;
        base::Ref<::stage::Object> icon;
    };
    std::vector<BaseIcon> baseIcons_;
};

/// Makes a unit's minimap icon, in its team's colour, when the game starts (the units
/// placed before it) or when the unit's arrival completes (deployed and dropped
/// units), and keeps it on the unit each frame. The icon goes with the unit. A unit in
/// a game without a minimap has none.
class MiniMapUnitIconHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MiniMapUnitIconHelper>& schema);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    /// Makes the icon, once, when there is a minimap to put it on.
    void CreateMiniMapIcon();
    ::stage::Object* GetIcon() const { return unitImage_.Get(); }

private:
    void HandleGameStarted(const GameEventArgs&) { CreateMiniMapIcon(); }
    void HandleSpawnEffectComplete();

    std::string iconTemplate_;
    base::Ref<IUnitHelper> unit_;
    base::Ref<MiniMapViewHelper> mapViewHelper_;
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<::stage::Object> unitImage_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
