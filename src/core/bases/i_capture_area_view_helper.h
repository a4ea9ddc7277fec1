#pragma once
/// The ground marking of a base's capture circle in its owner's colour. The names
/// keep the spelling the rest of the game uses.

namespace varnholt::kestrane::core {

class ICaptureAreaViewHelper {
public:
    virtual ~ICaptureAreaViewHelper() = default;
    /// teamId -1 shows the neutral marking.
    virtual void UppdateView(int teamId, int materialdSetId) = 0;
};

}  // namespace varnholt::kestrane::core
