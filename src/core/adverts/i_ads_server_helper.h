#pragma once
/// What the game sees of an ad server: interstitials and rewarded videos. Callers read
/// `RewardVideoIsReady` before offering a video, ask for one with `RequestRewardVideo`
/// when none is ready, and grant the reward on `complete(true)`; `closed()` ends the offer.

#include <functional>

#include "base/event.h"

namespace varnholt::kestrane::core {

class IUnitHelper;
class IAdsServerHelper;
class ITurnControllerHelper;
class ITeamsHelper;
class IGameConfigHelper;

using RewardVideoDoneEventHandler = base::Event<>;
using InterstitialEventHandler = base::Event<>;
using LowHealthUnitRewardEventHandler = base::Event<IAdsServerHelper&, IUnitHelper&>;
using LoneUnitRewardEventHandler = base::Event<IAdsServerHelper&, IUnitHelper&>;

class IAdsServerHelper {
public:
    virtual ~IAdsServerHelper() = default;
    /// A rewarded video is loaded and not yet shown or closed.
    virtual bool RewardVideoIsReady() = 0;
    /// Shows an interstitial if one is loaded.
    virtual void ShowFullScreenAd() = 0;
    /// Loads a rewarded video; `ready(true)` once it has loaded (may be empty).
    virtual void RequestRewardVideo(std::function<void(bool)> ready) = 0;
    /// Shows the loaded rewarded video: `complete(true)` when the reward is earned,
    /// `closed()` when the video is over, also when it could not be shown.
    virtual void StartRewardVideo(std::function<void(bool)> complete, std::function<void()> closed) = 0;
    virtual RewardVideoDoneEventHandler& OnRewardVideoRewarded() = 0;
    virtual InterstitialEventHandler& OnInterstitialComplete() = 0;
};

/// The references an ad server's rules may need; no behaviour of its own yet.
class AdsServerController {
public:
    int RoundsCompletedRewardVideoAdRequestInterval = 6;
    void SetAdsServerHelper(IAdsServerHelper* helper) { adsServerHelper = helper; }
    void SetTeamsHelper(ITeamsHelper* helper) { teamsHelper = helper; }
    void SetGameConfigHelper(IGameConfigHelper* helper) { gameConfigHelper = helper; }

    IAdsServerHelper* adsServerHelper = nullptr;
    ITurnControllerHelper* turnControllerHelper = nullptr;
    ITeamsHelper* teamsHelper = nullptr;
    IGameConfigHelper* gameConfigHelper = nullptr;
};

}  // namespace varnholt::kestrane::core
