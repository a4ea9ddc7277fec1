/*
 * Takes a run from the loaded profile to the main menu. Awake decides whether this component acts,
 * claims the run, subscribes to the profile and asks the analytics for their dependencies. The
 * profile's event and a successful connectivity probe both end in StartLoadMainMenu, which lets
 * only the first of them start the LoadMainMenu routine. The analytics answer runs beside this
 * path and does not hold it up.
 */
#include "helpers/startup/startup_helper.h"

#include "core/bundles/asset_bundle_download_controller.h"
#include "core/game_config/map_type_id.h"
#include "helpers/analytics/funnel_analytics.h"
#include "helpers/bundles/content_endpoint.h"
#include "helpers/kestrane_exception.h"
#include "helpers/startup/startup_run.h"
#include "helpers/user_data/user_data_helper.h"
#include "helpers/views/connectivity_view_helper.h"
#include "services/analytics/analytics.h"
#include "stage/storage/storage.h"
#include "stage/ui/ui.h"
#include "stage/web/web.h"
#include "stage/window/display.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<StartupHelper>("StartupHelper");
}  // namespace

void StartupHelper::Describe(::stage::Schema<StartupHelper>& schema) {
    schema.Field("createDebugPlayerPrefs", &StartupHelper::createDebugPlayerPrefs_)
        .Field("analyticsUserId", &StartupHelper::analyticsUserId_)
        .Field("connectivityViewHelper", &StartupHelper::connectivityViewHelper_)
        .Field("connectivityProbeUrl", &StartupHelper::connectivityProbeUrl_)
        .Method("Quit", &StartupHelper::Quit)
        .Method("TryConnect", &StartupHelper::TryConnect)
        .Method("CheckConnectivity", &StartupHelper::CheckConnectivity)
        .WakePriority(WakePriorityBeforeProfile);
}

// When this returns early, acting_ stays false and userDataHelper_ stays empty. Start, OnDestroy
// and the probe rely on that to leave the frame rate, the profile and the menu alone.
void StartupHelper::Awake() {
    StartupRun& run = GetStage().Get<StartupRun>();
    if (!run.SplashShown() || run.Claimed())
        return;
    // A profile kept from before wins over this scene's copy, which removes itself when it wakes.
    userDataHelper_ = GetStage().Instance<UserDataHelper>();
    if (!userDataHelper_)
        userDataHelper_ = GetStage().FindObjectOfType<UserDataHelper>(true);
    if (!userDataHelper_)
        throw KestraneException("The User Data Helper was not found in the scene.");
    // Claimed only after the profile is found, so a throw above leaves the run open to a later
    // start-up.
    run.Claim();
    acting_ = true;
    funnelAnalytics_ = GetStage().FindObjectOfType<FunnelAnalytics>(true);
    loadSubscription_ = userDataHelper_->OnUserDataLoadComplete.Add(
        *this, [this] { UserDataHelper_OnUserDataLoadComplete(); });
    // The answer may come after this component is gone. The callback therefore holds a reference
    // that it checks, not a bare this.
    base::Ref<StartupHelper> self(this);
    GetStage().Get<services::Analytics>().CheckDependencies(
        [self](const services::AnalyticsDependencies& answer) {
            if (StartupHelper* startup = self.Get())
                startup->HandleDependencies(answer);
        });
    loadMain_ = false;
}

void StartupHelper::Start() {
    if (acting_)
        GetStage().GetClock().SetTargetFrameRate(60);
}

// The reference is empty if this component never acted or the profile went first, and then there
// is no subscription to remove.
void StartupHelper::OnDestroy() {
    if (UserDataHelper* profile = userDataHelper_.Get())
        profile->OnUserDataLoadComplete.Remove(loadSubscription_);
}

void StartupHelper::HandleDependencies(const services::AnalyticsDependencies& answer) {
    // On success the status is the fixed word Available, otherwise the text that the analytics
    // gave. A failure is logged and the start-up carries on without collection.
    dependencyStatus_ = answer.available ? "Available" : answer.status;
    if (answer.available)
        InitializeBeacon();
    else
        Log().Error("Could not resolve all Beacon dependencies: " + answer.status);
}

void StartupHelper::InitializeBeacon() {
    services::Analytics& analytics = GetStage().Get<services::Analytics>();
    Log().Info("Enabling data collection.");
    analytics.SetCollectionEnabled(true);
    Log().Info("Set user properties.");
    analytics.SetUserProperty("sign_up_method", "Google");
    analytics.SetUserId(analyticsUserId_);
    analytics.SetSessionTimeout(30 * 60);
    initialised_ = true;
}

void StartupHelper::UserDataHelper_OnUserDataLoadComplete() {
    // The binary store reports again on each later sign-in answer.
    StartLoadMainMenu();
}

void StartupHelper::StartLoadMainMenu() {
    // loadMain_ is a latch: a repeated profile report, or a probe that succeeds after the profile
    // has loaded, stops here. Without it the menu scene would be added twice.
    if (loadMain_)
        return;
    loadMain_ = true;
    StartRoutine(LoadMainMenu());
}

void StartupHelper::CheckConnectivity() {
    StartRoutine(ProbeConnectivity());
}

::stage::Routine StartupHelper::ProbeConnectivity() {
    std::string url = connectivityProbeUrl_;
    if (url.empty()) {
        // A small file every content host serves: the free maps' preview version.
        const ContentEndpoint endpoint = ContentEndpoint::Read(GetStage());
        const AssetBundleDownloadController addresses(endpoint.dev, endpoint.live);
        url = AssetBundleDownloadController::CombineUri(
            addresses.GetMapPreviewDirectory(endpoint.debug, ApplicationVersion(), MapTypeId::Free,
                                             "map_previews"),
            AssetBundleDownloadController::VersionFileName);
    }
    ::stage::WebRequestOptions options;
    // The probe needs only an answer, so the body is capped at 65536 bytes and the wait at ten
    // seconds.
    options.maxBodyBytes = 64 * 1024;
    options.timeoutSeconds = 10.0f;
    std::shared_ptr<::stage::WebRequest> request = GetStage().Get<::stage::Web>().Get(url, options);
    // The routine resumes here with success or failure. Its own shared pointer keeps the request
    // alive while it is suspended.
    co_await *request;
    if (request->Succeeded()) {
        if (ConnectivityViewHelper* view = connectivityViewHelper_.Get())
            view->Hide();
        // Only the start-up of a run that began at the splash leads to the menu.
        if (acting_)
            StartLoadMainMenu();
    } else {
        Log().Info("No connection: " + request->Error());
        if (ConnectivityViewHelper* view = connectivityViewHelper_.Get())
            view->Show();
    }
}

void StartupHelper::ScaleScreenSize() {
    const ::stage::Vec2 screen = GetStage().Get<::stage::ui::Ui>().ScreenSize();
    // A zero height would divide by zero below, and a zero width would ask for a window without
    // width.
    if (screen.x <= 0 || screen.y <= 0)
        return;
    // A 1920 by 1080 screen gives 900 * 1920 / 1080 = 1600, so 1600 by 900. The cast drops
    // fractions: 1080 by 1920 gives 506.25, so 506.
    const int width = static_cast<int>(900.0f * screen.x / screen.y);
    if (::stage::Display* display = GetStage().TryGet<::stage::Display>())
        display->SetResolution({width, 900}, true);
}

::stage::Routine StartupHelper::LoadMainMenu() {
    // Lets a frame pass, so that the scene load does not begin inside the profile's event or the
    // probe's routine that led here.
    co_await ::stage::NextFrame{};
    UserDataHelper* profile = userDataHelper_.Get();
    // The funnel is optional: without it, or on a later run, the menu opens with no event
    // recorded.
    if (FunnelAnalytics* funnel = funnelAnalytics_.Get(); funnel && profile && profile->IsFirstRun())
        funnel->FunnelEvent(FunnelAnalytics::kOnboarding, "main_menu", {}, false);
    // Additive keeps the preload scene in place while the menu loads. It is unloaded only once
    // this operation has finished, so there is a loaded scene throughout.
    std::shared_ptr<::stage::SceneOperation> menu =
        GetScenes().Load(MainMenuScene, ::stage::LoadMode::Additive);
    co_await *menu;
    std::shared_ptr<::stage::SceneOperation> unload = GetScenes().Unload(PreloadScene);
    co_await *unload;
}

void StartupHelper::Quit() {
    GetStage().RequestQuit();
}

void StartupHelper::CreateDebugPlayerPrefs() {
    // With the flag unset, which is its default, the stored preferences stay untouched.
    if (createDebugPlayerPrefs_)
        GetStage().Get<::stage::Storage>().GetPreferences().DeleteAll();
}

}  // namespace varnholt::kestrane::core::stage_helpers
