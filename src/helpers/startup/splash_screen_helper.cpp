/*
 * Marks the run as begun at the splash, then waits one second in a routine and replaces the loaded
 * scenes with NextScene.
 */
#include "helpers/startup/splash_screen_helper.h"

#include "helpers/startup/startup_run.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<SplashScreenHelper>("SplashScreenHelper");
}  // namespace

void SplashScreenHelper::Describe(::stage::Schema<SplashScreenHelper>&) {}

void SplashScreenHelper::Start() {
    // StartupHelper::Awake returns early unless this mark is set, so it has to come before the
    // scene change.
    GetStage().Get<StartupRun>().MarkSplashShown();
    StartRoutine(LoadStartup(1.0f));
}

::stage::Routine SplashScreenHelper::LoadStartup(float waitForSeconds) {
    co_await ::stage::Seconds(waitForSeconds);
    GetScenes().Load(NextScene, ::stage::LoadMode::Single);
}

}  // namespace varnholt::kestrane::core::stage_helpers
