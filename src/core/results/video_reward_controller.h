#pragma once
/// The timer of the first generation of in-game offer views (`RewardViewHelper` and its
/// kinds): armed when its view shows, it runs `maxTime` seconds of game frames and then
/// resets and hides the view it was given. The current offers close with the player's
/// turn instead and do not use it.

#include "base/ref.h"
#include "core/results/i_reward_video_helper.h"

namespace varnholt::kestrane::core {

/// A view a timer can reset and hide.
class IRewardViewHelper {
public:
    virtual ~IRewardViewHelper() = default;
    virtual void Reset() = 0;
    virtual void HideRewardVideoView() = 0;
};

class VideoRewardController {
public:
    virtual ~VideoRewardController() = default;

    void Init() {
        active = true;
        currentTime = maxTime;
    }
    /// One frame of `deltaTime` seconds; at the end of the time the view is reset and
    /// hidden, once.
    void Update(float deltaTime);
    void SetRewardsManagerHelper(base::Ref<IRewardsManagerHelper> helper) { rewardsManagerHelper = helper; }
    void SetRewardViewHelper(base::Ref<IRewardViewHelper> helper) { rewardViewHelper = helper; }

    base::Ref<IRewardsManagerHelper> rewardsManagerHelper;
    base::Ref<IRewardViewHelper> rewardViewHelper;
    float maxTime = 30.0f;
    float currentTime = 0;
    bool active = false;
};

class HealthVideoRewardController : public VideoRewardController {};
class ResourceVideoRewardController : public VideoRewardController {};
class UnitVideoRewardController : public VideoRewardController {};

}  // namespace varnholt::kestrane::core
