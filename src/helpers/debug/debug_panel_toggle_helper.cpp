#include "helpers/debug/debug_panel_toggle_helper.h"

#include "helpers/kept_instance.h"
#include "stage/input/input.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<DebugPanelToggleHelper>("DebugPanelToggleHelper");
}

void DebugPanelToggleHelper::Describe(::stage::Schema<DebugPanelToggleHelper>& schema) {
    schema.Field("targets", &DebugPanelToggleHelper::targets_)
        .Method("Toggle", &DebugPanelToggleHelper::Toggle)
        // Before the frame-rate display under it, which keeps the root across loads.
        .WakePriority(-1);
}

void DebugPanelToggleHelper::Awake() {
    // On the root of the tools: a later copy takes them all with it.
    KeepAsInstance(*this);
}

bool DebugPanelToggleHelper::IsShown() const {
    return !targets_.empty() && targets_.front() && targets_.front()->ActiveSelf();
}

void DebugPanelToggleHelper::Toggle() {
    const bool show = !IsShown();
    for (const base::Ref<::stage::Object>& target : targets_)
        if (target)
            target->SetActive(show);
}

void DebugPanelToggleHelper::Update() {
    if (GetStage().Get<::stage::Input>().GetKeyDown(::stage::Key::F3))
        Toggle();
}

}  // namespace varnholt::kestrane::core::stage_helpers
