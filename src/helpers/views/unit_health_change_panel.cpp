/*
 * Spawns a short-lived number for a health change and animates it until it removes itself. The
 * panel filters the change, finds the unit's health view and creates an object from the template;
 * the number's own component then fills the text and runs a routine that fades and moves it frame
 * by frame. Each number keeps its own world point and timer, so several can be on screen together.
 */
#include "helpers/views/unit_health_change_panel.h"

#include <cmath>
#include <string>

#include "core/unit/i_unit_helper.h"
#include "helpers/destruction/health_view_helper.h"
#include "helpers/unit/unit_helper.h"
#include "helpers/views/screen_point.h"
#include "stage/ui/rect_transform.h"
#include "stage/ui/text.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void UnitHealthChangePanel::Describe(::stage::Schema<UnitHealthChangePanel>& schema) {
    schema.Field("healthChangeViewTemplate", &UnitHealthChangePanel::healthChangeViewTemplate);
}

void UnitHealthChangeViewHelper::Describe(::stage::Schema<UnitHealthChangeViewHelper>& schema) {
    schema.Field("animationSpeed", &UnitHealthChangeViewHelper::animationSpeed)
        .Field("positionOffset", &UnitHealthChangeViewHelper::positionOffset)
        .Field("negativeColor", &UnitHealthChangeViewHelper::negativeColor)
        .Field("positiveColor", &UnitHealthChangeViewHelper::positiveColor)
        .Field("healthChangeText", &UnitHealthChangeViewHelper::healthChangeText);
}

namespace {
// The two registrations are chained: the second runs only if the first returns true.
const bool registered = ::stage::RegisterComponent<UnitHealthChangePanel>("UnitHealthChangePanel") &&
                        ::stage::RegisterComponent<UnitHealthChangeViewHelper>("UnitHealthChangeViewHelper");
}

void UnitHealthChangePanel::ShowUnitHealthChange(base::Ref<IUnitHelper> unit, float healthChange) {
    // Cut toward zero, so -3.7 shows as -3, while 0.9 and -0.9 become 0 and create nothing.
    const int change = static_cast<int>(std::trunc(healthChange));
    if (change == 0)
        return;
    auto* component = dynamic_cast<UnitHelper*>(unit.Get());
    HealthViewHelper* healthView =
        component ? component->GetComponentInChildren<HealthViewHelper>(true) : nullptr;
    // Checked before the template is instantiated, so a unit without a health view leaves no stray
    // object behind.
    if (!healthView)
        return;
    ::stage::Object& object = GetStage().Instantiate(healthChangeViewTemplate, &Owner());
    auto* number = object.GetComponent<UnitHealthChangeViewHelper>();
    if (!number) {
        // The new object could never fade and remove itself without the component, so it is
        // destroyed here.
        GetStage().Destroy(object);
        GetStage().Log().Error("The health change template '" + healthChangeViewTemplate +
                               "' has no Unit Health Change View Helper.");
        return;
    }
    number->ShowHealthChangeText(::stage::ToArray(healthView->GetTransform().Position()), change);
}

void UnitHealthChangeViewHelper::Awake() {
    if (!healthChangeText)
        healthChangeText = GetComponentInChildren<::stage::ui::Text>(true);
}

void UnitHealthChangeViewHelper::ShowHealthChangeText(const Vector3& worldPosition, int healthChange) {
    // With no screen point there is nowhere to draw, and since the routine that would destroy the
    // object never starts, it has to go now.
    if (!MainCameraScreenPoint(GetStage(), worldPosition)) {
        GetStage().Destroy(Owner());
        return;
    }
    worldPosition_ = worldPosition;
    if (healthChangeText) {
        healthChangeText->SetText(std::to_string(healthChange));
        healthChangeText->colour = healthChange < 0 ? negativeColor : positiveColor;
    }
    // Places the number before the routine starts; at t = 1 the drift is zero.
    Place(1);
    StartRoutine(Fade());
}

void UnitHealthChangeViewHelper::Place(float t) {
    auto* rect = GetComponent<::stage::ui::RectTransform>();
    // The world point is fixed when the number starts but projected again on each call, so the
    // number keeps to that spot when the camera moves.
    std::optional<Vector3> screen = MainCameraScreenPoint(GetStage(), worldPosition_);
    if (!rect || !screen)
        return;
    PlaceAtScreenPoint(*rect, *screen);
    // Drift grows as t falls: with an offset of (0, 1), t = 0.25 adds 0.75 upward.
    rect->position += ::stage::Vec2(positionOffset.x, positionOffset.y) * (1 - t);
}

::stage::Routine UnitHealthChangeViewHelper::Fade() {
    // Runs from 1 down to 0 at animationSpeed per second, so the speed must be above zero for the
    // loop to end. At speed 1 and frames of 0.25 s, the number is placed at t = 1, 0.75, 0.5 and
    // 0.25, then destroyed.
    float t = 1;
    while (t > 0) {
        const float step = animationSpeed * GetStage().GetClock().DeltaTime();
        if (healthChangeText)
            healthChangeText->colour.a -= step;
        Place(t);
        t -= step;
        co_await ::stage::NextFrame{};
    }
    GetStage().Destroy(Owner());
}

}  // namespace varnholt::kestrane::core::stage_helpers
