#pragma once
/// A view that shows one powerup record.

#include "core/powerups/powerup_metadata.h"

namespace varnholt::kestrane::core {

class IPowerupViewHelper {
public:
    virtual ~IPowerupViewHelper() = default;
    virtual void SetMetadata(const PowerupMetadata& powerupMetadata) = 0;
    /// The shown record; a record with an empty id for an empty view.
    virtual PowerupMetadata GetMetadata() = 0;
};

}  // namespace varnholt::kestrane::core
