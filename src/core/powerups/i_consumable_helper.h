#pragma once
/// Marks a consumable item. It has no operations.

namespace varnholt::kestrane::core {

class IConsumableHelper {
public:
    virtual ~IConsumableHelper() = default;
};

}  // namespace varnholt::kestrane::core
