#pragma once
/// Markers on a unit's model: a camera pose for the combat view, and the unit as
/// something that can be attacked. Neither has operations.

namespace varnholt::kestrane::core {

class ICombatViewPoint {
public:
    virtual ~ICombatViewPoint() = default;
};

class IAttackableHelper {
public:
    virtual ~IAttackableHelper() = default;
};

}  // namespace varnholt::kestrane::core
