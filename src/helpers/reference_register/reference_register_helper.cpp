/*
 * Sets up the one register kept per stage and registers it and the quality settings as components.
 * The first to wake becomes the instance; a later copy removes its own object.
 */
#include "helpers/reference_register/reference_register_helper.h"

#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void ReferenceRegisterHelper::Describe(::stage::Schema<ReferenceRegisterHelper>& schema) {
    // Everything that stores itself here wakes after the register.
    schema.WakePriority(-1000);
}

ReferenceRegisterHelper* ReferenceRegisterHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<ReferenceRegisterHelper>();
}

void ReferenceRegisterHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    if (ReferenceRegisterHelper* kept = stage.Instance<ReferenceRegisterHelper>(); kept && kept != this) {
        stage.Destroy(Owner());
        // Leaving here keeps the copy from replacing the instance.
        return;
    }
    stage.SetInstance(this);
    ::stage::Object* root = &Owner();
    // The climb ends at the topmost parent, so a register placed on a child object is kept with
    // its whole tree.
    while (root->Parent())
        root = root->Parent();
    stage.KeepAcrossLoads(*root);
}

void QualitySettingsHelper::Describe(::stage::Schema<QualitySettingsHelper>& schema) {
    schema.Field("lodBias", &QualitySettingsHelper::lodBias);
}

namespace {
// The && means the second registration runs only if the first returned true.
const bool registered = ::stage::RegisterComponent<ReferenceRegisterHelper>("ReferenceRegisterHelper") &&
                        ::stage::RegisterComponent<QualitySettingsHelper>("QualitySettingsHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
