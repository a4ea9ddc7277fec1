#pragma once
/// One powerup of the kit screen's inventory, a page of its carousel: its picture on the
/// child "Powerup Image" and its name on "Powerup Name". An unlocked powerup that the
/// kit lacks shows `transferPowerupButton`, which packs it; a locked one shows
/// `unlockPowerupButton`, which opens the unlock panel naming its tier. Both play the
/// button tap first.
///
/// Scene fields: "unlockPowerupButton", "transferPowerupButton", and "packedView" (may
/// be empty): what shows in their place while neither does, as the kit holds the
/// powerup. It finds the unlock panel, the kit and the screen when it wakes, and throws
/// when one is missing.

#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/powerups/i_inventory_powerup_view_helper.h"
#include "helpers/powerups/powerup_view_helper.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
}

namespace varnholt::kestrane::core::stage_helpers {

class KitPowerupSelectorHelper;
class PowerupSelectViewHelper;
class PowerupUnlockInfoViewHelper;

class InventoryPowerupViewHelper : public DefaultPowerupViewHelper, public IInventoryPowerupViewHelper {
public:
    static void Describe(::stage::Schema<InventoryPowerupViewHelper>& schema);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The template's picture on "Powerup Image", the record's name on "Powerup Name".
    void Init(PowerupHelper& powerupTemplate, const PowerupMetadata& powerupMetadata) override;
    /// The picture shown (a content name of a picture file), and the name.
    std::string GetPowerupSprite() const;
    std::string GetPowerupName() const;

    void UnlockPowerupButtonClicked();
    void TransferPowerupButtonClicked();

    void ActivateTransferButton() override;
    void DeactivateTransferButton() override;
    void ActivateLockButton() override;
    void DeactivateLockButton() override;

private:
    /// The packed view shows exactly while neither button does.
    void UpdatePackedView();

    InventoryPowerupViewController inventoryPowerupGUIController_;
    base::Ref<::stage::ui::Button> unlockPowerupButton_;
    base::Ref<::stage::ui::Button> transferPowerupButton_;
    base::Ref<::stage::Object> packedView_;
    base::Ref<PowerupUnlockInfoViewHelper> powerupUnlockInfoViewHelper_;
    base::Ref<PowerupSelectViewHelper> powerupSelectGUIHelper_;
    base::Ref<KitPowerupSelectorHelper> kitPowerupSelectorHelper_;
    base::HandlerId unlockClick_{};
    base::HandlerId transferClick_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
