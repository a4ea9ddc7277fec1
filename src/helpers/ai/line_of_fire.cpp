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

/// Longest piece of a stepped sweep, in metres.
constexpr float kSweepStep = 4.0f;

/// The first hit of a sphere swept `reach` along `direction`, swept in pieces of at most
/// `kSweepStep`. A sweep tests every terrain triangle under its bounding box, and the box
/// of a long slanting sweep covers a square of ground whose side is the sweep's length;
/// short pieces test only the ground along the way. A hit in a piece is the first of the
/// whole sweep: nothing in the pieces before it was hit.
std::optional<::stage::RaycastHit> SweepInSteps(::stage::Physics& physics, ::stage::Vec3 from, float radius,
                                                ::stage::Vec3 direction, float reach, std::uint32_t mask) {
    for (float swept = 0; swept < reach; swept += kSweepStep) {
        const float piece = std::min(kSweepStep, reach - swept);
        if (auto hit = physics.SphereCast(from + direction * swept, radius, direction, piece, mask)) {
            hit->distance += swept;
            return hit;
        }
    }
    return std::nullopt;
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
    const auto hit = SweepInSteps(stage.Get<::stage::Physics>(), from, radius, way / length, reach,
                                  ShootableLayers(stage));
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
