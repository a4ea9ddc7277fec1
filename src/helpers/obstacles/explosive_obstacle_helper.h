#pragma once
/// A destructible obstacle that blows up (a barrel, a fuel tank, a mine's charge): when
/// destroyed it sets off its area explosive, once, then shows its wreck like any
/// destructible obstacle. The explosive is one placed in the scene (usually an inactive
/// child, detached and shown) or else a copy of a template made where the obstacle stood.

#include <string>

#include "helpers/obstacles/destructible_obstacle_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class AOEExplosiveHelper;

class ExplosiveObstacleHelper : public DestructibleObstacleHelper {
public:
    static void Describe(::stage::Schema<ExplosiveObstacleHelper>& schema);

    void HandleDoDestruct() override;
    bool IsDestroyed() const { return destroyed_; }

    void Awake() override;

private:
    std::string explosiveTemplate_;
    base::Ref<AOEExplosiveHelper> explosiveHelper_;
    bool destroyed_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
