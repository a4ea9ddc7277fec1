#pragma once
/// The Combat mode as its logic hears it: a press that picked a target (or nothing
/// targetable), and the start of an attack.

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITargetableHelper;
class IUnitHelper;

/// OnTargetSelected: the target the press picked; empty when it picked none.
using TargetableSelectedEventHandler = base::Event<base::Ref<ITargetableHelper>>;
/// OnAttackBegin: the player's unit and its target.
using AttackBeginHandler = base::Event<base::Ref<IUnitHelper>, base::Ref<IUnitHelper>>;

class ICombatInputModeHelper {
public:
    virtual ~ICombatInputModeHelper() = default;
    virtual void HandleAttackBegin(base::Ref<IUnitHelper> unit, base::Ref<IUnitHelper> target) = 0;
    virtual AttackBeginHandler& OnAttackBegin() = 0;
    virtual TargetableSelectedEventHandler& OnTargetSelected() = 0;
};

}  // namespace varnholt::kestrane::core
