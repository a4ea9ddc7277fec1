/*
 * Keeps a clicked on/off state and, through a shared group, makes toggles exclude each other. A
 * toggle joins its group in Awake and leaves it in OnDestroy. A change runs through SetIsOn, which
 * shows the tick, lets the group turn the others off, and then notifies.
 */
#include "stage/ui/toggle.h"

#include <algorithm>

#include "stage/ui/graphic.h"

namespace stage::ui {

void Toggle::Describe(Schema<Toggle>& schema) {
    DescribeSelectable(schema);
    schema.Field("isOn", &Toggle::isOn)
        .Field("group", &Toggle::group)
        .Field("check", &Toggle::check)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetOn", &Toggle::SetOn);
}
void ToggleGroup::Describe(Schema<ToggleGroup>& schema) {
    schema.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}
const bool registeredToggle = RegisterComponent<Toggle>("Toggle");
const bool registeredGroup = RegisterComponent<ToggleGroup>("ToggleGroup");

void Toggle::Awake() {
    Selectable::Awake();
    if (ToggleGroup* g = group.Get())
        g->Register(*this);
    ShowCheck();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get())
        g->Unregister(*this);
}

void Toggle::OnClick(const PointerEvent&) {
    if (!IsInteractable())
        return;
    ToggleGroup* g = group.Get();
    if (isOn && g && !g->allowSwitchOff)
        return;
    SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn)
        return;
    // Stored before the group hears of it. With A on and B clicked, B is already on when A is
    // turned off and announces it, and B announces itself last. Turning off never calls the group,
    // so the calls do not loop.
    isOn = on;
    ShowCheck();
    if (on)
        if (ToggleGroup* g = group.Get())
            g->NotifyOn(*this);
    if (notify) {
        onValueChanged.Invoke(base::Value(on));
        Changed.Raise(*this, on);
    }
}

void Toggle::ShowCheck() {
    if (Graphic* g = check.Get())
        g->SetEnabled(isOn);
}

void ToggleGroup::Start() {
    // Scene data may switch several on; the first keeps its state.
    bool seen = false;
    for (Toggle* toggle : Toggles()) {
        if (!toggle->isOn)
            continue;
        // With A, B and C all on, A stays on while B and C go off without notifying.
        if (seen)
            toggle->SetIsOn(false, false);
        seen = true;
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries whose toggle is gone are dropped along the way.
    std::erase_if(toggles_, [&](const base::Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyOn(Toggle& on) {
    for (Toggle* toggle : Toggles())
        if (toggle != &on && toggle->isOn)
            toggle->SetIsOn(false);
}

bool ToggleGroup::AnyOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : Toggles())
        if (toggle->isOn)
            on.push_back(toggle);
    return on;
}

// A fresh list, so handlers run by NotifyOn can change `toggles_` without upsetting its loop.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> all;
    for (const auto& ref : toggles_)
        if (Toggle* toggle = ref.Get())
            all.push_back(toggle);
    return all;
}

}  // namespace stage::ui
