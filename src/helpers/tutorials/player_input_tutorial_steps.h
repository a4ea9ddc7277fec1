#pragma once
/// The six steps of the first tutorial, in the order of the arena's step list: select
/// the unit (the Move mode comes up), move it, watch the AI's turn, switch to Combat,
/// commit the attack, and see it through. Their completion handlers are subscribed from
/// a step's first activation on and do not test whether the step is current.

#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/turn_controller/turn_event_args.h"
#include "helpers/tutorials/tutorial_step_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

/// Done when the input mode changes to Move.
class PlayerInputTutorialStep1Helper : public PlayerInputTutorialStepHelper {
public:
    static void Describe(::stage::Schema<PlayerInputTutorialStep1Helper>& schema) { DescribeStep(schema); }
    void HandlePlayerInputModeChanged(PlayerInputModeId mode) override;
};

/// Move open, Combat locked; done when the tutorial unit starts a move.
class PlayerInputTutorialStep2Helper : public PlayerInputTutorialStepHelper {
public:
    static void Describe(::stage::Schema<PlayerInputTutorialStep2Helper>& schema) { DescribeStep(schema); }
    void Init() override;
    void Start() override;

private:
    void HandleMoveInitiated() { CompleteTutorialStep(); }
};

/// The AI's turn; done when a turn of team 1 ends.
class PlayerInputTutorialStep3Helper : public PlayerInputTutorialStepHelper {
public:
    static void Describe(::stage::Schema<PlayerInputTutorialStep3Helper>& schema) { DescribeStep(schema); }
    base::Ref<ITeamHelper> GetActiveTeam() override { return GetAITeam(); }
    void Start() override;
    void OnDestroy() override;

private:
    void HandleTurnEnd(const TurnEventArgs& args);
};

/// Both modes locked; done when the input mode changes to Combat (the panel's mode
/// button stays usable).
class PlayerInputTutorialStep4Helper : public PlayerInputTutorialStepHelper {
public:
    static void Describe(::stage::Schema<PlayerInputTutorialStep4Helper>& schema) { DescribeStep(schema); }
    void Init() override;
    void HandlePlayerInputModeChanged(PlayerInputModeId mode) override;
};

/// Move locked, Combat open; done when a turn is committed.
class PlayerInputTutorialStep5Helper : public PlayerInputTutorialStepHelper {
public:
    static void Describe(::stage::Schema<PlayerInputTutorialStep5Helper>& schema) { DescribeStep(schema); }
    void Init() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleTurnComplete(const TurnEventArgs&) { CompleteTutorialStep(); }
};

/// Both modes locked; done when the player's team's attack turn has completed.
class PlayerInputTutorialStep6Helper : public PlayerInputTutorialStepHelper {
public:
    static void Describe(::stage::Schema<PlayerInputTutorialStep6Helper>& schema) { DescribeStep(schema); }
    void Init() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleCombatTurnComplete(base::Ref<IUnitHelper> attacker, base::Ref<ITargetableHelper> target);
    void Unfollow();
    base::Ref<ICombatTurnActionHelper> combatTurnAction_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
