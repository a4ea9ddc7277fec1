#pragma once
/// One rewarded-video offer during a game (resources, a heal, a dropped unit), and the
/// marker of the rewards manager that paces them. An offer picks its candidate in
/// `Validate`, keeps it until the next `Validate`, and floats its video button above
/// `GetActiveUnit` while `Validate2` holds.

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IRewardVideoHelper {
public:
    virtual ~IRewardVideoHelper() = default;
    /// Picks and stores the candidate for this moment; true when the offer applies now.
    virtual bool Validate() = 0;
    /// The stored candidate is still usable.
    virtual bool Validate2() = 0;
    virtual base::Ref<IUnitHelper> GetActiveUnit() = 0;
    /// Grants the reward to the player's team.
    virtual void ApplyReward() = 0;
    virtual void ShowRewardVideoView() = 0;
    virtual void HideRewardVideoView() = 0;
};

class IRewardsManagerHelper {
public:
    virtual ~IRewardsManagerHelper() = default;
};

}  // namespace varnholt::kestrane::core
