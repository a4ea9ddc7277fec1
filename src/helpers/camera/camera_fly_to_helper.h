#pragma once
/// Flies the camera of its object to a pose and back: the combat view of an attack,
/// and the end of the opening sweep. A flight eases in from its start at `flyToSpeed`
/// (fraction of the way per second, about 1.5 s at 0.65), turns by a normalised linear
/// blend, never ends a frame lower than 8 above the map under its path, and ends exactly
/// in the pose asked for. The game camera beside it is in combat mode from an arrival
/// until the next flight back, and the orbit component beside it is held paused from a
/// flight's start until the flight back has landed (then as it was before), so that it
/// cannot pull the camera back while the player's gestures are still on.
///
/// Positions are world x, y, z; rotations x, y, z, w. A second flight started while one
/// runs flies alongside it and takes over the pose to return to; each calls its own
/// completion.

#include <array>
#include <functional>
#include <optional>

#include "base/ref.h"
#include "camera/camera_stateless_controllers.h"
#include "camera/i_camera_fly_to_helper.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Camera;
}

namespace varnholt::core::stage {

class CameraHelper;
class CameraOrbitZoomPanHelper;

class CameraFlyToHelper : public ::stage::Component, public ICameraFlyToHelper {
public:
    static void Describe(::stage::Schema<CameraFlyToHelper>& schema);

    /// Takes the camera (none is a KestraneException), the game camera and the orbit
    /// component of its object.
    void Awake() override;

    void StartFlyTo(const std::array<float, 3>& toPosition, const std::array<float, 4>& toRotation,
                    std::function<void()> complete, bool antiRoll) override;
    void EndFlyTo(std::function<void()> complete) override;
    /// Moves the camera's field of view to `fov` degrees at the flight's pace; a new
    /// call takes over from a running one.
    void LerpToFOV(float fov) override;
    CameraFlyToEventHandler& OnFlyToStart() override { return onFlyToStart_; }
    CameraFlyToEventHandler& OnFlyToComplete() override { return onFlyToComplete_; }
    CameraFlyToEventHandler& OnFlyBackComplete() override { return onFlyBackComplete_; }
    CameraFlyToEventHandler& OnFlyBackStart() override { return onFlyBackStart_; }

    /// The pose the last flight started from.
    std::array<float, 3> FlyFromPosition() const { return ::stage::ToArray(flyFromPosition_); }
    std::array<float, 4> FlyFromRotation() const;

    /// How far above the map a flight keeps the camera.
    static constexpr float kClearance = 8;
    /// Colliders this near the camera on arrival are its nearby objects.
    static constexpr float kNearbyRadius = 25;

private:
    struct Pose {
        ::stage::Vec3 position;
        ::stage::Quat rotation;
    };
    ::stage::Routine DoFlyTo(std::function<void()> complete);
    ::stage::Routine DoFlyBack(std::function<void()> complete);
    ::stage::Routine Flight(Pose from, Pose to);
    ::stage::Routine DoLerpToFOV(float fov);
    /// The map's height under a point, by the ray the camera's queries use.
    std::optional<float> MapHeightBelow(::stage::Vec3 point);
    void HoldOrbit();
    void ReleaseOrbit();

    [[maybe_unused]] CameraFlyToController flyToController_;
    base::Ref<::stage::Camera> camera_;
    base::Ref<CameraHelper> gameCamera_;
    base::Ref<CameraOrbitZoomPanHelper> orbit_;
    bool holdingOrbit_ = false;
    bool orbitWasPaused_ = false;
    ::stage::Vec3 flyToPosition_{0, 0, 0};
    ::stage::Quat flyToRotation_{1, 0, 0, 0};
    ::stage::Vec3 flyFromPosition_{0, 0, 0};
    ::stage::Quat flyFromRotation_{1, 0, 0, 0};
    float flyToSpeed_ = 0.65f;
    ::stage::RoutineHandle fieldOfView_;
    CameraFlyToEventHandler onFlyToStart_;
    CameraFlyToEventHandler onFlyToComplete_;
    CameraFlyToEventHandler onFlyBackComplete_;
    CameraFlyToEventHandler onFlyBackStart_;
};

}  // namespace varnholt::core::stage
