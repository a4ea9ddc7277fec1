#pragma once
/// One resource counter of the in-game HUD: which resource it shows, and the text to show.

#include <string>

namespace varnholt::kestrane::core {

class IGameResourceViewHelper {
public:
    virtual ~IGameResourceViewHelper() = default;
    /// The name of the team resource shown ("oil", "provisions").
    virtual std::string GetResourceName() = 0;
    virtual void UpdateResourceValueView(const std::string& valueText) = 0;
};

}  // namespace varnholt::kestrane::core
