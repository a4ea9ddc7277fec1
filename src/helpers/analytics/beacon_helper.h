#pragma once
/// The beacon: the second reporter of the game's analytics, whose events the local
/// analytics file keeps beside the stage's own. At its first frame it asks the analytics
/// service whether events can be kept at all; the answer comes in a later frame. When
/// they can, it keeps the service, writes "Dependency check completed." and reads as
/// ready; otherwise it writes "Could not resolve all Beacon dependencies: " with what
/// stands in the way to the error log and stays unready. The push registration waits
/// for it to be ready.
///
/// The first one made is the stage's instance and is kept across scene loads; a later
/// one removes its own object.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace services {
class Analytics;
}

class BeaconHelper : public stage::Component {
public:
    static void Describe(stage::Schema<BeaconHelper>&) {}
    /// The stage's beacon, or null.
    static BeaconHelper* Instance(stage::Stage& stage);

    void Awake() override;
    void Start() override;

    bool IsReady() const { return isReady_; }
    /// The analytics service, once the check has found it can keep events.
    services::Analytics* App() const { return app_; }

private:
    services::Analytics* app_ = nullptr;
    bool isReady_ = false;
    bool kept_ = false;
};
