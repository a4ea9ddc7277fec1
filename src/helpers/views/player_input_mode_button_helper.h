#pragma once
/// One input-mode button of the unit action panel: a click plays the tap sound
/// and raises `OnPlayerInputModeButtonClick` with its mode ("playerInputMode",
/// set in the scene). Needs its button (scene field "button"); without it it
/// throws when it wakes.

#include "base/event.h"
#include "base/ref.h"
#include "core/input/player_input_mode_id.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

using PlayerInputModeButtonClick = base::Event<PlayerInputModeId>;

class PlayerInputModeButtonHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<PlayerInputModeButtonHelper>& schema);

    void Awake() override;
    void OnDestroy() override;

    /// Its button interactable, or not.
    void Enable();
    void Disable();

    PlayerInputModeId GetPlayerInputMode() const { return playerInputMode_; }
    ::stage::ui::Button* GetButton() const { return button_.Get(); }

    PlayerInputModeButtonClick OnPlayerInputModeButtonClick;

private:
    void HandleClick();

    PlayerInputModeId playerInputMode_ = PlayerInputModeId::None;
    base::Ref<::stage::ui::Button> button_;
    base::HandlerId click_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
