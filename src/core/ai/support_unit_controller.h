#pragma once
/// Whether an AI unit should leave where it is to fill a place in another squad's
/// formation. The squad to support is the one whose leader is nearest to the enemy
/// (or the commander's); it may take a supporter while the team has more than one AI
/// unit, its formation is not complete, it is not already safe among enough allies
/// and its formation has room; and of the awake units near it that are not formed up
/// yet, the one with the shortest path to the formation's next place goes.

#include <optional>
#include <vector>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class AILogger;
class IAIUnitHelper;
class IAIUtilsHelper;
class IUnitHelper;
class Squad;

/// What a support decision offers its controller. The controller asks it nothing.
class ISupportUnitHelper {
public:
    virtual ~ISupportUnitHelper() = default;
};

/// What a decision that judges the need for support offers. It asks nothing either.
class ISupportValidator {
public:
    virtual ~ISupportValidator() = default;
};

/// Held by the support decisions beside their controller; it has no rules of its own,
/// and the decisions do not consult it.
class SupportValidator {};

class SupportUnitController {
public:
    /// The leader of the squad nearest to the enemy (by the leaders' closest enemy
    /// base or unit distance; on a tie the higher rank), or empty.
    base::Ref<IAIUnitHelper> EvaluateAllyToSupport(base::Ref<IAIUnitHelper> aiUnit);
    bool CanSupportUnit(base::Ref<IAIUnitHelper> aiUnit, base::Ref<IAIUnitHelper> aiUnitToSupport,
                        AILogger& log);
    /// Whether the squad of aiUnit may take a supporter.
    bool ValidateSupport(AILogger& log, const std::vector<base::Ref<IUnitHelper>>& threatUnits,
                         const std::vector<base::Ref<IAIUnitHelper>>& aiTeamUnits,
                         const std::vector<base::Ref<IAIUnitHelper>>& allyUnits,
                         base::Ref<IAIUnitHelper> aiUnit);

    // The checks of ValidateSupport. The log is passed on and not written.
    bool LastManStanding(const std::vector<base::Ref<IAIUnitHelper>>& teamUnits, AILogger& log);
    bool InFullFormation(base::Ref<IAIUnitHelper> aiUnit,
                         const std::vector<base::Ref<IAIUnitHelper>>& aiTeamUnits, AILogger& log);
    bool NoThreats(const std::vector<base::Ref<IUnitHelper>>& threats, AILogger& log);
    bool Outnumbered(const std::vector<base::Ref<IUnitHelper>>& threatUnits,
                     const std::vector<base::Ref<IAIUnitHelper>>& allyUnits, AILogger& log);
    bool MaxUnits(const std::vector<base::Ref<IAIUnitHelper>>& teamUnits,
                  const std::vector<base::Ref<IAIUnitHelper>>& allyUnits, AILogger& log);
    bool HaveMinimumAlliesInRange(const std::vector<base::Ref<IAIUnitHelper>>& allyUnits, int minimum,
                                  AILogger& log);

    /// The squad formation's next free place, on the navigation mesh; none when the
    /// squad has no formation or every place is taken.
    std::optional<Vector3> GetNextFormationPosition(Squad& squad,
                                                    const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits,
                                                    base::Ref<IAIUtilsHelper> aiUtils);
    /// Of the valid, awake allies not formed up in the squad, the one with the shortest
    /// path to the place; empty when none is left.
    base::Ref<IAIUnitHelper> GetClosestAllyToNextFormation(
        const Vector3& formationXYZ, base::Ref<IAIUtilsHelper> aiUtils,
        const std::vector<base::Ref<IAIUnitHelper>>& allyUnits,
        const std::vector<base::Ref<IAIUnitHelper>>& teamAIUnits, Squad& squad);

    /// The support-ally rule: with a commander in the team, a unit other than the
    /// commander joins the squad nearest to the enemy when it is the one to fill it.
    bool DecideSupportAlly(base::Ref<IAIUnitHelper> aiUnit, AILogger& log);
    /// The support-commander rule: the unit joins the commander's squad when it is the
    /// one to fill it.
    bool DecideSupportCommander(base::Ref<IAIUnitHelper> aiUnit, AILogger& log);

    void SetSupportUnitHelper(base::Ref<ISupportUnitHelper> helper) { supportUnitHelper_ = helper; }

private:
    base::Ref<ISupportUnitHelper> supportUnitHelper_;
    TransformationHelper transformationHelper_;
};

}  // namespace varnholt::kestrane::core
