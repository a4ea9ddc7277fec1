#pragma once
/// Values carried by the set-up screens' option toggles, read from the toggle that is
/// on: `ColorSetViewHelper` a team colour set, `UnitTypeToggleHelper` a unit kind the
/// game allows (its lock picture hides when it is enabled). "OnTogglePressed" plays the
/// tap; the scene data binds it to the toggle.

#include <string>
#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Image;
class Toggle;
class ToggleGroup;
}  // namespace stage::ui

namespace varnholt::kestrane::core::stage_helpers {

class ColorSetViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ColorSetViewHelper>& schema);
    void OnTogglePressed();
    int GetColorSetId() const { return colorSetId_; }

private:
    int colorSetId_ = -1;
};

class UnitTypeToggleHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<UnitTypeToggleHelper>& schema);
    /// Interactable and on, its lock hidden.
    void Enable();
    void OnTogglePressed();
    const std::string& GetUnitName() const { return unitName_; }

private:
    base::Ref<::stage::ui::Toggle> toggle_;
    base::Ref<::stage::ui::Image> lockImage_;
    std::string unitName_;
};

/// The toggles below a group's object, in hierarchy order (inactive ones too): the
/// set-up screens read them before the toggles themselves have woken. None for no group.
std::vector<::stage::ui::Toggle*> TogglesUnder(const base::Ref<::stage::ui::ToggleGroup>& group);
/// The first of them that is on, or null.
::stage::ui::Toggle* FirstOn(const base::Ref<::stage::ui::ToggleGroup>& group);

}  // namespace varnholt::kestrane::core::stage_helpers
