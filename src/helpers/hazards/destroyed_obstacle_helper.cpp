/*
 * Shows the broken object and lets its pieces settle before fixing them in place. Start() launches
 * independent timed routines, one to freeze and an optional one to remove, and both count from the
 * same moment.
 */
#include "helpers/hazards/destroyed_obstacle_helper.h"

#include "stage/physics/rigidbody.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void DestroyedObstacleHelper::Describe(::stage::Schema<DestroyedObstacleHelper>& schema) {
    schema.Field("autoDestroy", &DestroyedObstacleHelper::autoDestroy_)
        .Field("destroyedObject", &DestroyedObstacleHelper::destroyedObject_)
        .Field("freezeDelay", &DestroyedObstacleHelper::freezeDelay_)
        .Field("removeDelay", &DestroyedObstacleHelper::removeDelay_);
}

void DestroyedObstacleHelper::Start() {
    if (auto* shown = destroyedObject_.Get())
        shown->SetActive(true);
    StartRoutine(FreezePieces());
    if (autoDestroy_)
        StartRoutine(RemoveWreck());
    // Nothing to do each frame; the routines go on while disabled.
    SetEnabled(false);
}

::stage::Routine DestroyedObstacleHelper::FreezePieces() {
    co_await ::stage::Seconds(freezeDelay_);
    // A kinematic body no longer answers to gravity or collisions, so the pieces stay where they
    // lie.
    for (auto* body : Owner().GetComponentsInChildren<::stage::Rigidbody>(true))
        body->SetKinematic(true);
}

::stage::Routine DestroyedObstacleHelper::RemoveWreck() {
    // Waits out the freeze first: with the defaults the wreck goes after 10 + 3 = 13 seconds.
    co_await ::stage::Seconds(freezeDelay_);
    co_await ::stage::Seconds(removeDelay_);
    GetStage().Destroy(Owner());
}

namespace {
const bool registered = ::stage::RegisterComponent<DestroyedObstacleHelper>("DestroyedObstacleHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
