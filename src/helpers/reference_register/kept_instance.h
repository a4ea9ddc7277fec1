#pragma once
/// The rule of the components that live for the whole run (the register, the button tap,
/// the music, the text table, the analytics, the debug tools): the first of a kind on a
/// stage becomes its instance and keeps its root object across scene loads; a later copy,
/// brought by a scene loaded again, destroys its own object.

#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

/// True when `component` is (now) the kept instance of T; false for a later copy, whose
/// object is destroyed at the end of the frame.
template <class T, class C>
bool KeepFirstInstance(C& component) {
    ::stage::Stage& stage = component.GetStage();
    if (T* kept = stage.Instance<T>(); kept && kept != &component) {
        stage.Destroy(component.Owner());
        return false;
    }
    stage.SetInstance<T>(&component);
    ::stage::Object* root = &component.Owner();
    while (root->Parent())
        root = root->Parent();
    stage.KeepAcrossLoads(*root);
    return true;
}

}  // namespace varnholt::kestrane::core::stage_helpers
