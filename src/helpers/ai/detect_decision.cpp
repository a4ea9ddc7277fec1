/*
 * Tells by one sphere query whether anything stands near an AI unit, and holds the two helpers
 * that lead from a tree owner to its stage and from layer names to a mask. The query runs once a
 * unit and at least one known layer are found; without them the answer is no. Its radius comes
 * from a virtual method, so a derived class can change the range and keep the rest.
 */
#include "helpers/ai/detect_decision.h"

#include "core/ai/i_ai_unit_helper.h"
#include "core/ai/tree_owner_cast.h"
#include "core/kestrane_exception.h"
#include "core/unit/i_unit_helper.h"
#include "stage/physics/physics.h"
#include "stage/world/component.h"
#include "stage/world/math.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = RegisterDecision<DetectDecision>("DetectDecision");
}

::stage::Stage& OwnerStage(const base::Ref<ITreeOwner>& owner) {
    base::Ref<::stage::Component> component = owner.As<::stage::Component>();
    if (!component)
        throw KestraneException("A decision was given an owner that is not on the stage.");
    return component->GetStage();
}

std::uint32_t LayerMaskOf(::stage::Stage& stage, const std::vector<std::string>& layers) {
    std::uint32_t mask = 0;
    for (const std::string& layer : layers) {
        const int index = stage.LayerIndex(layer);
        // A negative index marks a layer the stage does not know, and shifting by it would be
        // undefined. Index 3 sets the bit of value 8.
        if (index >= 0)
            mask |= 1u << index;
    }
    return mask;
}

bool DetectDecision::Decide(base::Ref<ITreeOwner> owner) {
    base::Ref<IAIUnitHelper> aiUnit = AIUnitOwner(owner);
    base::Ref<IUnitHelper> unit = aiUnit ? aiUnit->GetUnit() : nullptr;
    if (!unit)
        return false;
    ::stage::Stage& stage = OwnerStage(owner);
    const std::uint32_t mask = LayerMaskOf(stage, detectionLayer_);
    if (mask == 0)
        return false;
    return !stage.Get<::stage::Physics>()
                .OverlapSphere(::stage::ToVec3(unit->GetPosition()), GetDetectRange(unit), mask)
                .empty();
}

float DetectDecision::GetDetectRange(base::Ref<IUnitHelper> /*unit*/) {
    return range_;
}

}  // namespace varnholt::kestrane::core::stage_helpers
