#pragma once
/// An attack as a team's turn action: the face-off, both sides' fire, and the end.
/// The callbacks `done` are called once, when the step has finished.

#include <functional>

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITargetableHelper;
class IUnitHelper;

/// OnCombatTurnBegin and OnCombatTurnComplete: the attacker and its target.
using CombatTurnActionEventHandler = base::Event<base::Ref<IUnitHelper>, base::Ref<ITargetableHelper>>;

class ICombatTurnActionHelper {
public:
    virtual ~ICombatTurnActionHelper() = default;
    /// Commits the team's turn to an attack.
    virtual void DoCombat(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target) = 0;
    /// Turns both units to face their targets; done when both have.
    virtual void StartFaceOff(base::Ref<IUnitHelper> attacker, base::Ref<IUnitHelper> counterAttacker,
                              std::function<void()> done) = 0;
    /// Lets both sides fire; done when both have finished.
    virtual void StartCombat(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target,
                             std::function<void()> done) = 0;
    /// The attack is over.
    virtual void HandleCombatComplete() = 0;
    /// Puts a unit back into its resting state.
    virtual void ResetUnit(base::Ref<IUnitHelper> unit) = 0;
    /// Ends the attack at once.
    virtual void EndCombat() = 0;
    virtual CombatTurnActionEventHandler& OnCombatTurnBegin() = 0;
    virtual CombatTurnActionEventHandler& OnCombatTurnComplete() = 0;
};

}  // namespace varnholt::kestrane::core
