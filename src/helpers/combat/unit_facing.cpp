/*
 * Turns a unit's view toward its target a little each frame and puts it back to rest afterwards.
 * TurnViewToward measures the remaining angle with DegreesBetween, then either snaps or takes a
 * partial step with TurnToward; the view's own rotation is the only state between frames.
 */
#include "helpers/combat/unit_facing.h"

#include <algorithm>
#include <cmath>

#include "core/combat/i_unit_combat_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "core/validation/validator.h"
#include "stage/world/component.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

::stage::Transform* ViewTransformOf(IUnitHelper& unit) {
    // Crosses from the view interface to the stage component behind it; null when the unit has no
    // view or the view is no component.
    auto* component = dynamic_cast<::stage::Component*>(unit.GetUnitViewHelper().Get());
    return component ? &component->GetTransform() : nullptr;
}

}  // namespace

float DegreesBetween(::stage::Quat a, ::stage::Quat b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    const float dot = std::abs(glm::dot(a, b));
    if (dot > 0.999999f)
        return 0;
    return glm::degrees(2.0f * std::acos(std::min(1.0f, dot)));
}

::stage::Quat TurnToward(::stage::Quat from, ::stage::Quat to, float t) {
    // Flipping the sign makes the blend take the shorter way round.
    if (glm::dot(from, to) < 0)
        to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

bool TurnViewToward(const base::Ref<IUnitHelper>& unit, const base::Ref<ITargetableHelper>& target,
                    float deltaTime) {
    ::stage::Transform* view = unit ? ViewTransformOf(*unit) : nullptr;
    if (!view || !target)
        return true;
    const ::stage::Vec3 from = ::stage::ToVec3(unit->GetProjectileOrigin());
    const ::stage::Vec3 to = ::stage::ToVec3(target->GetTargetPointXYZ());
    const ::stage::Quat wanted = ::stage::LookRotation(to - from);
    if (DegreesBetween(view->Rotation(), wanted) < kFaceOffSnapDegrees) {
        view->SetRotation(wanted);
        return true;
    }
    // The share applies to what is left, so the turn slows as it nears the target: a frame of 0.02
    // s covers 0.06 of the remaining way. The cap stops a frame longer than a third of a second
    // from overshooting.
    view->SetRotation(TurnToward(view->Rotation(), wanted, std::min(1.0f, deltaTime * kFaceOffTurnRate)));
    return false;
}

void ResetUnitToRest(const base::Ref<IUnitHelper>& unit) {
    if (!Validator::ValidateUnit(unit))
        return;
    if (base::Ref<IUnitCombatHelper> combat = unit->GetCombatHelper())
        combat->Reset();
    if (::stage::Transform* view = ViewTransformOf(*unit))
        view->SetLocalRotation(::stage::Quat(1, 0, 0, 0));
}

}  // namespace varnholt::kestrane::core::stage_helpers
