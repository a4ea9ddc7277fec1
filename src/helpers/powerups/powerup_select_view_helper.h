#pragma once
/// The kit screen: every powerup of the database as an inventory view, and the kit's
/// slots (`kitPowerupViews`). When it starts it makes one inventory view a frame, in
/// table order; then the subclass lays them out and the slots and buttons are filled
/// from the kit and the player's experience tier (PowerupSelectViewController). Until
/// then the slots show nothing.
///
/// It finds the kit, the powerup database and the player's profile when it wakes, and
/// throws when one is missing.
///
/// `DefaultPowerupSelectGUIHelper` is the screen of the scenes: copies of
/// `inventoryPowerupCanvas` under `inventoryPowerupPanel`, each a page of `carouselMenu`,
/// turned to face the viewer.

#include <vector>

#include "base/ref.h"
#include "core/powerups/i_powerup_select_view_helper.h"
#include "core/powerups/powerup_select_view_controller.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class Object;
}
namespace stage::ui {
class CarouselMenu;
}

namespace varnholt::kestrane::core::stage_helpers {

class KitPowerupSelectorHelper;
class KitPowerupViewHelper;
class UserDataHelper;
class XMLPowerupsDatabaseHelper;

class PowerupSelectViewHelper : public ::stage::Component, public IPowerupSelectViewHelper {
public:
    template <class T>
    static void DescribeScreen(::stage::Schema<T>& schema) {
        schema.Field("kitPowerupViews", &PowerupSelectViewHelper::kitPowerupViews_);
    }

    std::vector<base::Ref<IKitPowerupViewHelper>> GetKitPowerupsAll() override;
    bool KitContainsPowerup(const PowerupMetadata& powerupMetadata) override;
    void Refresh() override { powerupSelectGUIController_.Refresh(); }
    const std::vector<base::Ref<IInventoryPowerupViewHelper>>& GetInventoryPowerupsAll() const {
        return powerupSelectGUIController_.GetInventoryPowerupsAll();
    }
    /// Whether the inventory is built and laid out.
    bool IsReady() const { return ready_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

protected:
    /// Builds the inventory, lays it out, fills slots and buttons.
    virtual ::stage::Routine StartScreen();
    /// One inventory view a frame, then hands them to the controller.
    ::stage::Routine InitInventory();
    /// Lays the inventory views out, once all exist.
    virtual void InitInventoryPowerupViews() = 0;

    PowerupSelectViewController powerupSelectGUIController_;
    std::vector<base::Ref<KitPowerupViewHelper>> kitPowerupViews_;
    base::Ref<XMLPowerupsDatabaseHelper> powerupsDatabaseHelper_;
    base::Ref<KitPowerupSelectorHelper> gamePowerupSelectionHelper_;
    base::Ref<UserDataHelper> userDataHelper_;

private:
    bool ready_ = false;
};

class DefaultPowerupSelectGUIHelper : public PowerupSelectViewHelper {
public:
    static void Describe(::stage::Schema<DefaultPowerupSelectGUIHelper>& schema);

    /// A copy of the inventory view template under the panel, active.
    base::Ref<IInventoryPowerupViewHelper> Instantiate() override;
    ::stage::ui::CarouselMenu* GetCarouselMenu() const { return carouselMenu_.Get(); }

protected:
    void InitInventoryPowerupViews() override;

private:
    base::Ref<::stage::Object> inventoryPowerupCanvas_;
    base::Ref<::stage::Object> inventoryPowerupPanel_;
    base::Ref<::stage::ui::CarouselMenu> carouselMenu_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
