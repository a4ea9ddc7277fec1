#pragma once
/// A unit's movement: its range per turn, path queries on the navigation mesh, and
/// the move itself with its events. Points are world positions.

#include <functional>
#include <optional>

#include "base/event.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

/// OnMoveInitiated, OnMoveComplete and OnRangeChanged.
using MoveOrderEventHandler = base::Event<>;

class IUnitMoveHelper {
public:
    virtual ~IUnitMoveHelper() = default;
    /// The move range with its bonus, world units.
    virtual float GetRange() = 0;
    /// The path length from the unit to the point; none when there is no path.
    virtual std::optional<float> GetPathLength(const Vector3& toXYZ) = 0;
    virtual float GetPathLength(const Vector3& fromXYZ, const Vector3& toXYZ) = 0;
    // "Furthes" keeps the spelling the rest of the game uses.
    virtual Vector3 GetFurthesWalkablePoint(const Vector3& fromXYZ, const Vector3& directionXYZ,
                                            float distance) = 0;
    virtual Vector3 GetFurthesWalkablePoint(const Vector3& fromXYZ, const Vector3& toXYZ) = 0;
    /// The point of the ground layers at xyz.
    virtual Vector3 GetUnitPositionOnMap(const Vector3& xyz) = 0;
    /// World units per second.
    virtual float GetMoveSpeed() = 0;
    virtual void SetMoveSpeed(float speed) = 0;
    /// Records the destination and raises OnMoveInitiated.
    virtual void InitMove(const Vector3& moveToXYZ) = 0;
    /// Enables the unit's navigation agent.
    virtual void EnableAutoNavigate() = 0;
    /// Sets the destination only: no event, nothing sent.
    virtual void UpdateMove(const Vector3& moveToXYZ) = 0;
    /// Moves to the recorded destination; done on arrival.
    virtual void HandleStartAutoNavigate(std::function<void()> done) = 0;
    virtual void HandleMoveBegin() = 0;
    virtual void HandleMoveComplete() = 0;
    /// Raises OnRangeChanged.
    virtual void HandleMoveRangeChanged() = 0;
    virtual MoveOrderEventHandler& OnRangeChanged() = 0;
    virtual MoveOrderEventHandler& OnMoveInitiated() = 0;
    virtual MoveOrderEventHandler& OnMoveComplete() = 0;
};

}  // namespace varnholt::kestrane::core
