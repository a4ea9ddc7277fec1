#pragma once
/// The splash scene's timer: when it starts it waits a second (game time) and loads
/// "localization_loader" in place of every scene, which begins the start-up.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class SplashScreenHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<SplashScreenHelper>& schema);
    static constexpr const char* NextScene = "localization_loader";

    void Start() override;
    ::stage::Routine LoadStartup(float waitForSeconds);
};

}  // namespace varnholt::kestrane::core::stage_helpers
