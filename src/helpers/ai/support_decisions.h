#pragma once
/// The decisions about squads. `SupportAllyDecision` and `SupportCommanderDecision`
/// move a unit into the squad nearest to the enemy, or the commander's, when that squad
/// may take a supporter and this unit is the one to fill its next place (the rules are
/// `SupportUnitController`'s); on a yes the unit's squad changes, so the support action
/// that follows moves it there. `IsLeaderDecision` tells whether the unit leads its
/// squad. `NeedSupportDecision` always answers no.

#include <string>
#include <vector>

#include "core/ai/support_unit_controller.h"
#include "helpers/ai/detect_decision.h"

namespace varnholt::kestrane::core::stage_helpers {

/// The two support decisions: the same fields, a different squad to join.
class SupportDecision : public DetectDecision, public base::Trackable, public ISupportUnitHelper {
public:
    template <class S>
    static void Describe(S& schema) {
        DetectDecision::Describe(schema);
        schema.Field("unitLayer", &SupportDecision::unitLayer_);
    }
    SupportDecision() { supportUnitController_.SetSupportUnitHelper(this); }

protected:
    std::vector<std::string> unitLayer_{"Unit"};  // not consulted
    SupportUnitController supportUnitController_;
    SupportValidator supportValidator_;  // not consulted
};

class SupportAllyDecision : public SupportDecision {
public:
    bool Decide(base::Ref<ITreeOwner> owner) override;
};

class SupportCommanderDecision : public SupportDecision {
public:
    bool Decide(base::Ref<ITreeOwner> owner) override;
};

/// Answers no for every unit, so its tree always takes the negative branch. Its
/// queries give the units round a unit within the smallest range at which one unit
/// counts as supporting another.
class NeedSupportDecision : public DetectDecision, public ISupportValidator {
public:
    template <class S>
    static void Describe(S& schema) {
        DetectDecision::Describe(schema);
        schema.Field("unitLayer", &NeedSupportDecision::unitLayer_);
    }
    bool Decide(base::Ref<ITreeOwner>) override { return false; }
    /// The unit's threat range.
    float GetDetectRange(base::Ref<IUnitHelper> unit) override;

    /// The AI team's enemy units within the unit's minimum support range.
    std::vector<base::Ref<IUnitHelper>> GetEnemyUnitsInSupportRange(base::Ref<IAIUnitHelper> aiUnit);
    /// The AI team's own units within that range, the unit itself included.
    std::vector<base::Ref<IUnitHelper>> GetTeamUnitsInSupportRange(base::Ref<IAIUnitHelper> aiUnit);
    /// The team's units within that range but the unit itself.
    std::vector<base::Ref<IUnitHelper>> GetAllyUnitsInCommandRange(base::Ref<IAIUnitHelper> aiUnit);

private:
    std::vector<std::string> unitLayer_{"Unit"};  // not consulted
    SupportValidator needSupportController_;      // not consulted
};

class IsLeaderDecision : public Decision {
public:
    bool Decide(base::Ref<ITreeOwner> owner) override;
    /// The unit is valid and its squad names it as leader.
    static bool UnitIsLeader(base::Ref<IAIUnitHelper> aiUnit);
};

}  // namespace varnholt::kestrane::core::stage_helpers
