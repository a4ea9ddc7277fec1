#pragma once
/// One button of the in-game kit panel: it shows one powerup of the player's kit
/// (none when the kit is shorter), puts its bonus on the picked unit when pressed, and
/// counts its cooldown down by rounds.

#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/powerups/powerup_metadata.h"

namespace varnholt::kestrane::core {

class IPowerupHelper;

/// OnSelectionChanged: whether the powerup is now on.
using PowerupButtonSelectionChangedHandler = base::Event<bool>;

class IKitPowerupButtonHelper {
public:
    virtual ~IKitPowerupButtonHelper() = default;
    /// The kit index the button shows.
    virtual int GetId() = 0;
    virtual void SetId(int id) = 0;
    /// The button takes presses, or not.
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    /// The ready look, no cooldown number.
    virtual void SetDefaultView() = 0;
    virtual void StartCooldown() = 0;
    /// The spent look with the cooldown number.
    virtual void SetCooldownView() = 0;
    virtual void UpdateCooldownView(int cooldown) = 0;
    virtual void SetSelectedView() = 0;
    virtual bool IsSelected() = 0;
    /// The powerup made for the kit entry; empty without one.
    virtual base::Ref<IPowerupHelper> GetPowerup() = 0;
    /// The button's place on the screen, in pixels from the bottom left, for pointing at it.
    virtual Vector3 GetGUIPositionXYZ() = 0;
    /// Makes the powerup of the record (in place of any earlier one) and shows it.
    virtual void UpdatePowerup(const PowerupMetadata& metadata) = 0;
    virtual void DestroyPowerup() = 0;
    virtual void HandlePowerupSelectionChanged(bool selected) = 0;
    virtual PowerupButtonSelectionChangedHandler& OnSelectionChanged() = 0;
};

}  // namespace varnholt::kestrane::core
