#pragma once
/// The views of the kit screen that show one powerup record: the base that keeps the
/// record, and the abstract default the screen's views derive from. An empty view
/// answers a record with an empty id.
///
/// `FindChildElement(view, name)` is how the views reach their widgets: the direct
/// child of that name, or a KestraneException "Child element '<name>' was not found.".

#include <string>

#include "core/powerups/i_powerup_view_helper.h"
#include "core/powerups/powerup_select_view_controller.h"
#include "stage/world/component.h"

namespace stage {
class Object;
}

namespace varnholt::kestrane::core::stage_helpers {

class PowerupHelper;

class PowerupViewHelper : public ::stage::Component, public virtual IPowerupViewHelper {
public:
    void SetMetadata(const PowerupMetadata& powerupMetadata) override { powerupMetadata_ = powerupMetadata; }
    PowerupMetadata GetMetadata() override { return powerupMetadata_; }

    /// Shows the powerup of that template and record.
    virtual void Init(PowerupHelper& powerupTemplate, const PowerupMetadata& powerupMetadata) = 0;
    /// Forgets the record.
    virtual void ClearPowerup() { powerupMetadata_ = {}; }
    const std::string& GetPowerupId() const { return powerupMetadata_.Id; }

    /// The direct child of the view's object by that name; throws when either is missing.
    static ::stage::Object& FindChildElement(const ::stage::Component* view, const std::string& name);

protected:
    PowerupViewController powerupGUIController_;
    PowerupMetadata powerupMetadata_;
};

class DefaultPowerupViewHelper : public PowerupViewHelper {};

}  // namespace varnholt::kestrane::core::stage_helpers
