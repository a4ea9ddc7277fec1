#pragma once
/// What one deployment costs in one resource.

#include <string>

namespace varnholt::kestrane::core {

class IResourceCostHelper {
public:
    virtual ~IResourceCostHelper() = default;
    /// The resource paid with ("oil", "provisions").
    virtual std::string GetResourceName() = 0;
    /// The cost.
    virtual int GetValue() = 0;
};

}  // namespace varnholt::kestrane::core
