#pragma once
/// A button of the in-game kit panel. It shows the kit entry of its index
/// ("powerupButtonId": 0, 1, 2; the kit of the KitPowerupSelectorHelper when it starts):
/// it makes that powerup from its template, as its child, and then starts disabled. Its
/// rules are KitPowerupButtonController's; the look is the subclass's.
///
/// Scene fields: "powerupButtonId", "playerTeamHelper" (the player input; else the one
/// of the loaded scenes), "unitInfoViewHelper" (the unit information panel; else the one
/// of the loaded scenes, if any). Made without a turn order, it throws.
///
/// It wakes before the player input, so that its controller hears a turn's completion
/// before the input controller's reset can take the bonus off.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/views/i_kit_powerup_button_helper.h"
#include "core/views/kit_powerup_button_controller.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Button;
class Image;
class Text;
}  // namespace stage::ui

namespace varnholt::kestrane::core {
class IUnitInfoViewHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class GameKitPowerupViewHelper;
class PlayerInputHelper;
class PowerupHelper;
class TurnControllerHelper;

class KitPowerupButtonHelper : public ::stage::Component, public IKitPowerupButtonHelper {
public:
    /// Kit buttons wake before the player input (see above).
    static constexpr int kWakePriority = -50;

    template <class T>
    static void DescribeButton(::stage::Schema<T>& schema) {
        schema.Field("powerupButtonId", &KitPowerupButtonHelper::powerupButtonId_)
            .Field("playerTeamHelper", &KitPowerupButtonHelper::playerTeamHelper_)
            .Field("unitInfoViewHelper", &KitPowerupButtonHelper::unitInfoViewHelper_)
            .WakePriority(kWakePriority);
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    int GetId() override { return powerupButtonController_.GetId(); }
    void SetId(int id) override { powerupButtonController_.SetId(id); }
    void StartCooldown() override { SetCooldownView(); }
    bool IsSelected() override { return powerupButtonController_.IsSelected(); }
    base::Ref<IPowerupHelper> GetPowerup() override;
    void UpdatePowerup(const PowerupMetadata& metadata) override;
    void DestroyPowerup() override;
    void HandlePowerupSelectionChanged(bool selected) override { onSelectionChanged_.Raise(selected); }
    PowerupButtonSelectionChangedHandler& OnSelectionChanged() override { return onSelectionChanged_; }
    /// The button's pivot on the screen, in pixels from the bottom left.
    Vector3 GetGUIPositionXYZ() override;

    KitPowerupButtonController& Controller() { return powerupButtonController_; }

protected:
    /// Shows the made powerup (its picture and name).
    virtual void UpdatePowerupView() = 0;
    /// A press: the tap, then the controller's rules.
    void HandleClick();

    KitPowerupButtonController powerupButtonController_;
    int powerupButtonId_ = 0;
    base::Ref<PowerupHelper> powerupHelper_;
    base::Ref<PlayerInputHelper> playerTeamHelper_;
    base::Ref<IUnitInfoViewHelper> unitInfoViewHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    PowerupButtonSelectionChangedHandler onSelectionChanged_;
};

/// The picture a kit button shows for a kind of powerup.
struct KitPowerupIcon {
    /// The powerup component's type name.
    std::string type;
    /// A sprite of the theme's sheet.
    std::string sprite;
    static void Describe(::stage::Schema<KitPowerupIcon>& schema) {
        schema.Field("type", &KitPowerupIcon::type).Field("sprite", &KitPowerupIcon::sprite);
    }
};

/// The kit button of the game's screens: a button with the powerup's picture, its name
/// below and the rounds of its cooldown over the picture. The picture's material (for
/// a widget image, the tint it is drawn with) is `defaultMaterial` when ready,
/// `selectedMaterial` while its bonus is on and `consumedMaterial` during the cooldown.
///
/// Scene fields: "powerupImageTransform" (with an Image), "powerupNameTransform" and
/// "cooldownTextTransform" (each with a Text), the three materials (RGBA tints), "icons"
/// (the picture of each kind of powerup; the powerup's own picture when it has one); a
/// Button on its own object.
class DefaultKitPowerupButton : public KitPowerupButtonHelper {
public:
    static void Describe(::stage::Schema<DefaultKitPowerupButton>& schema);

    void Awake() override;
    void OnDestroy() override;

    void Enable() override;
    void Disable() override;
    void SetDefaultView() override;
    void SetCooldownView() override;
    void UpdateCooldownView(int cooldown) override;
    void SetSelectedView() override;

protected:
    void UpdatePowerupView() override;

private:
    base::Ref<::stage::Object> powerupImageTransform_;
    base::Ref<::stage::Object> powerupNameTransform_;
    base::Ref<::stage::Object> cooldownTextTransform_;
    ::stage::Vec4 defaultMaterial_{1, 1, 1, 1};
    ::stage::Vec4 selectedMaterial_{0.985f, 0.64f, 0.25f, 1};
    ::stage::Vec4 consumedMaterial_{0.45f, 0.48f, 0.55f, 0.8f};
    // Found from the transforms when the button wakes.
    base::Ref<::stage::ui::Image> powerupImage_;
    base::Ref<::stage::ui::Button> powerupButton_;
    base::Ref<::stage::ui::Text> powerupNameText_;
    base::Ref<::stage::ui::Text> cooldownText_;
    std::vector<KitPowerupIcon> icons_;
    base::HandlerId click_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
