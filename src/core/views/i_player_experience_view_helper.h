#pragma once
/// The experience bar of the in-game HUD: how far the player is towards the next tier,
/// and the tier reached.

namespace varnholt::kestrane::core {

class IPlayerExperienceViewHelper {
public:
    virtual ~IPlayerExperienceViewHelper() = default;
    /// 0 to 1, from the current tier to the next.
    virtual void UpdateExperienceProgress(float progress) = 0;
    virtual void UpdateExperienceTier(int tier) = 0;
};

}  // namespace varnholt::kestrane::core
