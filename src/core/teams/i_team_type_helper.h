#pragma once
/// Marks what plays a team: a human team type or an AI team type lies below the
/// team's object. It has no operations of its own.

namespace varnholt::kestrane::core {

class ITeamTypeHelper {
public:
    virtual ~ITeamTypeHelper() = default;
};

}  // namespace varnholt::kestrane::core
