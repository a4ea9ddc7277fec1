#pragma once
/// The see-through copy of a unit that shows where a move order would take it,
/// tinted by whether the move is allowed.

#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class IUnitGhostViewHelper {
public:
    virtual ~IUnitGhostViewHelper() = default;
    virtual void InvalidateMove() = 0;
    virtual void ValidateMove() = 0;
    /// World position.
    virtual Vector3 GetPosition() = 0;
    virtual void SetPosition(const Vector3& xyz) = 0;
    /// Turns the ghost to face the direction, level: its pitch becomes 0.
    virtual void SetDirection(const Vector3& xyz) = 0;
};

}  // namespace varnholt::kestrane::core
