#pragma once
/// The point the game camera looks at and orbits (`CameraTargetHelper`), and the centre
/// of a circle animation (`CircleCameraTargetHelper`). At a game's start the target
/// stands above the player's team looking at the arena's centre, no flatter than
/// `startPitch` degrees down, and remembers that pose as its start pose, to which a
/// camera reset returns it.

#include <array>
#include <optional>
#include <utility>

#include "camera/camera_stateless_controllers.h"
#include "camera/i_camera_target_helper.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace varnholt::core::stage {

class CameraTargetHelper : public ::stage::Component, public ICameraTargetHelper {
public:
    template <class S>
    static void Describe(S& schema) {
        schema.Field("startPositionOffset", &CameraTargetHelper::startPositionOffset_)
            .Field("startPitch", &CameraTargetHelper::startPitch_);
    }

    /// With an object tagged "Arena Center": moves to teamPosition + the offset and
    /// looks at the centre (at least startPitch down). Then, in any case, records the pose as the start pose.
    void InitCameraTarget(const std::array<float, 3>& teamPosition);
    /// Records the current pose as the start pose.
    void Init();
    /// Back to the start pose.
    void Reset();
    std::array<float, 3> GetPosition() override;
    std::array<float, 3> GetStartPosition() const { return ::stage::ToArray(startPosition_); }
    /// Where InitCameraTarget would put the target for that team position, and its
    /// rotation (x, y, z, w), without moving it.
    std::pair<std::array<float, 3>, std::array<float, 4>> GetStartPositionAndRotation(
        const std::array<float, 3>& teamPosition);

private:
    /// Looking from `position` at the arena's centre, at least startPitch down; empty
    /// without a centre.
    std::optional<::stage::Quat> StartRotation(const ::stage::Vec3& position);

    [[maybe_unused]] CameraTargetController cameraTargetController_;
    ::stage::Vec3 startPositionOffset_{0, 10, 0};
    /// Degrees down (-90: no floor). A far centre seen from low gives a view along the board.
    float startPitch_ = -90;
    ::stage::Vec3 startPosition_{0, 0, 0};
    ::stage::Quat startRotation_{1, 0, 0, 0};
};

/// The centre of a circle animation; it records its start pose when created.
class CircleCameraTargetHelper : public CameraTargetHelper {
public:
    void Awake() override { Init(); }
};

}  // namespace varnholt::core::stage
