#include "helpers/powerups/kit_powerup_selector_helper.h"

#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<KitPowerupSelectorHelper>("KitPowerupSelectorHelper");
}  // namespace

void KitPowerupSelectorHelper::Describe(::stage::Schema<KitPowerupSelectorHelper>& schema) {
    // Woken before the screens and the kit panel that read it.
    schema.WakePriority(-800);
}

KitPowerupSelectorHelper* KitPowerupSelectorHelper::Instance(::stage::Stage& stage) {
    return stage.Instance<KitPowerupSelectorHelper>();
}

void KitPowerupSelectorHelper::Awake() {
    ::stage::Stage& stage = GetStage();
    if (KitPowerupSelectorHelper* kept = Instance(stage); kept && kept != this) {
        stage.Destroy(Owner());
        return;
    }
    stage.SetInstance(this);
    ::stage::Object* root = &Owner();
    while (root->Parent())
        root = root->Parent();
    stage.KeepAcrossLoads(*root);
}

void KitPowerupSelectorHelper::Destroy() {
    GetStage().Destroy(Owner());
}

}  // namespace varnholt::kestrane::core::stage_helpers
