/*
 * Drives one kit slot: what it displays, the picture it builds from raw pixels, and the removal of
 * its powerup. Awake finds the kit, the screen and the cancel button, and OnEnable passes the
 * first two to the controller together with this view. The controller carries out removals, while
 * the Enable, Disable and Update methods change what is seen. The picture is shared between the
 * slot and its Image, so every change of picture passes through ReleaseTexture first.
 */
#include "helpers/powerups/kit_powerup_view_helper.h"

#include <stdexcept>

#include "helpers/kestrane_exception.h"
#include "helpers/powerups/kit_powerup_selector_helper.h"
#include "helpers/powerups/powerup_select_view_helper.h"
#include "stage/render/image.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<KitPowerupViewHelper>("KitPowerupViewHelper");

::stage::ui::Image* ImageOf(const ::stage::Component* view) {
    // Null when the child has no Image component; the callers check for that before drawing.
    return PowerupViewHelper::FindChildElement(view, "Powerup Image").GetComponent<::stage::ui::Image>();
}
::stage::ui::Text* NameOf(const ::stage::Component* view) {
    return PowerupViewHelper::FindChildElement(view, "Powerup Name (1)").GetComponent<::stage::ui::Text>();
}
}  // namespace

void KitPowerupViewHelper::Describe(::stage::Schema<KitPowerupViewHelper>& schema) {
    schema.Field("powerupNoneSprite", &KitPowerupViewHelper::powerupNoneSprite_)
        .Method("HandleCancelButtonClick", &KitPowerupViewHelper::HandleCancelButtonClick);
}

void KitPowerupViewHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    kitPowerupSelectorHelper_ = KitPowerupSelectorHelper::Instance(stage);
    if (!kitPowerupSelectorHelper_)
        throw KestraneException("The Game Powerup Selection Helper was not found in the scene.");
    powerupSelectGUIHelper_ = stage.FindObjectOfType<PowerupSelectViewHelper>(true);
    if (!powerupSelectGUIHelper_)
        throw KestraneException("The Powerup Select GUI Helper was not found in the scene.");
    cancelButton_ = FindChildElement(this, "Cancel Button").GetComponent<::stage::ui::Button>();
    if (!cancelButton_)
        throw KestraneException("The Cancel Button needs a Button component.");
    cancelClick_ = cancelButton_->Clicked.Add([this](::stage::ui::Button&) { HandleCancelButtonClick(); });
}

void KitPowerupViewHelper::OnEnable() {
    kitPowerupViewController_.SetKitPowerupViewHelper(this);
    kitPowerupViewController_.SetKitPowerupSelectorHelper(kitPowerupSelectorHelper_.Get());
    kitPowerupViewController_.SetPowerupSelectGUIHelper(powerupSelectGUIHelper_.Get());
}

void KitPowerupViewHelper::OnDestroy() {
    // Releases the picture while the slot's object can still be searched for its Image.
    ReleaseTexture();
    if (cancelButton_)
        cancelButton_->Clicked.Remove(cancelClick_);
}

void KitPowerupViewHelper::Enable() {
    if (cancelButton_)
        cancelButton_->SetInteractable(true);
}

void KitPowerupViewHelper::Disable() {
    // Releasing comes before the empty sprite is set, because it clears the same Image; the empty
    // picture is then the last thing put on it.
    ReleaseTexture();
    if (auto* image = ImageOf(this))
        image->sprite = powerupNoneSprite_;
    if (auto* name = NameOf(this))
        name->SetText("");
    if (cancelButton_)
        cancelButton_->SetInteractable(false);
}

void KitPowerupViewHelper::SetPowerup(const PowerupMetadata& metadata) {
    // The record is stored before the event is raised, so a handler that asks the slot for its
    // metadata gets the new powerup.
    SetMetadata(metadata);
    OnPowerupAdded.Raise(metadata);
}

void KitPowerupViewHelper::UpdatePowerupNameView(const std::string& powerupName) {
    if (auto* name = NameOf(this))
        name->SetText(powerupName);
}

void KitPowerupViewHelper::UpdatePowerupImageView(const std::vector<std::uint8_t>& powerupImageBytes) {
    ::stage::ui::Image* image = ImageOf(this);
    // The old picture goes before the size check, so a rejected picture can't leave the previous
    // powerup's image on show.
    ReleaseTexture();
    // 256 x 256 x 4 gives 262144 bytes. Only an exact match is accepted; an empty vector is
    // rejected too.
    constexpr std::size_t kBytes = std::size_t{kImageSize} * kImageSize * 4;
    if (powerupImageBytes.size() != kBytes) {
        // Reading them as a 256 x 256 picture would run past their end or drop some.
        Log().Errorf("{}: a powerup picture must be {} x {} pixels of 32-bit RGBA ({} bytes), not {} bytes",
                     Owner().Path(), kImageSize, kImageSize, kBytes, powerupImageBytes.size());
        if (image)
            image->sprite = powerupNoneSprite_;
        return;
    }
    auto texture = std::make_shared<::stage::Image>();
    texture->width = kImageSize;
    texture->height = kImageSize;
    // Copies the pixels, so the picture doesn't depend on the caller's vector staying alive.
    texture->rgba = powerupImageBytes;
    ::stage::ui::Sprite sprite;
    // The sprite takes its share here, before the texture pointer is moved into the member below
    // and left empty.
    sprite.picture = texture;
    sprite.uv = {{0, 1}, {1, 0}};  // the whole picture; v counts from its top row
    sprite.pixels = {static_cast<float>(kImageSize), static_cast<float>(kImageSize)};
    sprite.pixelsPerUnit = 100;
    powerUpTexture_ = std::move(texture);
    // Stored as a copy first, because the sprite is then moved into the Image and can't be relied
    // on afterwards.
    powerUpSprite_ = sprite;
    if (image)
        image->SetSprite(std::move(sprite));
}

void KitPowerupViewHelper::ReleaseTexture() {
    // Without a picture of its own the slot leaves the Image alone, so repeated calls are harmless
    // and an empty sprite set earlier stays.
    if (!powerUpTexture_)
        return;
    // The image holds a share of the picture too: it lets go of it first.
    if (::stage::Object* child = Owner().FindChild("Powerup Image"))
        if (auto* image = child->GetComponent<::stage::ui::Image>())
            image->ClearSprite();
    powerUpSprite_.reset();
    powerUpTexture_.reset();
}

void KitPowerupViewHelper::Init(PowerupHelper&, const PowerupMetadata&) {
    throw std::logic_error(
        "KitPowerupViewHelper.Init is not implemented: kit slots are filled from the kit.");
}

// A press goes straight to the controller and does not raise OnPowerupRemoved itself; callers that
// need the event use RemovePowerup.
void KitPowerupViewHelper::HandleCancelButtonClick() {
    kitPowerupViewController_.RemoveKitPowerup();
}

void KitPowerupViewHelper::RemovePowerup() {
    // The record is copied before the removal, which may clear the slot's metadata, so the event
    // still names the powerup that was taken out.
    const PowerupMetadata removed = GetMetadata();
    kitPowerupViewController_.RemoveKitPowerup();
    OnPowerupRemoved.Raise(removed);
}

}  // namespace varnholt::kestrane::core::stage_helpers
