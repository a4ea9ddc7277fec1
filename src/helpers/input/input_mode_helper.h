#pragma once
/// The common part of every input mode component: it sits on the object of the player
/// input, knows the turn controller of the game manager and the action panel (scene
/// field "playerInputViewHelper"), and can be frozen, which greys its button on the
/// panel. Made without a turn controller, without a player input on its object or
/// without a panel, it throws.

#include "base/ref.h"
#include "core/input/i_input_mode_helper.h"
#include "core/input/i_player_input_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class TurnControllerHelper;

class InputModeHelper : public ::stage::Component, public IInputModeHelper {
public:
    /// The fields every mode shares, for the modes' own Describe.
    template <class Mode>
    static void DescribeMode(::stage::Schema<Mode>& schema) {
        schema.Field("playerInputViewHelper", &InputModeHelper::playerInputViewHelper_);
    }

    void Freeze() override;
    void Unfreeze() override;
    bool IsFrozen() override { return freeze_; }
    PlayerInputModeId GetInputModeId() override { return playerInputMode_; }
    void Awake() override;
    /// The action panel, for modes made in code; scene data sets it otherwise.
    void SetPlayerInputViewHelper(base::Ref<IPlayerInputViewHelper> panel) {
        playerInputViewHelper_ = std::move(panel);
    }

protected:
    explicit InputModeHelper(PlayerInputModeId mode) : playerInputMode_(mode) {}

    PlayerInputModeId playerInputMode_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    base::Ref<IPlayerInputHelper> playerInputHelper_;
    base::Ref<IPlayerInputViewHelper> playerInputViewHelper_;
    bool freeze_ = false;
};

/// The mode of no order: every operation does nothing.
class IdleInputModeHelper : public InputModeHelper {
public:
    static void Describe(::stage::Schema<IdleInputModeHelper>& schema) { DescribeMode(schema); }
    IdleInputModeHelper() : InputModeHelper(PlayerInputModeId::None) {}
    void InitInputMode(base::Ref<IUnitHelper>) override {}
    void CancelInputMode(base::Ref<IUnitHelper>) override {}
    void UpdateInputMode(base::Ref<IUnitHelper>) override {}
    void ConfirmInputMode(base::Ref<IUnitHelper>) override {}
};

}  // namespace varnholt::kestrane::core::stage_helpers
