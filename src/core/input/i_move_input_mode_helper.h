#pragma once
/// What the Move mode asks of the pointer and the navigation mesh: the button state,
/// the map point under the pointer, whether the ghost or the unit's touch area is
/// hit, and where a move along a direction ends on walkable ground.

#include <optional>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IMoveInputModeHelper {
public:
    virtual ~IMoveInputModeHelper() = default;
    /// Button 0 held.
    virtual bool TouchDown() = 0;
    /// Button 0 released this frame.
    virtual bool TouchReleased() = 0;
    /// While button 0 is held over the map: records the navigation-mesh point under
    /// the pointer and answers true; otherwise false and the point is kept.
    virtual bool ValidateMapTouch() = 0;
    /// The latest map point under the pointer; none since the mode was initialised.
    virtual std::optional<Vector3> GetMapTouch() = 0;
    /// Whether the map point lies inside the unit's touch area.
    virtual bool ValidateUnitTouchArea(base::Ref<IUnitHelper> unit, const Vector3& mapTouch) = 0;
    /// In the frame button 0 is pressed: whether the pointer is on the ghost.
    virtual bool ValidateGhostTouch() = 0;
    virtual bool MoveIsWalkable(const Vector3& fromXYZ, const Vector3& toXYZ) = 0;
    /// The unit's position for a distance of 0 or less; else the walkable point near
    /// the unit's position + direction x distance (that point when none is found).
    virtual Vector3 GetMoveTo(base::Ref<IUnitHelper> unit, const Vector3& direction, float distance) = 0;
};

}  // namespace varnholt::kestrane::core
