#pragma once
/// The surface a projectile hits; it picks the impact effect (dust, sparks,
/// splinters).

namespace varnholt::kestrane::core {

enum class ImpactMaterialId {
    Unknown = -1,
    Dirt = 0,
    Concrete = 1,
    Wood = 2,
    Metal = 3,
};

}  // namespace varnholt::kestrane::core
