#pragma once
/// The decisions about enemy bases. `ApproachBaseDecision` lets a squad leader choose
/// the enemy base its squad heads for (the rules are `ApproachBaseDecisionController`'s).
/// `CaptureBaseDecision` says whether the unit can take its chosen base now: the
/// navigation path to it is at most 1.5 times the unit's move range, and no enemy
/// stands within 1.2 times the base's capture radius.

#include <string>
#include <vector>

#include "core/ai/approach_base_decision_controller.h"
#include "helpers/ai/detect_decision.h"

namespace varnholt::kestrane::core {
class ITeamBaseHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class ApproachBaseDecision : public DetectDecision {
public:
    template <class S>
    static void Describe(S& schema) {
        DetectDecision::Describe(schema);
        schema.Field("unitLayer", &ApproachBaseDecision::unitLayer_);
    }

    bool Decide(base::Ref<ITreeOwner> owner) override { return controller_.Decide(owner); }
    float GetDetectRange(base::Ref<IUnitHelper> unit) override { return controller_.GetDetectRange(unit); }

private:
    std::vector<std::string> unitLayer_{"Unit"};  // not consulted
    ApproachBaseDecisionController controller_;
};

class CaptureBaseDecision : public Decision {
public:
    template <class S>
    static void Describe(S& schema) {
        schema.Field("unitLayerMask", &CaptureBaseDecision::unitLayerMask_);
    }

    bool Decide(base::Ref<ITreeOwner> owner) override;
    bool CanCaptureBase(::stage::Stage& stage, base::Ref<IAIUnitHelper> aiUnit,
                        base::Ref<ITeamBaseHelper> baseToCapture);

private:
    std::vector<std::string> unitLayerMask_{"Unit"};  // not consulted
};

}  // namespace varnholt::kestrane::core::stage_helpers
