#pragma once
/// The display of the frame-rate counter.

#include <string>

namespace varnholt::kestrane::core {

class IFPSCounterHelper {
public:
    virtual ~IFPSCounterHelper() = default;
    /// Shows the rate, as whole frames a second ("50").
    virtual void UpdateFPSView(const std::string& fpsString) = 0;
};

}  // namespace varnholt::kestrane::core
