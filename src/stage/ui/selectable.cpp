/*
 * Pointer events only set flags here; State derives the look from them whenever it is asked, and
 * Update eases the target graphic's tint towards it. Since the canvas groups are read anew each
 * time, switching one off higher up shows at the next Update without any notification.
 */
#include "stage/ui/selectable.h"

#include <cmath>

#include "stage/ui/canvas_group.h"
#include "stage/ui/graphic.h"
#include "stage/ui/theme.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace stage::ui {

void Selectable::Awake() {
    if (!target)
        target = GetComponent<Graphic>();
    ApplyTint(1);
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled())
        return false;
    // The walk starts at the widget's own object. A disabled group is passed over entirely, so its
    // ignoreParentGroups does not end the walk either.
    for (const Object* object = &Owner(); object; object = object->Parent()) {
        const auto* group = object->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled())
            continue;
        if (!group->interactable)
            return false;
        if (group->ignoreParentGroups)
            break;
    }
    return true;
}

// The order of the tests is the priority: disabled hides a press, and a press hides hovering.
SelectState Selectable::State() const {
    if (!IsInteractable())
        return SelectState::Disabled;
    if (pressed_)
        return SelectState::Pressed;
    if (hovered_)
        return SelectState::Hover;
    return SelectState::Normal;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEvent&, bool) {
    pressed_ = false;
}

void Selectable::ApplyTint(float blend) {
    Graphic* graphic = target.Get();
    if (!graphic)
        return;
    const Theme& theme = graphic->GetTheme();
    Vec4 wanted = theme.normalTint;
    switch (State()) {
        case SelectState::Hover:
            wanted = theme.hoverTint;
            break;
        case SelectState::Pressed:
            wanted = theme.pressedTint;
            break;
        case SelectState::Disabled:
            wanted = theme.disabledTint;
            break;
        case SelectState::Normal:
            break;
    }
    graphic->SetTint(graphic->Tint() + (wanted - graphic->Tint()) * blend);
}

void Selectable::Update() {
    Graphic* graphic = target.Get();
    if (!graphic)
        return;
    const float seconds = graphic->GetTheme().tintSeconds;
    const float dt = GetStage().GetClock().UnscaledDeltaTime();
    // With the factor 3, about 95% of the difference is gone after tintSeconds. A time of zero or
    // less switches the tint at once.
    ApplyTint(seconds > 0 ? 1.0f - std::exp(-dt * 3.0f / seconds) : 1.0f);
}

}  // namespace stage::ui
