#pragma once
/// Which enemy units threaten an AI unit: those within its threat range (ten times
/// its combat range in last man standing, else 1.25 times), and, while it has a base
/// to capture, every enemy in its view towards that base (within 30 degrees of the
/// line and nearer than the base). They are added to the unit's threats; the answer
/// is yes while the unit has any threat recorded this turn.

#include "helpers/ai/detect_decision.h"

namespace varnholt::kestrane::core::stage_helpers {

class EnemyThreatDecision : public DetectDecision {
public:
    bool Decide(base::Ref<ITreeOwner> owner) override;
    /// The threat range in the stage's configured game mode.
    float GetDetectRange(base::Ref<IUnitHelper> unit) override;

private:
    ::stage::Stage* stage_ = nullptr;
};

}  // namespace varnholt::kestrane::core::stage_helpers
