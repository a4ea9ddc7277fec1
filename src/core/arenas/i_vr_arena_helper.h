#pragma once
/// The headset's view of an arena, on the arena's object: of the arena's terrain tiles
/// only those in the arena's own tile list are shown. Does nothing when the arena has
/// no terrain.

namespace varnholt::kestrane::core {

class IVRArenaHelper {
public:
    virtual ~IVRArenaHelper() = default;
    virtual void Initialise() = 0;
};

}  // namespace varnholt::kestrane::core
