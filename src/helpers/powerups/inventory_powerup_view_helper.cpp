/*
 * Shows one inventory powerup and passes its button presses on. Awake hooks up the buttons and
 * finds the unlock panel, the kit and the selection screen; OnEnable then gives the controller
 * this view, the screen and the kit, so it relies on Awake having succeeded. An unlock press opens
 * the panel directly, while a transfer press goes through the controller. The four activate and
 * deactivate methods switch a button's object and then work out the packed view again from what
 * the buttons show.
 */
#include "helpers/powerups/inventory_powerup_view_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/powerups/kit_powerup_selector_helper.h"
#include "helpers/powerups/powerup_helper.h"
#include "helpers/powerups/powerup_select_view_helper.h"
#include "helpers/powerups/powerup_unlock_info_view_helper.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<InventoryPowerupViewHelper>("InventoryPowerupViewHelper");

// Switches the button's whole object, not just whether it takes presses, because UpdatePackedView
// reads that object's active state. An unset button is skipped.
void ShowButton(const base::Ref<::stage::ui::Button>& button, bool shown) {
    if (button)
        button->Owner().SetActive(shown);
}
}  // namespace

void InventoryPowerupViewHelper::Describe(::stage::Schema<InventoryPowerupViewHelper>& schema) {
    schema.Field("unlockPowerupButton", &InventoryPowerupViewHelper::unlockPowerupButton_)
        .Field("transferPowerupButton", &InventoryPowerupViewHelper::transferPowerupButton_)
        .Field("packedView", &InventoryPowerupViewHelper::packedView_)
        .Method("UnlockPowerupButtonClicked", &InventoryPowerupViewHelper::UnlockPowerupButtonClicked)
        .Method("TransferPowerupButtonClicked", &InventoryPowerupViewHelper::TransferPowerupButtonClicked);
}

void InventoryPowerupViewHelper::Awake() {
    // The handler captures this view, so its id is kept for OnDestroy to take it off again. Either
    // button may be left unset in the scene; the view then works without it.
    if (unlockPowerupButton_)
        unlockClick_ =
            unlockPowerupButton_->Clicked.Add([this](::stage::ui::Button&) { UnlockPowerupButtonClicked(); });
    if (transferPowerupButton_)
        transferClick_ = transferPowerupButton_->Clicked.Add(
            [this](::stage::ui::Button&) { TransferPowerupButtonClicked(); });
    ::stage::Stage& stage = GetStage();
    powerupUnlockInfoViewHelper_ = stage.FindObjectOfType<PowerupUnlockInfoViewHelper>(true);
    if (!powerupUnlockInfoViewHelper_)
        throw KestraneException("The Powerup Unlock Info View Helper was not found in the scene.");
    kitPowerupSelectorHelper_ = KitPowerupSelectorHelper::Instance(stage);
    if (!kitPowerupSelectorHelper_)
        throw KestraneException("The Game Powerup Selection Helper was not found in the scene.");
    powerupSelectGUIHelper_ = stage.FindObjectOfType<PowerupSelectViewHelper>(true);
    if (!powerupSelectGUIHelper_)
        throw KestraneException("The Poweup Select GUI Helper was not found in the scene.");
}

void InventoryPowerupViewHelper::OnEnable() {
    // The controller is given plain pointers taken from the references, and they are set again
    // whenever the view is enabled.
    inventoryPowerupGUIController_.SetInventoryPowerupViewHelper(this);
    inventoryPowerupGUIController_.SetPowerupSelectGUIHelper(powerupSelectGUIHelper_.Get());
    inventoryPowerupGUIController_.SetKitPowerupSelectorHelper(kitPowerupSelectorHelper_.Get());
}

void InventoryPowerupViewHelper::OnDestroy() {
    // The button may outlive this view, and a handler left on it would call into a destroyed
    // object.
    if (unlockPowerupButton_)
        unlockPowerupButton_->Clicked.Remove(unlockClick_);
    if (transferPowerupButton_)
        transferPowerupButton_->Clicked.Remove(transferClick_);
}

// Fills the two children independently: one that lacks its Image or Text component is skipped and
// the other is still set.
void InventoryPowerupViewHelper::Init(PowerupHelper& powerupTemplate,
                                      const PowerupMetadata& powerupMetadata) {
    // The whole of the template's picture, as its own sprite.
    if (auto* image = FindChildElement(this, "Powerup Image").GetComponent<::stage::ui::Image>())
        image->sprite = powerupTemplate.GetPowerupImageTexture();
    if (auto* name = FindChildElement(this, "Powerup Name").GetComponent<::stage::ui::Text>())
        name->SetText(powerupMetadata.Name);
}

// Reads the name back from the Image itself instead of keeping a copy, so it reports what was last
// put there. Without an Image component the result is an empty string.
std::string InventoryPowerupViewHelper::GetPowerupSprite() const {
    const auto* image = FindChildElement(this, "Powerup Image").GetComponent<::stage::ui::Image>();
    return image ? image->sprite : std::string();
}

std::string InventoryPowerupViewHelper::GetPowerupName() const {
    const auto* name = FindChildElement(this, "Powerup Name").GetComponent<::stage::ui::Text>();
    return name ? name->text : std::string();
}

void InventoryPowerupViewHelper::UnlockPowerupButtonClicked() {
    GameAudioHelper::PlayButtonTap(GetStage());
    if (powerupUnlockInfoViewHelper_)
        powerupUnlockInfoViewHelper_->Show(*this);
}

void InventoryPowerupViewHelper::TransferPowerupButtonClicked() {
    GameAudioHelper::PlayButtonTap(GetStage());
    inventoryPowerupGUIController_.HandleTransferPowerupButtonClicked();
}

// The button is switched before the packed view is updated, since the update reads the button's
// new state; the other three methods below keep the same order.
void InventoryPowerupViewHelper::ActivateTransferButton() {
    ShowButton(transferPowerupButton_, true);
    UpdatePackedView();
}

void InventoryPowerupViewHelper::DeactivateTransferButton() {
    ShowButton(transferPowerupButton_, false);
    UpdatePackedView();
}

void InventoryPowerupViewHelper::ActivateLockButton() {
    ShowButton(unlockPowerupButton_, true);
    UpdatePackedView();
}

void InventoryPowerupViewHelper::DeactivateLockButton() {
    ShowButton(unlockPowerupButton_, false);
    UpdatePackedView();
}

void InventoryPowerupViewHelper::UpdatePackedView() {
    if (!packedView_)
        return;
    // An unset button counts as not shown, so a view with neither button set always shows its
    // packed view.
    const auto shown = [](const base::Ref<::stage::ui::Button>& button) {
        return button && button->Owner().ActiveSelf();
    };
    // With the transfer button hidden and the unlock button shown, this is true && false, so the
    // packed view is hidden; it appears once the unlock button goes too.
    packedView_->SetActive(!shown(transferPowerupButton_) && !shown(unlockPowerupButton_));
}

}  // namespace varnholt::kestrane::core::stage_helpers
