/*
 * Ties one slot of the kit to a widget: the entry at the button's index becomes a powerup object
 * made from a template, whose name and picture the widget then shows. Awake gathers the
 * references, OnEnable hands them to the controller and Start fills the slot, each step using what
 * the one before it set up. A press runs from the engine button through HandleClick to the
 * controller. The base class owns the made powerup, while the derived class owns the widgets and
 * resolves them in Awake, before Start first touches the look.
 */
#include "helpers/views/kit_powerup_button_helper.h"

#include <string>

#include "core/views/i_unit_info_view_helper.h"
#include "helpers/audio/game_audio_helper.h"
#include "helpers/game_manager/game_manager_helper.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/powerups/kit_powerup_selector_helper.h"
#include "helpers/powerups/powerup_helper.h"
#include "helpers/powerups/xml_powerups_database_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/game_kit_powerup_view_helper.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/ui/ui.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Only the concrete button is registered, since the base leaves UpdatePowerupView pure.
const bool registered = ::stage::RegisterComponent<DefaultKitPowerupButton>("DefaultKitPowerupButton");
}  // namespace

void KitPowerupButtonHelper::Awake() {
    GameManagerHelper* manager = GameManagerHelper::Instance(GetStage());
    turnControllerHelper_ = manager ? manager->GetTurnControllerHelper() : nullptr;
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    // References assigned in the scene win; the search only fills gaps. Neither result is checked,
    // so both may still be null when OnEnable passes them on.
    if (!playerTeamHelper_)
        playerTeamHelper_ = GetStage().FindObjectOfType<PlayerInputHelper>(true);
    if (!unitInfoViewHelper_)
        unitInfoViewHelper_ = GetStage().FindObjectOfType<IUnitInfoViewHelper>(true);
}

// Initialise comes last, after the controller has been given its collaborators. The one turn
// controller object serves as both turn order and team source.
void KitPowerupButtonHelper::OnEnable() {
    auto& controller = powerupButtonController_;
    controller.SetPowerupButton(this);
    controller.SetPowerupGameGUIHelper(GetComponentInParent<GameKitPowerupViewHelper>());
    controller.SetTurnControllerHelper(turnControllerHelper_);
    controller.SetTeamsHelper(turnControllerHelper_);
    controller.SetPlayerInputHelper(playerTeamHelper_);
    controller.SetUnitInfoViewHelper(unitInfoViewHelper_);
    controller.Initialise();
}

// An index with no kit entry, or a scene with no selector, makes no powerup, yet the button still
// gets its id, is disabled and takes the default look.
void KitPowerupButtonHelper::Start() {
    if (KitPowerupSelectorHelper* kit = KitPowerupSelectorHelper::Instance(GetStage()))
        if (std::optional<PowerupMetadata> entry = kit->GetPowerup(powerupButtonId_))
            UpdatePowerup(*entry);
    powerupButtonController_.SetId(powerupButtonId_);
    Disable();
    SetDefaultView();
}

void KitPowerupButtonHelper::OnDestroy() {
    powerupButtonController_.HandleDestroy();
}

base::Ref<IPowerupHelper> KitPowerupButtonHelper::GetPowerup() {
    return powerupHelper_ ? base::Ref<IPowerupHelper>(powerupHelper_.Get()) : nullptr;
}

// The old powerup goes first, so if a later step throws, the button holds none rather than the
// previous one.
void KitPowerupButtonHelper::UpdatePowerup(const PowerupMetadata& metadata) {
    DestroyPowerup();
    XMLPowerupsDatabaseHelper* database = XMLPowerupsDatabaseHelper::Instance(GetStage());
    if (!database)
        throw KestraneException("The Powerup Database Helper has not been found in the scene.");
    base::Ref<IPowerupHelper> powerupTemplate =
        database->GetPowerupTemplate(database->GetPowerupType(metadata.Type));
    auto* component = dynamic_cast<PowerupHelper*>(powerupTemplate.Get());
    if (!component)
        throw KestraneException("The powerup template of " + metadata.Type + " is no powerup component.");
    ::stage::Object& made = GetStage().Instantiate(component->Owner(), &Owner());
    made.SetActive(true);
    // The copy repeats the template's whole object, which may carry several powerup components, so
    // the one wanted is found by type name; if two share it, the last is kept.
    for (PowerupHelper* powerup : made.GetComponents<PowerupHelper>())
        if (powerup->TypeName() == component->TypeName())
            powerupHelper_ = powerup;
    // DestroyPowerup cleared the reference above, so null here means that nothing matched, not
    // that an old powerup is still held.
    if (!powerupHelper_)
        throw KestraneException("The powerup made for " + metadata.Type + " lost its component.");
    // Metadata goes in before the refresh, because the view asks the powerup for its name.
    powerupHelper_->SetMetadata(metadata);
    UpdatePowerupView();
}

// Destroys the powerup's whole object, not just the component, and drops the reference with it.
// With no powerup it does nothing, so calling it twice is fine.
void KitPowerupButtonHelper::DestroyPowerup() {
    if (powerupHelper_)
        GetStage().Destroy(powerupHelper_->Owner());
    powerupHelper_ = nullptr;
}

Vector3 KitPowerupButtonHelper::GetGUIPositionXYZ() {
    // A widget is laid out by its rectangle, not its transform: the point is its pivot
    // on the screen, in pixels from the bottom left.
    auto* rect = GetComponent<::stage::ui::RectTransform>();
    if (!rect)
        return ::stage::ToArray(GetTransform().Position());
    ::stage::ui::Ui& ui = GetStage().Get<::stage::ui::Ui>();
    const ::stage::ui::Rect area = ui.RectOf(*rect);
    // For example, a corner at (100, 50), a size of (80, 40) and a pivot of (0.5, 0.5) give (140,
    // 70); a canvas scale of 2 makes that (280, 140).
    const ::stage::Vec2 pivot = area.min + area.Size() * rect->pivot;
    const auto* canvas = GetComponentInParent<::stage::ui::Canvas>();
    const float scale = canvas ? ui.ScaleOf(*canvas) : 1.0f;
    return {pivot.x * scale, pivot.y * scale, 0};
}

void KitPowerupButtonHelper::HandleClick() {
    GameAudioHelper::PlayButtonTap(GetStage());
    powerupButtonController_.HandlePowerupButtonClicked();
}

void DefaultKitPowerupButton::Describe(::stage::Schema<DefaultKitPowerupButton>& schema) {
    // Adds the shared fields and the wake priority, which the fields below do not cover.
    DescribeButton(schema);
    schema.Field("powerupImageTransform", &DefaultKitPowerupButton::powerupImageTransform_)
        .Field("powerupNameTransform", &DefaultKitPowerupButton::powerupNameTransform_)
        .Field("cooldownTextTransform", &DefaultKitPowerupButton::cooldownTextTransform_)
        .Field("defaultMaterial", &DefaultKitPowerupButton::defaultMaterial_)
        .Field("selectedMaterial", &DefaultKitPowerupButton::selectedMaterial_)
        .Field("consumedMaterial", &DefaultKitPowerupButton::consumedMaterial_)
        .Field("icons", &DefaultKitPowerupButton::icons_);
}

void DefaultKitPowerupButton::Awake() {
    KitPowerupButtonHelper::Awake();
    if (!powerupImageTransform_)
        throw KestraneException("The Powerup Image was not assigned.");
    powerupImage_ = powerupImageTransform_->GetComponent<::stage::ui::Image>();
    if (!powerupImage_)
        throw KestraneException("The Powerup Image  must have an Image component.");
    powerupButton_ = GetComponent<::stage::ui::Button>();
    if (!powerupButton_)
        throw KestraneException(Owner().Path() + ": a kit powerup button needs a Button on its own object.");
    if (!powerupNameTransform_)
        throw KestraneException("The Powerup Name object was not assigned.");
    powerupNameText_ = powerupNameTransform_->GetComponent<::stage::ui::Text>();
    if (!powerupNameText_)
        throw KestraneException("The Powerup Name object must have a Text component.");
    if (cooldownTextTransform_)
        cooldownText_ = cooldownTextTransform_->GetComponent<::stage::ui::Text>();
    // An unassigned object and one without a Text both end here with a null text, so past this
    // check the object is known to be set.
    if (!cooldownText_)
        throw KestraneException("The Cooldown Text object was not found assigned.");
    cooldownTextTransform_->SetActive(false);
    // The handler captures this, so its id is kept for OnDestroy to remove it.
    click_ = powerupButton_->Clicked.Add([this](::stage::ui::Button&) { HandleClick(); });
}

void DefaultKitPowerupButton::OnDestroy() {
    // The button is still null if Awake threw before finding it.
    if (powerupButton_)
        powerupButton_->Clicked.Remove(click_);
    KitPowerupButtonHelper::OnDestroy();
}

void DefaultKitPowerupButton::Enable() {
    powerupButton_->SetInteractable(true);
}

void DefaultKitPowerupButton::Disable() {
    powerupButton_->SetInteractable(false);
}

void DefaultKitPowerupButton::SetDefaultView() {
    powerupImage_->colour = defaultMaterial_;
    cooldownTextTransform_->SetActive(false);
}

// Shows whatever number UpdateCooldownView last wrote; this call does not set it.
void DefaultKitPowerupButton::SetCooldownView() {
    powerupImage_->colour = consumedMaterial_;
    cooldownTextTransform_->SetActive(true);
}

void DefaultKitPowerupButton::UpdateCooldownView(int cooldown) {
    cooldownText_->text = std::to_string(cooldown);
}

void DefaultKitPowerupButton::SetSelectedView() {
    powerupImage_->colour = selectedMaterial_;
}

void DefaultKitPowerupButton::UpdatePowerupView() {
    if (!powerupHelper_)
        return;
    powerupImageTransform_->SetActive(true);
    // A type without an entry leaves the sprite as it was, and of two entries for one type the
    // later wins.
    for (const KitPowerupIcon& icon : icons_)
        if (icon.type == powerupHelper_->TypeName())
            powerupImage_->sprite = icon.sprite;
    powerupNameText_->text = powerupHelper_->GetName();
}

}  // namespace varnholt::kestrane::core::stage_helpers
