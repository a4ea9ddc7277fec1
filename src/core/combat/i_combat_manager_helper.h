#pragma once
/// The combat manager of a running game: it can stage an engagement of an attacker
/// and a target with its face-off, timed attack and combat view, and tells of each
/// engagement's begin and completion.

#include <vector>

#include "base/ref.h"
#include "core/combat/combat_manager_event_handler.h"

namespace varnholt::kestrane::core {

class ITargetableHelper;
class IUnitHelper;

class ICombatManagerHelper {
public:
    virtual ~ICombatManagerHelper() = default;
    virtual void StartCombat(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target,
                             bool counterAttack) = 0;
    virtual void HandleStartFaceOff(std::vector<base::Ref<IUnitHelper>> pendingUnits) = 0;
    virtual void HandleStartAttack(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target,
                                   std::vector<base::Ref<IUnitHelper>> pendingUnits) = 0;
    /// Raises OnCombatBegin.
    virtual void HandleCombatBegin(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target) = 0;
    /// Raises OnCombatComplete.
    virtual void HandleCombatComplete(base::Ref<IUnitHelper> attacker,
                                      base::Ref<ITargetableHelper> target) = 0;
    /// The unit's weapon and view back to rest.
    virtual void ResetUnit(base::Ref<IUnitHelper> unitHelper) = 0;
    virtual CombatManagerEventHandler& OnCombatBegin() = 0;
    virtual CombatManagerEventHandler& OnCombatComplete() = 0;
};

}  // namespace varnholt::kestrane::core
