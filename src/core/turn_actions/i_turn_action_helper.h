#pragma once
/// Marks the move, combat and spawn actions of a team. It has no operations.

namespace varnholt::kestrane::core {

class ITurnActionHelper {
public:
    virtual ~ITurnActionHelper() = default;
};

}  // namespace varnholt::kestrane::core
