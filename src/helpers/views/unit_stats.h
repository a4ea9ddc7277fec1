#pragma once
/// A unit's look distance (world units) and the point it looks from: the muzzle of the
/// unit on the same object. The unit hands it out through its stats.

#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class UnitStats : public ::stage::Component {
public:
    static void Describe(::stage::Schema<UnitStats>& schema);

    float GetLookDistance() const { return lookDistance_; }
    /// World position of the projectile origin of the unit on this object; the object's
    /// own position when it carries no unit.
    ::stage::Vec3 GetLookFromPosition() const;

private:
    float lookDistance_ = 50;
};

}  // namespace varnholt::kestrane::core::stage_helpers
