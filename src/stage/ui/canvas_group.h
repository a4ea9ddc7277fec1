#pragma once
/// Settings that reach every widget below an object.
///
/// `CanvasGroup`: `alpha` multiplies the opacity of everything below; with
/// `interactable` off nothing below takes presses (it shows disabled); with
/// `blocksRaycasts` off the pointer passes through everything below to what lies
/// behind. `ignoreParentGroups` makes a group start afresh.
///
/// `RectMask`: nothing below draws or takes the pointer outside this object's rectangle
/// (a scroll list's viewport, a paged menu).

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage::ui {

class CanvasGroup : public Component {
public:
    static void Describe(Schema<CanvasGroup>& schema);
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

class RectMask : public Component {
public:
    static void Describe(Schema<RectMask>& schema);
};

}  // namespace stage::ui
