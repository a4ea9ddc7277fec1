#pragma once
/// Clears an obstacle out of the camera's way during an attack: when the game camera
/// has flown down to the fight (its combat mode) and the obstacle's collider reaches
/// within `nearRadius` of it, the obstacle's renderers fade out; when the camera starts
/// back they fade in. Fading uses each renderer's `fade` (1 solid, 0 gone) at
/// `ditherSpeed` per second. Without a game camera in the scene it does nothing.

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::core {
class ICameraHelper;
class ICameraFlyToHelper;
}  // namespace varnholt::core

namespace stage {
class Collider;
class MeshRenderer;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class ObstacleDither : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ObstacleDither>& schema);

    /// Whether the renderers are (being) faded out.
    bool IsHidden() const { return hidden_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void HandleCamera();
    ::stage::Routine DoDither(float to);

    float ditherSpeed_ = 15;
    /// The game camera's reach: colliders closer than this to it block its view.
    float nearRadius_ = 25;
    base::Ref<::stage::Collider> obstacleCollider_;
    base::Ref<::varnholt::core::ICameraHelper> gameCamera_;
    base::Ref<::varnholt::core::ICameraFlyToHelper> cameraFlyToHelper_;
    base::HandlerId flyToComplete_{};
    base::HandlerId flyBackStart_{};
    ::stage::RoutineHandle fading_;
    bool hidden_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
