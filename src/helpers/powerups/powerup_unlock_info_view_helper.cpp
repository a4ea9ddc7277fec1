/*
 * Fills and toggles a single panel on request. Show copies the data of one inventory view into the
 * widgets and activates the panel, and the close button's handler plays a tap and hides it again.
 * The picture and the texts are optional widgets that are skipped when unassigned, while the panel
 * and the button are checked in Awake. No record is kept, so each Show writes the contents afresh.
 */
#include "helpers/powerups/powerup_unlock_info_view_helper.h"

#include "helpers/audio/game_audio_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/localization/game_localization_helper.h"
#include "helpers/powerups/inventory_powerup_view_helper.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered =
    ::stage::RegisterComponent<PowerupUnlockInfoViewHelper>("PowerupUnlockInfoViewHelper");
}  // namespace

// The strings are the names the schema knows these members by. Renaming a member in C++ while
// keeping its string leaves scene data matching.
void PowerupUnlockInfoViewHelper::Describe(::stage::Schema<PowerupUnlockInfoViewHelper>& schema) {
    schema.Field("powerupUnlockView", &PowerupUnlockInfoViewHelper::powerupUnlockView_)
        .Field("powerupImage", &PowerupUnlockInfoViewHelper::powerupImage_)
        .Field("powerupNameText", &PowerupUnlockInfoViewHelper::powerupNameText_)
        .Field("infoText", &PowerupUnlockInfoViewHelper::infoText_)
        .Field("closeButton", &PowerupUnlockInfoViewHelper::closeButton_)
        .Method("HandleCloseButtonClick", &PowerupUnlockInfoViewHelper::HandleCloseButtonClick)
        .Method("Hide", &PowerupUnlockInfoViewHelper::Hide);
}

void PowerupUnlockInfoViewHelper::Awake() {
    if (!powerupUnlockView_)
        throw KestraneException("The Powerup Unlock View has not been assigned.");
    if (!closeButton_)
        throw KestraneException("The Close Button has not been assigned.");
    // The handler captures this, so its id is kept to let OnDestroy unsubscribe. Otherwise a
    // button that outlives this component would call into a destroyed object.
    closeClick_ = closeButton_->Clicked.Add([this](::stage::ui::Button&) { HandleCloseButtonClick(); });
}

void PowerupUnlockInfoViewHelper::Start() {
    Hide();
}

void PowerupUnlockInfoViewHelper::OnDestroy() {
    if (closeButton_)
        closeButton_->Clicked.Remove(closeClick_);
}

void PowerupUnlockInfoViewHelper::Show(IPowerupViewHelper& view) {
    // The picture and the display name are read from the concrete inventory class, so the
    // interface alone is not enough here.
    auto* inventory = dynamic_cast<InventoryPowerupViewHelper*>(&view);
    if (!inventory)
        throw KestraneException(
            "Powerup View Helper must be of type: "
            "varnholt::kestrane::core::stage_helpers::InventoryPowerupViewHelper.");
    if (powerupImage_)
        powerupImage_->sprite = inventory->GetPowerupSprite();
    if (powerupNameText_)
        powerupNameText_->SetText(inventory->GetPowerupName());
    if (infoText_)
        infoText_->SetText(GetInfoText(inventory->GetMetadata()));
    // Activated last, so the panel appears with the new contents already in place.
    powerupUnlockView_->SetActive(true);
}

std::string PowerupUnlockInfoViewHelper::GetInfoText(const PowerupMetadata& metadata) const {
    return metadata.Name + GameLocalizationHelper::Text(GetStage(), kUnlockInfoKey) +
           std::to_string(metadata.XPTier);
}

void PowerupUnlockInfoViewHelper::Hide() {
    if (powerupUnlockView_)
        powerupUnlockView_->SetActive(false);
}

bool PowerupUnlockInfoViewHelper::IsShown() const {
    // Asks the panel itself instead of keeping a flag, so the answer holds even when other code
    // switches the panel.
    return powerupUnlockView_ && powerupUnlockView_->ActiveSelf();
}

void PowerupUnlockInfoViewHelper::HandleCloseButtonClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    Hide();
}

}  // namespace varnholt::kestrane::core::stage_helpers
