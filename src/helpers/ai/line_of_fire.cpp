#include "helpers/ai/line_of_fire.h"

#include <algorithm>

#include "core/obstacles/i_obstacle_helper.h"
#include "core/unit/i_unit_helper.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

std::uint32_t ShootableLayers(::stage::Stage& stage) {
    std::uint32_t mask = ::stage::kAllLayers;
    for (const char* name : {"ghost", "move area", "deploy area"}) {
        const int index = stage.LayerIndex(name);
        if (index >= 0)
            mask &= ~(1u << index);
    }
    return mask;
}

}  // namespace

bool LineOfFireIsBlocked(::stage::Stage& stage, const Vector3& fromXYZ, const base::Ref<IUnitHelper>& target,
                         float radius, std::optional<float> maxDistance) {
    if (!target)
        return true;
    const Vector3 aim = target->GetTargetPointXYZ();
    const ::stage::Vec3 from(fromXYZ[0], fromXYZ[1], fromXYZ[2]);
    const ::stage::Vec3 way = ::stage::Vec3(aim[0], aim[1], aim[2]) - from;
    const float length = glm::length(way);
    if (length <= 1e-5f)
        return false;
    // The aim point lies inside the target's collider, so the sweep meets the target
    // within `length`: nothing beyond it can come first. Sweeping no further keeps the
    // cast's box, and with it the terrain triangles tested, small.
    const float reach = std::min(maxDistance.value_or(::stage::Physics::kInfinity), length + radius + 1.0f);
    const auto hit =
        stage.Get<::stage::Physics>().SphereCast(from, radius, way / length, reach, ShootableLayers(stage));
    if (!hit || !hit->collider)
        return false;
    const ::stage::Object& hitObject = hit->collider->Owner();
    if (auto* obstacle = hitObject.GetComponent<IObstacleHelper>(); obstacle && !obstacle->IsPenetrable())
        return true;
    if (auto* unit = hitObject.GetComponentInParent<IUnitHelper>())
        return unit->GetInstanceId() != target->GetInstanceId();
    return hitObject.Layer() == stage.LayerIndex("Map");
}

}  // namespace varnholt::kestrane::core::stage_helpers
