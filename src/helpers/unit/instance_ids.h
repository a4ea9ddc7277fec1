#pragma once
/// The stage's numbering of units and other targets: each asks once, when it wakes,
/// and keeps its number for its life. Numbers start at 1 and are never reused on the
/// stage; they mean nothing on another client.

#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

class InstanceIds final : public ::stage::Module {
public:
    explicit InstanceIds(::stage::Stage& /*stage*/) {}
    int Next() { return ++last_; }

private:
    int last_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
