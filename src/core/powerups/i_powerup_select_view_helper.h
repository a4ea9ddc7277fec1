#pragma once
/// The kit screen: the inventory of every powerup and the kit's slots.

#include <vector>

#include "base/ref.h"
#include "core/powerups/powerup_metadata.h"

namespace varnholt::kestrane::core {

class IInventoryPowerupViewHelper;
class IKitPowerupViewHelper;

class IPowerupSelectViewHelper {
public:
    virtual ~IPowerupSelectViewHelper() = default;
    /// A new inventory view.
    virtual base::Ref<IInventoryPowerupViewHelper> Instantiate() = 0;
    virtual std::vector<base::Ref<IKitPowerupViewHelper>> GetKitPowerupsAll() = 0;
    /// Whether a slot holds a record of that id.
    virtual bool KitContainsPowerup(const PowerupMetadata& powerupMetadata) = 0;
    /// The slots from the kit, then the inventory's buttons.
    virtual void Refresh() = 0;
};

}  // namespace varnholt::kestrane::core
