#pragma once
/// The base of widgets the pointer works (buttons, toggles, sliders, fields). It keeps
/// the state the theme shows, normal, hover, pressed or disabled, and tints its target
/// graphic (its own graphic unless `target` names another) with the theme's tint for
/// that state.
///
/// A selectable takes presses only while it is interactable and every canvas group
/// above it (up to one that ignores its parents) is interactable too.

#include "base/ref.h"
#include "stage/ui/graphic.h"
#include "stage/ui/pointer_target.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {

enum class SelectState { Normal, Hover, Pressed, Disabled };

class Selectable : public Component, public PointerTarget {
public:
    bool interactable = true;
    base::Ref<Graphic> target;

    void Awake() override;
    void Update() override;

    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    SelectState State() const;
    /// Between a press on it and the release.
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }

    bool AcceptsPress() const override { return IsInteractable(); }
    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool over) override;

protected:
    template <class T>
    static void DescribeSelectable(Schema<T>& schema) {
        schema.Field("interactable", &T::interactable).Field("target", &T::target);
    }
    /// Sets the target's tint at once (for tests and the first frame).
    void ApplyTint(float blend);

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace stage::ui
