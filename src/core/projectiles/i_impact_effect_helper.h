#pragma once
/// Marks an impact effect template (dust, sparks, splinters). It has no operations.

namespace varnholt::kestrane::core {

class IImpactEffectHelper {
public:
    virtual ~IImpactEffectHelper() = default;
};

}  // namespace varnholt::kestrane::core
