#pragma once
/// Whoever a decision tree decides for: an AI team or an AI unit. Decisions record
/// what they find in their owner, and the tree hands the owner the actions it
/// reaches.

#include <string>

#include "base/ref.h"

namespace varnholt::kestrane::core {

class AILogger;
class IAIAction;

class ITreeOwner {
public:
    virtual ~ITreeOwner() = default;
    virtual void AddPendingAction(base::Ref<IAIAction> action) = 0;
    virtual void AppendDecisionPath(const std::string& decisionName) = 0;
    /// The owner's log of its last evaluation. An owner without one raises a
    /// not-implemented error, so decisions that log must not be given to it.
    virtual AILogger& GetLog() = 0;
};

}  // namespace varnholt::kestrane::core
