#pragma once
/// The arena's drop aircraft as the rest of the game sees it: asked for a drop
/// point, it flies over it and says where it is once above it, so that a unit can be
/// released there. Positions are world points.

#include "base/event.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

/// The aircraft is above the drop point: the point it reached (the drop point's x and
/// z at the aircraft's height).
using UnitDropFlyOverActionEventHandler = base::Event<const Vector3&>;

class IUnitDropFlyOverHelper {
public:
    virtual ~IUnitDropFlyOverHelper() = default;
    /// Starts a fly-over to `dropPosition`; nothing in a multiplayer game or while a
    /// fly-over is under way.
    virtual void StartFlyOver(const Vector3& dropPosition) = 0;
    /// A fly-over is under way, from its start until the aircraft has left or is lost.
    virtual bool IsRunning() = 0;
    virtual UnitDropFlyOverActionEventHandler& OnFlyOverActionComplete() = 0;
};

}  // namespace varnholt::kestrane::core
