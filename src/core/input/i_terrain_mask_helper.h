#pragma once
/// The terrain mask: while a unit is under input, the map tiles where an order may end
/// are marked on the ground.

namespace varnholt::kestrane::core {

class ITerrainMaskHelper {
public:
    virtual ~ITerrainMaskHelper() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

}  // namespace varnholt::kestrane::core
