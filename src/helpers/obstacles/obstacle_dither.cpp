/*
 * Turns two camera events into fades of the obstacle's renderers. Awake finds the collider and the
 * camera and subscribes to both events; each event then runs HandleCamera, which measures the
 * distance, records the outcome and replaces the running fade with a new one. OnDestroy takes the
 * subscriptions back.
 */
#include "helpers/obstacles/obstacle_dither.h"

#include <algorithm>

#include "camera/i_camera_fly_to_helper.h"
#include "camera/i_camera_helper.h"
#include "stage/physics/collider.h"
#include "stage/render/mesh_renderer.h"
#include "stage/world/clock.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void ObstacleDither::Describe(::stage::Schema<ObstacleDither>& schema) {
    schema.Field("ditherSpeed", &ObstacleDither::ditherSpeed_)
        .Field("nearRadius", &ObstacleDither::nearRadius_);
}

void ObstacleDither::Awake() {
    auto* collider = GetComponent<::stage::Collider>();
    obstacleCollider_ = collider ? collider : GetComponentInChildren<::stage::Collider>(true);
    auto* camera = GetStage().FindObjectOfType<::varnholt::core::ICameraHelper>();
    if (!camera)
        return;
    // The fly-to helper is looked up on the camera's own object, which takes a cast from the
    // interface to the component behind it.
    auto* cameraComponent = dynamic_cast<::stage::Component*>(camera);
    auto* flyTo =
        cameraComponent ? cameraComponent->GetComponent<::varnholt::core::ICameraFlyToHelper>() : nullptr;
    if (!flyTo)
        return;
    gameCamera_ = camera;
    cameraFlyToHelper_ = flyTo;
    flyToComplete_ = flyTo->OnFlyToComplete().Add(*this, [this] { HandleCamera(); });
    flyBackStart_ = flyTo->OnFlyBackStart().Add(*this, [this] { HandleCamera(); });
}

void ObstacleDither::OnDestroy() {
    if (auto* flyTo = cameraFlyToHelper_.Get()) {
        flyTo->OnFlyToComplete().Remove(flyToComplete_);
        flyTo->OnFlyBackStart().Remove(flyBackStart_);
    }
}

// Both events land here, and the camera's mode and distance at that moment, not which event came,
// decide the direction of the fade.
void ObstacleDither::HandleCamera() {
    auto* camera = gameCamera_.Get();
    if (!camera)
        return;
    bool near = false;
    if (camera->IsCombatMode() && obstacleCollider_) {
        const ::stage::Vec3 eye = ::stage::ToVec3(camera->GetPosition());
        if (auto point = obstacleCollider_->ClosestPoint(eye))
            near = glm::distance(*point, eye) <= nearRadius_;
    }
    hidden_ = near;
    // Two fades at once would pull the same renderers towards different targets.
    StopRoutine(fading_);
    // A wrecked obstacle put away (inactive, or on its way out) has nothing to fade.
    if (Owner().IsBeingDestroyed() || !Owner().ActiveInHierarchy())
        return;
    fading_ = StartRoutine(DoDither(near ? 0.0f : 1.0f));
}

::stage::Routine ObstacleDither::DoDither(float to) {
    float t = 0;
    while (t < 1) {
        t += GetStage().GetClock().DeltaTime() * ditherSpeed_;
        // The growing step is applied to what is left, so the fade speeds up and ends exactly on
        // the target. At speed 15 with frames of 0.02 s, t runs 0.3, 0.6, 0.9, 1.2 and a solid
        // renderer goes 0.7, 0.28, 0.028, 0.
        const float step = std::clamp(t, 0.0f, 1.0f);
        // Renderers destroyed meanwhile drop out of the search.
        for (auto* renderer : Owner().GetComponentsInChildren<::stage::MeshRenderer>(true))
            renderer->fade = std::clamp(renderer->fade + (to - renderer->fade) * step, 0.0f, 1.0f);
        co_await ::stage::NextFrame{};
    }
}

namespace {
const bool registered = ::stage::RegisterComponent<ObstacleDither>("ObstacleDither");
}

}  // namespace varnholt::kestrane::core::stage_helpers
