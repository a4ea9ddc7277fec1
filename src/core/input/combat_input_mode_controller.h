#pragma once
/// The Combat mode's logic: the unit's attack range and a marker on every valid
/// target; a press on one makes it the target and allows confirm; a confirm starts the
/// team's combat turn action against it. A press that picks nothing keeps the target.

#include <vector>

#include "base/ref.h"
#include "core/input/input_mode_controller.h"

namespace varnholt::kestrane::core {

class ICombatInputModeHelper;
class ICombatInputViewHelper;
class IObstacleManagerHelper;
class ITargetableHelper;
class ITargetablesViewHelper;
class IUnitHelper;

class CombatInputModeController : public InputModeController {
public:
    ~CombatInputModeController() override;
    void Initialise(base::Ref<IUnitHelper> activeUnit);
    void Cancel(base::Ref<IUnitHelper> activeUnit);
    void Commit(base::Ref<IUnitHelper> activeUnit);
    /// Makes it the target and allows confirm.
    void SetTarget(base::Ref<ITargetableHelper> activeTarget);
    /// No target, confirm not allowed.
    void ClearTarget();
    base::Ref<ITargetableHelper> GetTarget() const { return activeTarget_; }
    /// The valid enemy units of the active team, then the valid targetable obstacles.
    std::vector<base::Ref<ITargetableHelper>> GetTargetablesAll();
    /// Stores it and follows its target selection.
    void SetCombatInputModeHelper(base::Ref<ICombatInputModeHelper> value);
    void SetCombatInputViewHelper(base::Ref<ICombatInputViewHelper> value) {
        combatInputViewHelper_ = std::move(value);
    }
    void SetObstacleManagerHelper(base::Ref<IObstacleManagerHelper> value) {
        obstacleManagerHelper_ = std::move(value);
    }
    void SetTargetablesViewHelper(base::Ref<ITargetablesViewHelper> value) {
        targetablesViewHelper_ = std::move(value);
    }

private:
    void HandleTargetSelected(base::Ref<ITargetableHelper> targetable);

    base::Ref<ICombatInputModeHelper> combatInputModeHelper_;
    base::Ref<ICombatInputViewHelper> combatInputViewHelper_;
    base::Ref<IObstacleManagerHelper> obstacleManagerHelper_;
    base::Ref<ITargetablesViewHelper> targetablesViewHelper_;
    base::Ref<ITargetableHelper> activeTarget_;
};

}  // namespace varnholt::kestrane::core
