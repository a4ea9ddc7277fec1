#pragma once
/// One slot of the kit on the kit screen: the packed powerup's picture on the child
/// "Powerup Image", its name on "Powerup Name (1)", and the child "Cancel Button", which
/// takes it out of the kit. An empty slot shows `powerupNoneSprite` and no name, and its
/// cancel button takes no presses.
///
/// The slot makes the picture it shows from the template's raw pixels (256 x 256, 32-bit
/// RGBA, rows from the top) and owns it: a new picture, an empty slot and the slot's end
/// let go of the old one. Pixels of another size show the empty picture and log an error.
///
/// Scene fields: "powerupNoneSprite" (a sprite name). It finds the kit and the screen
/// when it wakes, and throws when one or the cancel button is missing.

#include <memory>
#include <optional>
#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/powerups/i_kit_powerup_view_helper.h"
#include "helpers/powerups/powerup_view_helper.h"
#include "stage/ui/image_library.h"
#include "stage/world/schema.h"

namespace stage {
struct Image;
}
namespace stage::ui {
class Button;
}

namespace varnholt::kestrane::core::stage_helpers {

class KitPowerupSelectorHelper;
class PowerupSelectViewHelper;

using KitPowerupEventHandler = base::Event<const PowerupMetadata&>;

class KitPowerupViewHelper : public DefaultPowerupViewHelper, public IKitPowerupViewHelper {
public:
    static void Describe(::stage::Schema<KitPowerupViewHelper>& schema);
    static constexpr int kImageSize = 256;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Enable() override;
    void Disable() override;
    void ClearPowerup() override { PowerupViewHelper::ClearPowerup(); }
    void UpdatePowerupNameView(const std::string& powerupName) override;
    void UpdatePowerupImageView(const std::vector<std::uint8_t>& powerupImageBytes) override;
    void SetPowerup(const PowerupMetadata& metadata) override;
    /// Kit slots are filled from the kit, never from a template: throws std::logic_error.
    void Init(PowerupHelper& powerupTemplate, const PowerupMetadata& powerupMetadata) override;

    void HandleCancelButtonClick();
    /// Takes the slot's powerup out of the kit, then raises OnPowerupRemoved with it.
    void RemovePowerup();

    /// The picture the slot made, while it shows one.
    std::shared_ptr<const ::stage::Image> GetPowerupTexture() const { return powerUpTexture_; }

    KitPowerupEventHandler OnPowerupAdded;
    KitPowerupEventHandler OnPowerupRemoved;

private:
    /// Lets go of the slot's own picture.
    void ReleaseTexture();

    KitPowerupViewController kitPowerupViewController_;
    std::string powerupNoneSprite_;
    base::Ref<KitPowerupSelectorHelper> kitPowerupSelectorHelper_;
    base::Ref<PowerupSelectViewHelper> powerupSelectGUIHelper_;
    base::Ref<::stage::ui::Button> cancelButton_;
    base::HandlerId cancelClick_{};
    std::optional<::stage::ui::Sprite> powerUpSprite_;
    std::shared_ptr<const ::stage::Image> powerUpTexture_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
