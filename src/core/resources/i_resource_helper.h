#pragma once
/// One resource of a team ("oil", "provisions"): a whole-number value, capped at 200
/// and without a floor, that grows at each round end and pays for deployments.

#include <string>

#include "base/event.h"

namespace varnholt::kestrane::core {

/// OnResourceValueChanged: the new value.
using ResourceValueChangedHandler = base::Event<int>;

class IResourceHelper {
public:
    virtual ~IResourceHelper() = default;
    virtual std::string GetResourceName() = 0;
    /// Adds delta (which may be negative) up to the cap.
    virtual void AddDelta(int delta) = 0;
    virtual int GetValue() = 0;
    /// The fixed part of the round-end income.
    virtual int GetBasicReward() = 0;
    /// The income at the next round end.
    virtual int GetRoundEndReward() = 0;
    /// The resource's worth in command points.
    virtual int GetCommandPoints() = 0;
    /// Raises OnResourceValueChanged.
    virtual void HandleResourceValueChanged(int value) = 0;
    virtual ResourceValueChangedHandler& OnResourceValueChanged() = 0;
};

}  // namespace varnholt::kestrane::core
