#pragma once
/// The look of a base in its owner's colour.

namespace varnholt::kestrane::core {

class ITeamBaseViewHelper {
public:
    virtual ~ITeamBaseViewHelper() = default;
    /// teamId -1 shows the neutral look.
    virtual void UpdateView(int teamId) = 0;
};

}  // namespace varnholt::kestrane::core
