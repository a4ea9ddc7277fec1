#pragma once
/// Stand-ins for what the input modes drive: the action panel, whose confirm button a
/// mode validates, and a range view that is only shown and hidden.

#include <optional>

#include "base/ref.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/input/player_input_mode_id.h"
#include "core/maths/transformation_helper.h"

namespace input_fakes {

/// The action panel: records whether its confirm button may be pressed.
template <class Base = base::Trackable>
class ConfirmPanel : public Base, public varnholt::kestrane::core::IPlayerInputViewHelper {
public:
    std::optional<bool> confirmable;
    void EnableInputMode(varnholt::kestrane::core::PlayerInputModeId) override {}
    void DisableInputMode(varnholt::kestrane::core::PlayerInputModeId) override {}
    void FreezeInput() override {}
    void UnfreezeInput() override {}
    void Show(base::Ref<varnholt::kestrane::core::IUnitHelper>) override {}
    void Hide() override {}
    void ShowTimer(const varnholt::kestrane::core::Vector3&) override {}
    void HideTimer() override {}
    void Validate() override { confirmable = true; }
    void Invalidate() override { confirmable = false; }
    void UpdatePosition(const varnholt::kestrane::core::Vector3&) override {}
    void SetPosition(const varnholt::kestrane::core::Vector3&) override {}
};

/// A view of a unit's range (the move ring, the attack disc): shown or not.
template <class View, class Base = base::Trackable>
class ShownView : public Base, public View {
public:
    bool shown = false;
    void Show(base::Ref<varnholt::kestrane::core::IUnitHelper>) override { shown = true; }
    void Hide() override { shown = false; }
};

}  // namespace input_fakes
