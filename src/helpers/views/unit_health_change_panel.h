#pragma once
/// Floating health changes: every change of a unit's health makes a number rise over
/// the unit and fade out, red for damage, green for healing (whole points, cut toward
/// zero; a change of less than a point shows nothing). The unit's health part calls
/// the panel; the number belongs to the unit's `HealthViewHelper` and follows it on
/// the screen.
///
/// Scene field of the panel: "healthChangeViewTemplate", the template of one number.
/// Fields of a number: "animationSpeed" (fade per second), "positionOffset" (its drift
/// over the whole fade, canvas units, y up), "negativeColor", "positiveColor",
/// "healthChangeText".

#include <string>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage::ui {
class Text;
}

namespace varnholt::kestrane::core {
class IUnitHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class UnitHealthChangePanel : public ::stage::Component {
public:
    static void Describe(::stage::Schema<UnitHealthChangePanel>& schema);

    /// `healthChange` is signed: below 0 for damage.
    void ShowUnitHealthChange(base::Ref<IUnitHelper> unit, float healthChange);

    std::string healthChangeViewTemplate;
};

class UnitHealthChangeViewHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<UnitHealthChangeViewHelper>& schema);

    void Awake() override;
    /// Starts the number's rise and fade; without a main camera it removes itself at once.
    void ShowHealthChangeText(const Vector3& worldPosition, int healthChange);

    float animationSpeed = 1;
    ::stage::Vec3 positionOffset{0, 1, 0};
    ::stage::Vec4 negativeColor{1, 0, 0, 1};
    ::stage::Vec4 positiveColor{0, 1, 0, 1};
    base::Ref<::stage::ui::Text> healthChangeText;

private:
    ::stage::Routine Fade();
    void Place(float t);

    Vector3 worldPosition_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
