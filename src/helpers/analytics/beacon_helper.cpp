/*
 * Ties analytics readiness to one kept component: waking claims the stage's single place, and only
 * the copy that was kept goes on to start the dependency check. The callback later fills in the
 * state that the accessors report.
 */
#include "helpers/analytics/beacon_helper.h"

#include "base/ref.h"
#include "helpers/kept_instance.h"
#include "services/analytics/analytics.h"
#include "stage/world/stage.h"

namespace {
const bool registered = stage::RegisterComponent<BeaconHelper>("BeaconHelper");
}  // namespace

BeaconHelper* BeaconHelper::Instance(stage::Stage& stage) {
    return stage.Instance<BeaconHelper>();
}

void BeaconHelper::Awake() {
    kept_ = varnholt::kestrane::core::stage_helpers::KeepAsInstance(*this);
}

void BeaconHelper::Start() {
    if (!kept_)
        return;
    services::Analytics& analytics = GetStage().Get<services::Analytics>();
    // The answer may come after this component has gone.
    base::Ref<BeaconHelper> self(this);
    analytics.CheckDependencies([self, &analytics](const services::AnalyticsDependencies& answer) {
        BeaconHelper* beacon = self.Get();
        if (!beacon)
            return;
        if (answer.available) {
            beacon->app_ = &analytics;
            beacon->Log().Info("Dependency check completed.");
            // Set after app_, so a caller that sees the beacon ready also finds the service
            // pointer filled.
            beacon->isReady_ = true;
        } else {
            beacon->Log().Errorf("Could not resolve all Beacon dependencies: {0}", answer.status);
        }
    });
}
