#pragma once
/// The result screen as its rules see it: the win and lose views, the revive offer
/// and the way back to the menu.

#include <functional>

namespace varnholt::kestrane::core {

class IGameResultViewHelper {
public:
    virtual ~IGameResultViewHelper() = default;
    virtual void ShowGameResultWinView() = 0;
    virtual void ShowGameResultLoseView() = 0;
    /// Opens the revive offer; false, showing nothing, when it cannot be offered (none in
    /// the scene, or already taken this game). `countdownComplete(true)`: the offer ran
    /// out untouched; `rewardApplied(true)`: the team is back, false: the revive was refused.
    virtual bool ShowReviveRewardView(std::function<void(bool)> countdownComplete,
                                      std::function<void(bool)> rewardApplied) = 0;
    virtual void HandleLoadMainMenu() = 0;
};

}  // namespace varnholt::kestrane::core
