/*
 * Switches the panel's own object on and off, and starts hidden because `Awake` calls `Hide`.
 */
#include "helpers/views/connectivity_view_helper.h"

#include "stage/world/object.h"

namespace {
const bool registered = stage::RegisterComponent<ConnectivityViewHelper>("ConnectivityViewHelper");
}  // namespace

void ConnectivityViewHelper::Describe(stage::Schema<ConnectivityViewHelper>& schema) {
    schema.Method("Show", &ConnectivityViewHelper::Show).Method("Hide", &ConnectivityViewHelper::Hide);
}

void ConnectivityViewHelper::Awake() {
    Hide();
}

void ConnectivityViewHelper::Show() {
    Owner().SetActive(true);
}

void ConnectivityViewHelper::Hide() {
    Owner().SetActive(false);
}

// Reads the object's flag instead of keeping a copy, so a switch made elsewhere is seen too.
bool ConnectivityViewHelper::IsShown() const {
    return Owner().ActiveSelf();
}
