/*
 * Runs a flare from launch to collision on a countdown. ApplyImpulse resets the state and pushes
 * the body that Awake looked up, Update primes the flare once the countdown is over, and
 * OnCollisionEnter destroys the owning object only when primed.
 */
#include "helpers/powerups/flare_helper.h"

#include "stage/physics/collider.h"
#include "stage/physics/rigidbody.h"
#include "stage/render/light.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void FlareHelper::Describe(stage::Schema<FlareHelper>&) {}

void FlareHelper::Awake() {
    rigidBody_ = GetComponent<stage::Rigidbody>();
    SetLit(false);
}

void FlareHelper::SetLit(bool lit) {
    if (auto* collider = GetComponent<stage::SphereCollider>()) {
        collider->SetEnabled(lit);
    }
    if (auto* light = GetComponentInChildren<stage::Light>(true)) {
        light->SetEnabled(lit);
    }
}

void FlareHelper::ApplyImpulse(const stage::Vec3& impulse) {
    primed_ = false;
    timer_ = primeDelay_;
    SetLit(false);
    if (rigidBody_) {
        rigidBody_->AddImpulse(impulse);
    }
}

void FlareHelper::Update() {
    // Zero still counts as waiting, and priming waits for the update after the timer turns
    // negative. With a delay of 1 and steps of 0.25, the fifth update reaches -0.25 and the sixth
    // lights the flare.
    if (timer_ >= 0) {
        timer_ -= GetStage().GetClock().DeltaTime();
        return;
    }
    if (!primed_) {
        primed_ = true;
        SetLit(true);
    }
}

void FlareHelper::OnCollisionEnter(const stage::Collision&) {
    if (primed_ && !IsBeingDestroyed()) {
        GetStage().Destroy(Owner());
    }
}

const bool registeredFlareHelper = ::stage::RegisterComponent<FlareHelper>("FlareHelper");

}  // namespace varnholt::kestrane::core::stage_helpers
