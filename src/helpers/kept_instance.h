#pragma once
/// The stage's one instance of a component kind, kept across scene loads: the first one
/// made becomes the instance and its root object stays when scenes are replaced; a later
/// one removes its own object.

#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

/// For a component's Awake: true when `component` is (now) the instance, false when it
/// has removed itself for an earlier one.
template <class T>
bool KeepAsInstance(T& component) {
    ::stage::Stage& stage = component.GetStage();
    if (T* kept = stage.template Instance<T>(); kept && kept != &component) {
        stage.Destroy(component.Owner());
        return false;
    }
    stage.SetInstance(&component);
    ::stage::Object* root = &component.Owner();
    while (root->Parent())
        root = root->Parent();
    stage.KeepAcrossLoads(*root);
    return true;
}

}  // namespace varnholt::kestrane::core::stage_helpers
