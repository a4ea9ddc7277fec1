#pragma once
/// The flare a flare powerup launches: dark and passing through everything for its
/// first second (so it clears the unit that launched it), then lit and solid; it goes
/// at its first collision after that. It is local to the client that launched it.

#include "stage/physics/physics_listener.h"
#include "stage/world/schema.h"

namespace stage {
class Light;
class Rigidbody;
class SphereCollider;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class FlareHelper : public stage::Component, public stage::ICollisionListener {
public:
    static void Describe(stage::Schema<FlareHelper>& schema);

    /// Unprimes the flare, switches its light off and pushes it (an instant impulse).
    void ApplyImpulse(const stage::Vec3& impulse);
    bool IsPrimed() const { return primed_; }

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const stage::Collision& collision) override;

private:
    void SetLit(bool lit);

    stage::Rigidbody* rigidBody_ = nullptr;
    float primeDelay_ = 1;
    float timer_ = 1;
    bool primed_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
