/*
 * Ties an ad server to the running game: its turn controller, its clock and its sound. Awake
 * listens for scene loads, the scene handler looks up the turn controller, and OnEnable passes the
 * references on to the ad controller. Variants report the stages of an advert through the
 * protected handlers, which keep the shared readiness flag and raise the events.
 */
#include "helpers/adverts/ads_server_helper.h"

#include <stdexcept>

#include "helpers/game_config/game_config_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "stage/audio/audio.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool debugRegistered = ::stage::RegisterComponent<DebugAdsServerHelper>("DebugAdsServerHelper");
const bool driftlyRegistered = ::stage::RegisterComponent<DriftlyAdsServerHelper>("DriftlyAdsServerHelper");
}  // namespace

void AdsServerHelper::Describe(::stage::Schema<AdsServerHelper>&) {}
void DebugAdsServerHelper::Describe(::stage::Schema<DebugAdsServerHelper>&) {}
void DriftlyAdsServerHelper::Describe(::stage::Schema<DriftlyAdsServerHelper>&) {}

void AdsServerHelper::Awake() {
    // The handler captures this, so the id is kept for OnDestroy to remove it before the component
    // is gone.
    sceneSubscription_ = GetScenes().OnSceneLoaded.Add(
        [this](::stage::Scene& scene, ::stage::LoadMode mode) { HandleSceneLoaded(scene, mode); });
}

void AdsServerHelper::OnDestroy() {
    GetScenes().OnSceneLoaded.Remove(sceneSubscription_);
}

void AdsServerHelper::OnEnable() {
    // Passes on what is held at this moment; the turn controller ref is empty until
    // HandleSceneLoaded has filled it.
    adsServerController_.SetAdsServerHelper(this);
    adsServerController_.SetTeamsHelper(turnControllerHelper_.Get());
    adsServerController_.SetGameConfigHelper(GameConfigHelper::Instance(GetStage()));
}

void AdsServerHelper::HandleSceneLoaded(::stage::Scene& scene, ::stage::LoadMode) {
    if (scene.Name() != "game_managers")
        return;
    turnControllerHelper_ = GetStage().FindObjectOfType<TurnControllerHelper>();
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
}

void AdsServerHelper::HandleAdOpen() {
    GetStage().GetClock().SetTimeScale(0);
    GetStage().Get<::stage::Audio>().SetPausedAll(true);
}

void AdsServerHelper::HandleAdClosed() {
    // The scale is set to 1, not to the value in force before the advert.
    GetStage().GetClock().SetTimeScale(1);
    GetStage().Get<::stage::Audio>().SetPausedAll(false);
}

void AdsServerHelper::HandleRewardVideoRewarded() {
    // The event goes out before the flag is cleared, so a listener that asks RewardVideoIsReady
    // during it still gets true, and readiness set by a listener is cleared again afterwards.
    onRewardVideoRewarded_.Raise();
    rewardVideoReady_ = false;
}

void DebugAdsServerHelper::RequestRewardVideo(std::function<void(bool)> ready) {
    // Readiness is set before the callback runs, so the callback may check it or start the video
    // straight away.
    HandleRewardVideoReady();
    if (ready)
        ready(true);
}

void DebugAdsServerHelper::StartRewardVideo(std::function<void(bool)> complete, std::function<void()>) {
    // Listeners of the event run first, then the caller's callback, by which time readiness is
    // false again. The closed callback is not called.
    HandleRewardVideoRewarded();
    if (complete)
        complete(true);
}

void DriftlyAdsServerHelper::ShowFullScreenAd() {
    throw std::logic_error("ShowFullScreenAd is not implemented.");
}

void DriftlyAdsServerHelper::RequestRewardVideo(std::function<void(bool)>) {
    throw std::logic_error("RequestRewardVideo is not implemented.");
}

void DriftlyAdsServerHelper::StartRewardVideo(std::function<void(bool)>, std::function<void()>) {
    throw std::logic_error("StartRewardVideo is not implemented.");
}

}  // namespace varnholt::kestrane::core::stage_helpers
