#pragma once
/// The ad server that shows the game's own advert cards (`services::Adverts`). At its
/// first frame it loads a rewarded video and an interstitial, each loaded again after
/// it closes; a rewarded video that fails to load is retried by the adverts themselves.
/// A rewarded video that cannot be shown, or that is asked for while none is loaded,
/// still ends with `closed()`, so an offer never waits for ever.
///
/// `AdmixHelper` initialises the adverts once for the run, with their privacy dialog.

#include <functional>

#include "helpers/adverts/ads_server_helper.h"

class AdmixAdsHelper : public varnholt::kestrane::core::stage_helpers::AdsServerHelper {
public:
    static void Describe(stage::Schema<AdmixAdsHelper>& schema);

    void ShowFullScreenAd() override;
    void RequestRewardVideo(std::function<void(bool)> ready) override;
    void StartRewardVideo(std::function<void(bool)> complete, std::function<void()> closed) override;

    void Start() override;
    void OnDestroy() override;

private:
    void RewardedLoaded();
    void RewardedOpenFailed();
    void RewardedEarned();
    void RewardedClosed();
    void InterstitialClosed();
    void CallClosed();

    std::function<void(bool)> rewardedCb_;
    std::function<void()> rewardVideoCloseCb_;
    std::function<void(bool)> readyCb_;
    bool subscribed_ = false;
};

class AdmixHelper : public stage::Component {
public:
    static void Describe(stage::Schema<AdmixHelper>& schema);
    void Awake() override;

private:
    bool adsInitialised_ = false;
    bool privacyDialog_ = true;
};
