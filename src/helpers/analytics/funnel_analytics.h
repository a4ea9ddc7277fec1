#pragma once
/// The onboarding funnel: each step is recorded until the player's profile marks the
/// funnel complete, which its final step does. Callers add their own first-run tests.
/// The user data component is found when it wakes; without one every step is recorded.

#include <string>

#include "base/ref.h"
#include "services/analytics/analytics.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class UserDataHelper;

class FunnelAnalytics : public ::stage::Component {
public:
    static void Describe(::stage::Schema<FunnelAnalytics>&) {}

    static constexpr const char* kOnboarding = "onboarding";

    void FunnelEvent(const std::string& funnelName, const std::string& eventName,
                     const services::AnalyticsParameters& eventData, bool finalStep);

    void Awake() override;

private:
    base::Ref<UserDataHelper> userDataHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
