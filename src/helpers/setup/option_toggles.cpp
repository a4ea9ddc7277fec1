/*
 * Gives the set-up screens their option toggles: a component carries one value that a screen reads
 * when it writes the game configuration, and two free functions find a group's toggles and the one
 * that is on. Neither function keeps state, so callers see the toggles as they are at that moment.
 */
#include "helpers/setup/option_toggles.h"

#include "helpers/audio/game_audio_helper.h"
#include "stage/ui/image.h"
#include "stage/ui/toggle.h"
#include "stage/world/object.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<ColorSetViewHelper>("ColorSetViewHelper") &&
                        ::stage::RegisterComponent<UnitTypeToggleHelper>("UnitTypeToggleHelper");
}

void ColorSetViewHelper::Describe(::stage::Schema<ColorSetViewHelper>& schema) {
    schema.Field("colorSetId", &ColorSetViewHelper::colorSetId_)
        .Method("OnTogglePressed", &ColorSetViewHelper::OnTogglePressed);
}

void ColorSetViewHelper::OnTogglePressed() {
    GameAudioHelper::PlayButtonTap(GetStage());
}

void UnitTypeToggleHelper::Describe(::stage::Schema<UnitTypeToggleHelper>& schema) {
    schema.Field("toggle", &UnitTypeToggleHelper::toggle_)
        .Field("lockImage", &UnitTypeToggleHelper::lockImage_)
        .Field("unitName", &UnitTypeToggleHelper::unitName_)
        .Method("Enable", &UnitTypeToggleHelper::Enable)
        .Method("OnTogglePressed", &UnitTypeToggleHelper::OnTogglePressed);
}

void UnitTypeToggleHelper::Enable() {
    // Both references are optional and handled separately: a toggle without a lock picture is
    // still switched on.
    if (toggle_) {
        toggle_->SetInteractable(true);
        toggle_->SetIsOn(true);
    }
    if (lockImage_)
        lockImage_->Owner().SetActive(false);
}

void UnitTypeToggleHelper::OnTogglePressed() {
    GameAudioHelper::PlayButtonTap(GetStage());
}

std::vector<::stage::ui::Toggle*> TogglesUnder(const base::Ref<::stage::ui::ToggleGroup>& group) {
    if (!group)
        return {};
    return group->Owner().GetComponentsInChildren<::stage::ui::Toggle>(true);
}

::stage::ui::Toggle* FirstOn(const base::Ref<::stage::ui::ToggleGroup>& group) {
    // A missing group gives an empty list, so the result is null just as when none is on.
    for (::stage::ui::Toggle* toggle : TogglesUnder(group))
        if (toggle->isOn)
            return toggle;
    return nullptr;
}

}  // namespace varnholt::kestrane::core::stage_helpers
