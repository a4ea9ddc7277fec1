#pragma once
/// Which pairs of colliders began, went on and stopped touching from one step to the
/// next. Triggers report every step they go on; collisions only begin and end.
/// Kept in id order, and reusing its storage, so a step allocates nothing once warm.

#include <vector>

#include "stage/physics/physics_types.h"

namespace stage {

struct TouchingPair {
    ColliderId a;  // the lower id
    ColliderId b;
    bool trigger = false;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};            // on b, toward a
    Vec3 relativeVelocity{0, 0, 0};  // of b, relative to a
};

class ContactPairs {
public:
    /// Starts the list of this step's touches.
    void Begin() { current_.clear(); }
    /// A pair touching now; a pair given twice keeps one of its contacts.
    void Touch(const TouchingPair& pair) { current_.push_back(pair); }
    /// Ends the step: appends the enter, stay and exit events, in pair order.
    void Finish(std::vector<ContactEvent>& events);
    /// For a step in which nothing could change: the ongoing triggers stay.
    void Repeat(std::vector<ContactEvent>& events) const;
    /// Drops the pairs of a collider that left the world, without events.
    void Forget(ColliderId id);
    const std::vector<TouchingPair>& Touching() const { return previous_; }

private:
    std::vector<TouchingPair> previous_;
    std::vector<TouchingPair> current_;
};

}  // namespace stage
