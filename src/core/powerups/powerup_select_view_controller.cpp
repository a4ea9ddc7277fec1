/*
 * Redraws the kit screen from the current kit and the player's tier, and handles the clicks that
 * change the kit. A click handler edits the kit through the selector and then asks the screen to
 * refresh, so the views are rebuilt from the kit and not patched one by one. Helpers that are not
 * set are skipped.
 */
#include "core/powerups/powerup_select_view_controller.h"

#include "core/powerups/i_inventory_powerup_view_helper.h"
#include "core/powerups/i_kit_powerup_selector_helper.h"
#include "core/powerups/i_kit_powerup_view_helper.h"
#include "core/powerups/i_powerup_helper.h"
#include "core/powerups/i_powerup_select_view_helper.h"
#include "core/powerups/i_powerups_database_helper.h"
#include "core/user_data/i_user_data_helper.h"

namespace varnholt::kestrane::core {

void PowerupSelectViewController::InitInventory(std::vector<base::Ref<IInventoryPowerupViewHelper>> views) {
    inventoryPowerups_ = std::move(views);
    Refresh();
}

void PowerupSelectViewController::Refresh() {
    // The slots first: the inventory asks them what the kit holds.
    UpdateKitSelectorPowerups();
    UpdateInventoryPowerups();
}

void PowerupSelectViewController::UpdateKitSelectorPowerups() {
    // Without both helpers the slots keep what they last showed.
    if (!kitPowerupSelectorHelper_ || !powerupSelectGUIHelper_)
        return;
    const std::vector<PowerupMetadata> kit = kitPowerupSelectorHelper_->GetPowerupsAll();
    const std::vector<base::Ref<IKitPowerupViewHelper>> slots = powerupSelectGUIHelper_->GetKitPowerupsAll();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const base::Ref<IKitPowerupViewHelper>& slot = slots[i];
        if (!slot)
            continue;
        // Slots past the end of the kit are emptied, so a removed entry does not linger: with 2
        // records and 3 slots, slot index 2 is cleared.
        if (i >= kit.size()) {
            slot->Disable();
            slot->ClearPowerup();
            continue;
        }
        const PowerupMetadata& record = kit[i];
        slot->Enable();
        // The picture comes from the powerup's template, not from the record. Both lookups are
        // declared to throw for an unknown type, which would end the refresh before the later
        // slots and the inventory are updated.
        if (powerupsDatabaseHelper_)
            if (base::Ref<IPowerupHelper> powerupTemplate = powerupsDatabaseHelper_->GetPowerupTemplate(
                    powerupsDatabaseHelper_->GetPowerupType(record.Type)))
                slot->UpdatePowerupImageView(powerupTemplate->GetImageBytes());
        slot->UpdatePowerupNameView(record.Name);
        slot->SetPowerup(record);
    }
}

void PowerupSelectViewController::UpdateInventoryPowerups() {
    // Without user data the tier counts as 0, so only records with an XPTier of 0 or less are
    // unlocked.
    const int tier = userDataHelper_ ? userDataHelper_->GetExperienceTier() : 0;
    for (const base::Ref<IInventoryPowerupViewHelper>& view : inventoryPowerups_) {
        if (!view)
            continue;
        const PowerupMetadata record = view->GetMetadata();
        // The record's own tier is enough: at tier 2, a record with XPTier 2 is unlocked and one
        // with XPTier 3 is locked. Each branch sets both buttons, because the view may still show
        // the state of an earlier refresh.
        if (tier >= record.XPTier) {
            if (powerupSelectGUIHelper_ && powerupSelectGUIHelper_->KitContainsPowerup(record))
                view->DeactivateTransferButton();
            else
                view->ActivateTransferButton();
            view->DeactivateLockButton();
        } else {
            view->DeactivateTransferButton();
            view->ActivateLockButton();
        }
    }
}

base::Ref<IInventoryPowerupViewHelper> PowerupSelectViewController::FindInventoryPowerup(
    const std::string& id) {
    for (const base::Ref<IInventoryPowerupViewHelper>& view : inventoryPowerups_)
        if (view && view->GetMetadata().Id == id)
            return view;
    return nullptr;
}

void InventoryPowerupViewController::HandleTransferPowerupButtonClicked() {
    if (!inventoryPowerupViewHelper_ || !kitPowerupSelectorHelper_)
        return;
    // The kit must change before the refresh, which reads it back.
    kitPowerupSelectorHelper_->AddPowerup(inventoryPowerupViewHelper_->GetMetadata());
    if (powerupSelectGUIHelper_)
        powerupSelectGUIHelper_->Refresh();
}

void KitPowerupViewController::RemoveKitPowerup() {
    if (!kitPowerupViewHelper_ || !kitPowerupSelectorHelper_)
        return;
    kitPowerupSelectorHelper_->RemovePowerup(kitPowerupViewHelper_->GetMetadata());
    if (powerupSelectGUIHelper_)
        powerupSelectGUIHelper_->Refresh();
}

}  // namespace varnholt::kestrane::core
