#pragma once
/// A buried charge: the moment a unit's collider touches the mine (its trigger, or a
/// collision), the mine destroys its explosive obstacle, which blows up after the
/// explosive's delay. Obstacles, projectiles and ground touching it do nothing.

#include "base/ref.h"
#include "stage/physics/physics_listener.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class ExplosiveObstacleHelper;

class LandMineHelper : public ::stage::Component,
                       public ::stage::ITriggerListener,
                       public ::stage::ICollisionListener {
public:
    static void Describe(::stage::Schema<LandMineHelper>& schema);

    void Awake() override;
    void OnTriggerEnter(::stage::Collider& other) override;
    void OnCollisionEnter(const ::stage::Collision& collision) override;

private:
    void Touched(::stage::Collider& other);

    base::Ref<ExplosiveObstacleHelper> explosiveObstacleHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
