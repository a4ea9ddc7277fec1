#pragma once
/// Whether anything on the detection layers lies within range of an AI unit, and the
/// base of the decisions that look at the enemy around an AI unit. Their owner is
/// always an AI unit; the stage is the one its component lives on. Layer masks are
/// lists of layer names; names the stage does not know are left out.

#include <cstdint>
#include <string>
#include <vector>

#include "base/ref.h"
#include "helpers/ai/decision.h"

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core {
class IAIUnitHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class DetectDecision : public Decision {
public:
    template <class S>
    static void Describe(S& schema) {
        schema.Field("detectionLayer", &DetectDecision::detectionLayer_)
            .Field("range", &DetectDecision::range_);
    }

    /// Yes when a collider on the detection layers touches the sphere of the detect
    /// range around the unit (the unit's own colliders count too).
    bool Decide(base::Ref<ITreeOwner> owner) override;
    virtual float GetDetectRange(base::Ref<IUnitHelper> unit);

protected:
    std::vector<std::string> detectionLayer_{"Unit"};
    float range_ = 0;
};

/// The stage of the component that owns a tree; raises for an owner that is none.
::stage::Stage& OwnerStage(const base::Ref<ITreeOwner>& owner);
/// The mask of the named layers the stage knows.
std::uint32_t LayerMaskOf(::stage::Stage& stage, const std::vector<std::string>& layers);

}  // namespace varnholt::kestrane::core::stage_helpers
