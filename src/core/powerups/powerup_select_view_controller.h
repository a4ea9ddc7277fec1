#pragma once
/// The kit screen's rules, free of the engine: the slots show the kit in order (a
/// longer kit than there are slots shows its first entries); an inventory powerup the
/// player's experience tier has unlocked offers its transfer button unless the kit
/// holds it, a locked one only its lock button. A transfer or a cancel refreshes both.
/// The inventory view's and the slot's own rules are the two small controllers below.

#include <vector>

#include "base/ref.h"
#include "core/powerups/powerup_metadata.h"

namespace varnholt::kestrane::core {

class IInventoryPowerupViewHelper;
class IKitPowerupSelectorHelper;
class IKitPowerupViewHelper;
class IPowerupSelectViewHelper;
class IPowerupsDatabaseHelper;
class IUserDataHelper;

class PowerupSelectViewController {
public:
    void SetPowerupSelectGUIHelper(base::Ref<IPowerupSelectViewHelper> value) {
        powerupSelectGUIHelper_ = std::move(value);
    }
    void SetKitPowerupSelectorHelper(base::Ref<IKitPowerupSelectorHelper> value) {
        kitPowerupSelectorHelper_ = std::move(value);
    }
    void SetPowerupsDatabaseHelper(base::Ref<IPowerupsDatabaseHelper> value) {
        powerupsDatabaseHelper_ = std::move(value);
    }
    void SetUserDataHelper(base::Ref<IUserDataHelper> value) { userDataHelper_ = std::move(value); }

    /// Keeps the views, then refreshes.
    void InitInventory(std::vector<base::Ref<IInventoryPowerupViewHelper>> views);
    /// The slots from the kit, then the inventory's buttons.
    void Refresh();
    const std::vector<base::Ref<IInventoryPowerupViewHelper>>& GetInventoryPowerupsAll() const {
        return inventoryPowerups_;
    }
    /// The inventory view of that id; empty when none.
    base::Ref<IInventoryPowerupViewHelper> FindInventoryPowerup(const std::string& id);

private:
    void UpdateKitSelectorPowerups();
    void UpdateInventoryPowerups();

    base::Ref<IPowerupSelectViewHelper> powerupSelectGUIHelper_;
    base::Ref<IKitPowerupSelectorHelper> kitPowerupSelectorHelper_;
    base::Ref<IPowerupsDatabaseHelper> powerupsDatabaseHelper_;
    base::Ref<IUserDataHelper> userDataHelper_;
    std::vector<base::Ref<IInventoryPowerupViewHelper>> inventoryPowerups_;
};

/// What every powerup view's controller shares: nothing yet; the views' own rules are
/// the two below.
class PowerupViewController {};

/// An inventory view's transfer: its record goes into the kit, the screen refreshes.
class InventoryPowerupViewController {
public:
    void SetInventoryPowerupViewHelper(base::Ref<IInventoryPowerupViewHelper> value) {
        inventoryPowerupViewHelper_ = std::move(value);
    }
    void SetPowerupSelectGUIHelper(base::Ref<IPowerupSelectViewHelper> value) {
        powerupSelectGUIHelper_ = std::move(value);
    }
    void SetKitPowerupSelectorHelper(base::Ref<IKitPowerupSelectorHelper> value) {
        kitPowerupSelectorHelper_ = std::move(value);
    }
    void HandleTransferPowerupButtonClicked();

private:
    base::Ref<IInventoryPowerupViewHelper> inventoryPowerupViewHelper_;
    base::Ref<IPowerupSelectViewHelper> powerupSelectGUIHelper_;
    base::Ref<IKitPowerupSelectorHelper> kitPowerupSelectorHelper_;
};

/// A slot's cancel: its record leaves the kit, the screen refreshes.
class KitPowerupViewController {
public:
    void SetKitPowerupViewHelper(base::Ref<IKitPowerupViewHelper> value) {
        kitPowerupViewHelper_ = std::move(value);
    }
    void SetKitPowerupSelectorHelper(base::Ref<IKitPowerupSelectorHelper> value) {
        kitPowerupSelectorHelper_ = std::move(value);
    }
    void SetPowerupSelectGUIHelper(base::Ref<IPowerupSelectViewHelper> value) {
        powerupSelectGUIHelper_ = std::move(value);
    }
    void RemoveKitPowerup();

private:
    base::Ref<IKitPowerupViewHelper> kitPowerupViewHelper_;
    base::Ref<IKitPowerupSelectorHelper> kitPowerupSelectorHelper_;
    base::Ref<IPowerupSelectViewHelper> powerupSelectGUIHelper_;
};

}  // namespace varnholt::kestrane::core
