#pragma once
/// A switch that a click turns on or off. `check` (a graphic, usually the tick)
/// shows while it is on. In a `ToggleGroup` at most one toggle is on: turning one on
/// turns the others off, and unless the group allows it, clicking the one that is on
/// leaves it on.

#include <vector>

#include "base/event.h"
#include "stage/ui/selectable.h"

namespace stage::ui {

class ToggleGroup;

class Toggle : public Selectable {
public:
    static void Describe(Schema<Toggle>& schema);

    bool isOn = false;
    base::Ref<ToggleGroup> group;
    base::Ref<Graphic> check;
    Binding onValueChanged;  // called with the new state
    base::Event<Toggle&, bool> Changed;

    void Awake() override;
    void OnDestroy() override;
    void OnClick(const PointerEvent& event) override;

    /// Sets the state; `notify` runs the bindings and the event when it changed.
    void SetIsOn(bool on, bool notify = true);
    void SetOn(bool on) { SetIsOn(on); }

private:
    void ShowCheck();
};

class ToggleGroup : public Component {
public:
    static void Describe(Schema<ToggleGroup>& schema);

    bool allowSwitchOff = false;

    void Start() override;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// Turns the others off (with their notifications) once `toggle` is on.
    void NotifyOn(Toggle& toggle);
    bool AnyOn() const;
    /// The toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;

private:
    std::vector<base::Ref<Toggle>> toggles_;
};

}  // namespace stage::ui
