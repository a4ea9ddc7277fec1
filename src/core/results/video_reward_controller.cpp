/*
 * Counts an armed timer down and disarms it before calling the view, so re-arming from those calls
 * is not undone.
 */
#include "core/results/video_reward_controller.h"

namespace varnholt::kestrane::core {

void VideoRewardController::Update(float deltaTime) {
    if (!active)
        return;
    currentTime -= deltaTime;
    if (currentTime > 0)
        return;
    active = false;
    currentTime = 0;
    if (rewardViewHelper) {
        rewardViewHelper->Reset();
        rewardViewHelper->HideRewardVideoView();
    }
}

}  // namespace varnholt::kestrane::core
