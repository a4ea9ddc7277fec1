#pragma once
/// The Combat mode on the stage: while it is the current mode, a press that hits an
/// enemy unit or an obstacle (the ray from the main camera through the pointer,
/// against "targetableLayerMasks") offers it as the target; its logic is
/// CombatInputModeController. A press over a widget, while frozen or in another mode
/// picks nothing.
///
/// Scene fields: "targetableLayerMasks" (layer names of unit and obstacle colliders),
/// "playerInputViewHelper" (the action panel). The range disc is the
/// CombatInputViewHelper of the scenes, the target markers the targetables view of
/// the scenes (looked up again each time the mode starts, as the views may load after
/// the game managers), the obstacles those of the game's mission.

#include <string>
#include <vector>

#include "core/input/combat_input_mode_controller.h"
#include "core/input/i_combat_input_mode_helper.h"
#include "helpers/input/input_mode_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class CombatInputModeHelper : public InputModeHelper, public ICombatInputModeHelper {
public:
    static void Describe(::stage::Schema<CombatInputModeHelper>& schema);
    CombatInputModeHelper() : InputModeHelper(PlayerInputModeId::Combat) {}

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void InitInputMode(base::Ref<IUnitHelper> activeUnit) override;
    void CancelInputMode(base::Ref<IUnitHelper> activeUnit) override;
    void UpdateInputMode(base::Ref<IUnitHelper>) override {}
    void ConfirmInputMode(base::Ref<IUnitHelper> activeUnit) override;

    /// Raises OnAttackBegin.
    void HandleAttackBegin(base::Ref<IUnitHelper> unit, base::Ref<IUnitHelper> target) override;
    AttackBeginHandler& OnAttackBegin() override { return onAttackBegin_; }
    TargetableSelectedEventHandler& OnTargetSelected() override { return onTargetSelected_; }
    /// Makes the unit the target, as a press on it would.
    void SetTarget(base::Ref<IUnitHelper> target);

    CombatInputModeController& Controller() { return combatInputModeController_; }

private:
    /// The targetable the pointer's ray hits, for the active team: an enemy unit, or an
    /// obstacle (also one behind an enemy's collider); none for an own unit or nothing.
    base::Ref<ITargetableHelper> TargetUnderPointer();
    /// The views and obstacles of the game now built.
    void FindPeers();

    CombatInputModeController combatInputModeController_;
    std::vector<std::string> targetableLayerMasks_{"Unit", "Obstacle"};
    AttackBeginHandler onAttackBegin_;
    TargetableSelectedEventHandler onTargetSelected_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
