/*
 * Ties an area explosive to the life of a destructible obstacle: a linked explosive is initialised
 * in Awake, and destruction releases it before the base class does its own part. A linked
 * explosive wins; the template is copied only when the link yields nothing.
 */
#include "helpers/obstacles/explosive_obstacle_helper.h"

#include "helpers/hazards/aoe_explosive_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void ExplosiveObstacleHelper::Describe(::stage::Schema<ExplosiveObstacleHelper>& schema) {
    DescribeDestructible(schema);
    schema.Field("explosiveTemplate", &ExplosiveObstacleHelper::explosiveTemplate_)
        .Field("explosiveHelper", &ExplosiveObstacleHelper::explosiveHelper_);
}

void ExplosiveObstacleHelper::Awake() {
    DestructibleObstacleHelper::Awake();
    if (auto* explosive = explosiveHelper_.Get())
        explosive->Initialise();
}

void ExplosiveObstacleHelper::HandleDoDestruct() {
    if (destroyed_)
        return;
    // Set before anything else happens, so a repeated or nested call returns above and one
    // obstacle gives one explosion.
    destroyed_ = true;
    if (auto* explosive = explosiveHelper_.Get()) {
        // Without a parent, the explosive can be active whatever becomes of the obstacle's own
        // object.
        explosive->Owner().SetParent(nullptr);
        explosive->Owner().SetActive(true);
    } else if (!explosiveTemplate_.empty()) {
        ::stage::Object& copy =
            GetStage().Instantiate(explosiveTemplate_, GetTransform().Position(), GetTransform().Rotation());
        if (auto* explosive = copy.GetComponent<AOEExplosiveHelper>())
            explosive->Initialise();
    }
    DestructibleObstacleHelper::HandleDoDestruct();
}

namespace {
const bool registered = ::stage::RegisterComponent<ExplosiveObstacleHelper>("ExplosiveObstacleHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
