#pragma once
/// What a fuse tells its owner: the time has run out.

namespace varnholt::kestrane::core {

class ITimerHelper {
public:
    virtual ~ITimerHelper() = default;
    virtual void HandleTimerComplete() = 0;
};

}  // namespace varnholt::kestrane::core
