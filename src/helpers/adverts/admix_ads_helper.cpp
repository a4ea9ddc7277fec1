/*
 * Drives the rewarded video and the interstitial and turns their notices into the callbacks of
 * whoever asked. Start subscribes to both units and loads them; RequestRewardVideo and
 * StartRewardVideo store callbacks that the loaded, earned, closed and open-failed handlers later
 * call or drop. One callback of each kind is held at a time, so a new request replaces the
 * previous one.
 */
#include "helpers/adverts/admix_ads_helper.h"

#include "services/adverts/adverts.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace {
const bool registered = stage::RegisterComponent<AdmixAdsHelper>("AdmixAdsHelper");
const bool initialiserRegistered = stage::RegisterComponent<AdmixHelper>("AdmixHelper");
}  // namespace

void AdmixAdsHelper::Describe(stage::Schema<AdmixAdsHelper>&) {}

void AdmixAdsHelper::Start() {
    services::Adverts& adverts = GetStage().Get<services::Adverts>();
    services::AdvertUnit& rewarded = adverts.Rewarded();
    rewarded.SetAutoRetry(true);
    // Handlers are added before LoadAd, so that a notice raised during the load is not missed.
    rewarded.OnLoaded.Add(*this, [this] { RewardedLoaded(); });
    rewarded.OnOpened.Add(*this, [this] { HandleAdOpen(); });
    rewarded.OnOpenFailed.Add(*this, [this](const std::string&) { RewardedOpenFailed(); });
    rewarded.OnEarned.Add(*this, [this] { RewardedEarned(); });
    rewarded.OnClosed.Add(*this, [this] { RewardedClosed(); });
    rewarded.LoadAd();
    services::AdvertUnit& interstitial = adverts.Interstitial();
    interstitial.OnOpened.Add(*this, [this] { HandleAdOpen(); });
    interstitial.OnClosed.Add(*this, [this] { InterstitialClosed(); });
    interstitial.LoadAd();
    subscribed_ = true;
}

void AdmixAdsHelper::OnDestroy() {
    AdsServerHelper::OnDestroy();
}

void AdmixAdsHelper::RequestRewardVideo(std::function<void(bool)> ready) {
    readyCb_ = std::move(ready);
    GetStage().Get<services::Adverts>().Rewarded().LoadAd();
}

void AdmixAdsHelper::ShowFullScreenAd() {
    services::AdvertUnit& interstitial = GetStage().Get<services::Adverts>().Interstitial();
    // When no interstitial is ready the call does nothing, and the caller is not told.
    if (interstitial.IsAdReady())
        interstitial.ShowAd();
}

void AdmixAdsHelper::StartRewardVideo(std::function<void(bool)> complete, std::function<void()> closed) {
    services::AdvertUnit& rewarded = GetStage().Get<services::Adverts>().Rewarded();
    rewardedCb_ = std::move(complete);
    rewardVideoCloseCb_ = std::move(closed);
    // Not loaded: the show is refused and the open-failed notice ends the offer.
    rewarded.ShowAd();
}

// The ready callback stays set after the call, so another load before the video is earned or
// closed calls it again.
void AdmixAdsHelper::RewardedLoaded() {
    HandleRewardVideoReady();
    if (readyCb_)
        readyCb_(true);
}

void AdmixAdsHelper::RewardedOpenFailed() {
    GetStage().Get<services::Adverts>().Rewarded().LoadAd();
    // Dropped without being called: a video that never opened earns no reward, and the offer hears
    // only the closed callback.
    rewardedCb_ = {};
    CallClosed();
}

// The closed callback is left for RewardedClosed. A video watched to its reward and then closed
// thus gives complete(true) first and closed() after it.
void AdmixAdsHelper::RewardedEarned() {
    if (rewardedCb_)
        rewardedCb_(true);
    HandleRewardVideoRewarded();
    HandleAdClosed();
    HandleRewardVideoClose();
    rewardedCb_ = {};
    readyCb_ = {};
}

void AdmixAdsHelper::RewardedClosed() {
    HandleAdClosed();
    HandleRewardVideoClose();
    // If the video was closed before the reward was earned, complete is dropped here uncalled; it
    // never receives false.
    rewardedCb_ = {};
    readyCb_ = {};
    GetStage().Get<services::Adverts>().Rewarded().LoadAd();
    CallClosed();
}

void AdmixAdsHelper::CallClosed() {
    // The member is emptied before the call, so a second notice finds nothing to call, and a
    // callback that starts another video can store a new one without losing it.
    if (auto closed = std::exchange(rewardVideoCloseCb_, {}))
        closed();
}

void AdmixAdsHelper::InterstitialClosed() {
    HandleIntersitialComplete();
    HandleAdClosed();
    GetStage().Get<services::Adverts>().Interstitial().LoadAd();
}

void AdmixHelper::Describe(stage::Schema<AdmixHelper>& schema) {
    schema.Field("privacyDialog", &AdmixHelper::privacyDialog_);
}

void AdmixHelper::Awake() {
    stage::Object* root = &Owner();
    // The topmost ancestor is what gets kept across loads, not just this object.
    while (root->Parent())
        root = root->Parent();
    GetStage().KeepAcrossLoads(*root);
    if (adsInitialised_)
        return;
    GetStage().Get<services::Adverts>().Initialise(privacyDialog_);
    adsInitialised_ = true;
}
