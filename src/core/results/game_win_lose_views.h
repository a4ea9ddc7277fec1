#pragma once
/// The win and lose views of the result screen as the screen sees them. The win view's
/// controller holds nothing; the lose view's keeps its view.

#include <string>
#include <vector>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class IGameWinViewHelper {
public:
    virtual ~IGameWinViewHelper() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Pays out the game's rewards and fills the breakdown.
    virtual void ShowGameRewards() = 0;
};

class IGameLoseViewHelper {
public:
    virtual ~IGameLoseViewHelper() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Shows one tip per tip panel; panels without a tip are hidden.
    virtual void ShowGameTips(const std::vector<std::string>& tips) = 0;
};

class GameWinViewController {};

class GameLoseViewController {
public:
    void SetGameLoseViewHelper(base::Ref<IGameLoseViewHelper> view) { gameLoseViewHelper = view; }
    base::Ref<IGameLoseViewHelper> gameLoseViewHelper;
};

}  // namespace varnholt::kestrane::core
