#pragma once
/// How components hear of touches. A component that implements one of these
/// interfaces is told of every touch of a collider on its object, also while it is
/// disabled (disabling stops only per-frame callbacks). Callbacks run after the
/// fixed step's updates; a collider that leaves the world (disabled, deactivated,
/// destroyed) ends its touches without an exit.

#include "stage/world/math.h"

namespace stage {

class Collider;
class Rigidbody;

struct Collision {
    /// The other collider and its body (null for a static collider).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// A contact point, the contact normal pointing toward this collider, and the
    /// other's velocity relative to this one just before the touch.
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

/// Triggers fire when a trigger collider and another collider overlap and at least
/// one of them has a rigid body (kinematic ones too). Stay is told every fixed step.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

/// Collisions are told between solid colliders of which at least one moves by forces.
class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace stage
