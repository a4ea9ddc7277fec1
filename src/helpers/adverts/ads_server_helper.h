#pragma once
/// The ad servers. `AdsServerHelper` is the base every variant shares: it pauses the
/// game while an advert is on screen (time scale 0, all sound held) and resumes it
/// (time scale 1) when it closes, keeps the rewarded video's readiness and raises
/// the two events. The variants:
///
/// - `AdmixAdsHelper` shows the game's own advert cards (`services::Adverts`): it loads a
///   rewarded video and an interstitial at its first frame and again after each close.
/// - `DebugAdsServerHelper` answers at once: ready, and rewarded, without showing anything.
/// - `DriftlyAdsServerHelper` is not offered: every call throws.
///
/// Each finds the turn controller when "game_managers" loads.

#include <functional>

#include "base/ref.h"
#include "core/adverts/i_ads_server_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Scene;
enum class LoadMode;
}  // namespace stage

namespace varnholt::kestrane::core::stage_helpers {

class TurnControllerHelper;

class AdsServerHelper : public ::stage::Component, public IAdsServerHelper {
public:
    static void Describe(::stage::Schema<AdsServerHelper>& schema);

    bool RewardVideoIsReady() override { return rewardVideoReady_; }
    RewardVideoDoneEventHandler& OnRewardVideoRewarded() override { return onRewardVideoRewarded_; }
    InterstitialEventHandler& OnInterstitialComplete() override { return onInterstitialComplete_; }

    AdsServerController& Controller() { return adsServerController_; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    void HandleRewardVideoReady() { rewardVideoReady_ = true; }
    void HandleAdOpen();
    void HandleAdClosed();
    void HandleRewardVideoClose() { rewardVideoReady_ = false; }
    void HandleRewardVideoRewarded();
    void HandleIntersitialComplete() { onInterstitialComplete_.Raise(); }

private:
    void HandleSceneLoaded(::stage::Scene& scene, ::stage::LoadMode mode);

    AdsServerController adsServerController_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    bool rewardVideoReady_ = false;
    RewardVideoDoneEventHandler onRewardVideoRewarded_;
    InterstitialEventHandler onInterstitialComplete_;
    base::HandlerId sceneSubscription_{};
};

class DebugAdsServerHelper : public AdsServerHelper {
public:
    static void Describe(::stage::Schema<DebugAdsServerHelper>& schema);
    void ShowFullScreenAd() override {}
    void RequestRewardVideo(std::function<void(bool)> ready) override;
    void StartRewardVideo(std::function<void(bool)> complete, std::function<void()> closed) override;
};

class DriftlyAdsServerHelper : public AdsServerHelper {
public:
    static void Describe(::stage::Schema<DriftlyAdsServerHelper>& schema);
    void ShowFullScreenAd() override;
    void RequestRewardVideo(std::function<void(bool)> ready) override;
    void StartRewardVideo(std::function<void(bool)> complete, std::function<void()> closed) override;
};

}  // namespace varnholt::kestrane::core::stage_helpers
