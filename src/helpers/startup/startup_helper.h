#pragma once
/// The start-up, in "preload": it starts the analytics, fixes the frame rate at 60,
/// waits until the player's profile reports that it has loaded, records the onboarding
/// funnel's first step on a first run, opens "main_menu_vr" beside "preload" and then
/// unloads "preload".
///
/// It wakes before the profile (its wake priority), so that it is listening before the
/// profile asks its store to load: a store that answers at once, as the key-value one
/// does, is heard too. It acts only in a run that began at the splash, and only the
/// first time (see `StartupRun`); loaded any other way it does nothing.
///
/// Scene fields: "analyticsUserId" (the id the analytics know the player by),
/// "createDebugPlayerPrefs" (read by `CreateDebugPlayerPrefs` alone),
/// "connectivityViewHelper" (the no-connection panel) and "connectivityProbeUrl" (the
/// address the probe fetches; without one, the free maps' preview version file on the
/// content host, so the packaged host answers offline). The start-up does not
/// wait for the network: nothing starts `CheckConnectivity`, and a scene control may.

#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

class ConnectivityViewHelper;

namespace services {
struct AnalyticsDependencies;
}

namespace varnholt::kestrane::core::stage_helpers {

class UserDataHelper;
class FunnelAnalytics;

class StartupHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<StartupHelper>& schema);
    static constexpr const char* MainMenuScene = "main_menu_vr";
    static constexpr const char* PreloadScene = "preload";
    static constexpr int WakePriorityBeforeProfile = -500;

    void Quit();
    void TryConnect() {}
    /// Deletes every preference when "createDebugPlayerPrefs" is set; nothing calls it.
    void CreateDebugPlayerPrefs();
    /// Fetches the probe's address once: when it answers, the main menu is opened (once,
    /// as when the profile has loaded, and only in a run that began at the splash);
    /// otherwise the no-connection panel shows.
    void CheckConnectivity();
    /// A full-screen window 900 pixels high with the screen's shape; nothing calls it.
    void ScaleScreenSize();

    bool IsActing() const { return acting_; }
    bool LoadMainStarted() const { return loadMain_; }
    /// The answer of the analytics' dependency check ("Available", or what stands in the way).
    const std::string& DependencyStatus() const { return dependencyStatus_; }
    bool BeaconInitialised() const { return initialised_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UserDataHelper_OnUserDataLoadComplete();
    void HandleDependencies(const services::AnalyticsDependencies& answer);
    void InitializeBeacon();
    ::stage::Routine LoadMainMenu();
    ::stage::Routine ProbeConnectivity();
    void StartLoadMainMenu();

    bool createDebugPlayerPrefs_ = false;
    base::Ref<ConnectivityViewHelper> connectivityViewHelper_;
    std::string connectivityProbeUrl_;
    std::string analyticsUserId_ = "kestrane-player";
    base::Ref<UserDataHelper> userDataHelper_;
    base::Ref<FunnelAnalytics> funnelAnalytics_;
    std::string dependencyStatus_ = "UnavailableOther";
    bool initialised_ = false;
    bool loadMain_ = false;
    bool acting_ = false;
    base::HandlerId loadSubscription_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
