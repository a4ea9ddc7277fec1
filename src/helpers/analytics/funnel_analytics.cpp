/*
 * Records funnel steps for the stage's analytics service unless the player's profile already marks
 * that funnel complete.
 */
#include "helpers/analytics/funnel_analytics.h"

#include "helpers/user_data/user_data_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<FunnelAnalytics>("FunnelAnalytics");
}

void FunnelAnalytics::Awake() {
    userDataHelper_ = GetStage().FindObjectOfType<UserDataHelper>(true);
}

void FunnelAnalytics::FunnelEvent(const std::string& funnelName, const std::string& eventName,
                                  const services::AnalyticsParameters& eventData, bool finalStep) {
    UserDataHelper* userData = userDataHelper_.Get();
    if (!userData || !userData->GetFunnelComplete(funnelName)) {
        GetStage().Get<services::Analytics>().Record(eventName, eventData, "stage");
        Log().Info("Funnel event logged: " + eventName);
    }
    // Marking comes after recording, so the final step is itself recorded before the funnel
    // closes; marked first, the check above would drop it.
    if (finalStep && userData)
        userData->SetFunnelComplete(funnelName);
}

}  // namespace varnholt::kestrane::core::stage_helpers
