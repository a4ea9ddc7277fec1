#pragma once
/// The social menu's engine-free half. The menu only opens the leaderboard and
/// achievement screens, so it holds no rules, and its view offers no operations.

namespace varnholt::kestrane::core {

class ISocialMenuViewHelper {
public:
    virtual ~ISocialMenuViewHelper() = default;
};

class SocialMenuViewController {};

}  // namespace varnholt::kestrane::core
