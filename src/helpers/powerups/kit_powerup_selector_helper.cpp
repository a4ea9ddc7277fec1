/*
 * Makes the powerup kit reachable through its stage: Awake hands the component to KeepAsInstance,
 * and Instance looks it up by type, returning a pointer that callers check for null. Destroy
 * removes the whole owning object, not just this component.
 */
#include "helpers/powerups/kit_powerup_selector_helper.h"

#include "helpers/kept_instance.h"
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
    KeepAsInstance(*this);
}

void KitPowerupSelectorHelper::Destroy() {
    GetStage().Destroy(Owner());
}

}  // namespace varnholt::kestrane::core::stage_helpers
