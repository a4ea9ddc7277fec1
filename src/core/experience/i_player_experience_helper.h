#pragma once
/// The player's experience: points earned in play, the tier they reach and the
/// progress towards the next tier. The points live in the user data.

#include <cstdint>

#include "base/event.h"

namespace varnholt::kestrane::core {

/// OnValueChanged.
using ValueChangedHandler = base::Event<>;

class IPlayerExperienceHelper {
public:
    virtual ~IPlayerExperienceHelper() = default;
    virtual void AddExperiencePoints(std::int64_t delta) = 0;
    /// Progress from the current tier towards the next.
    virtual float GetExperienceProgress() = 0;
    /// The tier the points reach now.
    virtual int GetExperienceTier() = 0;
    /// Raises OnValueChanged.
    virtual void HandleValueChanged() = 0;
    virtual ValueChangedHandler& OnValueChanged() = 0;
};

}  // namespace varnholt::kestrane::core
