/*
 * Sends clicks from the pointer and from code through `Click`, so both meet the same interactable
 * check.
 */
#include "stage/ui/button.h"

namespace stage::ui {

void Button::Describe(Schema<Button>& schema) {
    DescribeSelectable(schema);
    schema.Field("onClick", &Button::onClick)
        .Field("dragEvents", &Button::dragEvents)
        .Method("Click", &Button::Click);
}
const bool registeredButton = RegisterComponent<Button>("Button");

void Button::Click() {
    if (!IsInteractable())
        return;
    // The binding runs first, then the listeners of `Clicked`.
    onClick.Invoke();
    Clicked.Raise(*this);
}

void Button::OnClick(const PointerEvent&) {
    Click();
}

}  // namespace stage::ui
