#pragma once
/// The eight steps of the powerups tutorial, in the order of the arena's step list:
/// pick the unit and switch to Combat; turn on the range powerup (kit button 0), then
/// the aim powerup (button 1); attack; pick the unit again in the next turn; turn on
/// the move powerup (button 2); move; watch the enemy's turn. Cancelling the unit's
/// order during the three steps after a Combat switch goes back to the first step, and
/// during the two after the Move switch back to the fifth. A step's handlers act only
/// while it is current, and it removes its own subscriptions once done.

#include "core/turn_controller/turn_event_args.h"
#include "core/views/i_kit_powerup_button_helper.h"
#include "helpers/tutorials/tutorial_step_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

/// The base of the steps that a cancelled order sends back.
class PlayerPowerupsCancellableStepHelper : public PlayerPowerupsTutorialStepHelper {
public:
    void OnDestroy() override;

protected:
    /// A cancel of the player's input while the step is current goes back to that step.
    void FollowCancel(int stepIndex);
    /// Removes every subscription the step holds; each step adds its own.
    virtual void Unfollow();
    /// Unfollow, then done.
    void Finish();

private:
    void HandlePlayerInputCancel(PlayerInputModeId mode);
    int cancelStepIndex_ = 0;
};

/// Both modes locked, the highlight away; fills the kit buttons once; done when the
/// input mode changes to Combat (the panel's mode button stays usable).
class PlayerPowerupsTutorialStep1Helper : public PlayerPowerupsTutorialStepHelper {
public:
    static void Describe(::stage::Schema<PlayerPowerupsTutorialStep1Helper>& schema) { DescribeStep(schema); }
    void Init() override;
    void Start() override;
    void HandlePlayerInputModeChanged(PlayerInputModeId mode) override;
};

/// The range powerup highlighted, the aim powerup locked; done when the range powerup
/// is turned on.
class PlayerPowerupsTutorialStep2Helper : public PlayerPowerupsCancellableStepHelper {
public:
    static void Describe(::stage::Schema<PlayerPowerupsTutorialStep2Helper>& schema) { DescribeStep(schema); }
    void Init() override;

protected:
    void Unfollow() override;

private:
    void HandleSelectionChanged(bool selected);
    base::Ref<IKitPowerupButtonHelper> powerupButtonHelper_;
};

/// The aim powerup highlighted and open, the range powerup kept on; done in the first
/// frame in which both are on.
class PlayerPowerupsTutorialStep3Helper : public PlayerPowerupsCancellableStepHelper {
public:
    static void Describe(::stage::Schema<PlayerPowerupsTutorialStep3Helper>& schema) { DescribeStep(schema); }
    void Init() override;
    void HandlePlayerInputModeChanged(PlayerInputModeId mode) override;

protected:
    ::stage::Routine WaitForTutorialStep() override;
    void Unfollow() override;

private:
    void HandleSelectionChanged(bool selected);
    base::Ref<IKitPowerupButtonHelper> rangePowerupButton_;
    base::Ref<IKitPowerupButtonHelper> aimPowerupButton_;
};

/// Combat open, the two powerups locked on, the unit's damage at 50; done when the
/// attack is committed.
class PlayerPowerupsTutorialStep4Helper : public PlayerPowerupsCancellableStepHelper {
public:
    static void Describe(::stage::Schema<PlayerPowerupsTutorialStep4Helper>& schema) { DescribeStep(schema); }
    void Init() override;

protected:
    void Unfollow() override;

private:
    void HandleTurnComplete(const TurnEventArgs& args);
};

/// Both modes locked, the highlight away; done when the input mode changes to Move.
class PlayerPowerupsTutorialStep5Helper : public PlayerPowerupsTutorialStepHelper {
public:
    static void Describe(::stage::Schema<PlayerPowerupsTutorialStep5Helper>& schema) { DescribeStep(schema); }
    void Init() override;
    void HandlePlayerInputModeChanged(PlayerInputModeId mode) override;
};

/// The move powerup highlighted; done in the first frame in which it is on.
class PlayerPowerupsTutorialStep6Helper : public PlayerPowerupsCancellableStepHelper {
public:
    static void Describe(::stage::Schema<PlayerPowerupsTutorialStep6Helper>& schema) { DescribeStep(schema); }
    void Init() override;

protected:
    ::stage::Routine WaitForTutorialStep() override;
};

/// Move open, Combat locked, the move powerup locked on; done when the move is committed.
class PlayerPowerupsTutorialStep7Helper : public PlayerPowerupsCancellableStepHelper {
public:
    static void Describe(::stage::Schema<PlayerPowerupsTutorialStep7Helper>& schema) { DescribeStep(schema); }
    void Init() override;

protected:
    void Unfollow() override;

private:
    void HandleTurnComplete(const TurnEventArgs& args);
};

/// Done when the next turn ends, whoever's it is.
class PlayerPowerupsTutorialStep8Helper : public PlayerPowerupsTutorialStepHelper {
public:
    static void Describe(::stage::Schema<PlayerPowerupsTutorialStep8Helper>& schema) { DescribeStep(schema); }
    void Init() override;
    void OnDestroy() override;

private:
    void HandleTurnEnd(const TurnEventArgs& args);
    void Unfollow();
};

}  // namespace varnholt::kestrane::core::stage_helpers
