#pragma once
/// Marker objects on a unit's model: where its projectiles leave (`ProjectileOrigin`),
/// the point others aim at (`ProjectileTarget`) and camera poses for the combat view
/// (`CombatViewPoint`). They have no behaviour of their own.

#include "core/combat/i_combat_view_point.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class ProjectileOrigin : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ProjectileOrigin>& /*schema*/) {}
};

class ProjectileTarget : public ::stage::Component {
public:
    static void Describe(::stage::Schema<ProjectileTarget>& /*schema*/) {}
};

class CombatViewPoint : public ::stage::Component, public ICombatViewPoint {
public:
    static void Describe(::stage::Schema<CombatViewPoint>& /*schema*/) {}
};

}  // namespace varnholt::kestrane::core::stage_helpers
