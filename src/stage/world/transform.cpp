/*
 * Stores each pose as local values and derives the world matrix only when it is read. Setters for
 * world values convert to the parent's space and end in the local setters, which mark this pose
 * and its subtree dirty. Reading a matrix cleans the chain of parents first, so a clean pose never
 * sits below a dirty one. Change counters, per pose and per thread, let caches detect movement
 * without callbacks.
 */
#include "stage/world/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "stage/world/object.h"
#include "stage/world/pose_changes.h"

namespace stage {

namespace {

const Transform* ParentOf(const Transform& transform) {
    const Object* parent = transform.Owner().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

}  // namespace

void Transform::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat rotation) {
    // Kept at unit length, so repeated small turns do not let rounding errors build up.
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    MarkDirty();
}

Vec3 Transform::Position() const {
    return Vec3(LocalToWorld()[3]);
}

// Multiplies quaternions up the chain instead of reading the matrix, whose axes also carry scale.
// The result is not cached, so the cost grows with depth.
Quat Transform::Rotation() const {
    const Transform* parent = ParentOf(*this);
    return parent ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = ParentOf(*this);
    // Multiplied per axis: a parent scale of (2,1,1) over a local (3,3,3) gives (6,3,3), whatever
    // the rotations between them.
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 position) {
    const Transform* parent = ParentOf(*this);
    // Needs a parent matrix that can be inverted, so no scale of zero on an axis further up.
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    const Transform* parent = ParentOf(*this);
    // World rotation is parent * local, so local is inverse(parent) * world; the order of the
    // factors matters.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::Forward() const {
    return Rotation() * kForward;
}
Vec3 Transform::Right() const {
    return Rotation() * kRight;
}
Vec3 Transform::Up() const {
    return Rotation() * kUp;
}

void Transform::SetForward(Vec3 forward) {
    // A zero vector has no direction, so the rotation stays as it was.
    if (Normalized(forward) != Vec3(0))
        SetRotation(LookRotation(forward, kUp));
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Applies scale first, then rotation, then translation: with scale 2, no rotation and
        // position (5,0,0), the local point (1,0,0) lands on (7,0,0).
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        const Transform* parent = ParentOf(*this);
        world_ = parent ? parent->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(Vec3 local) const {
    return Rotation() * local;
}

Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Translate(Vec3 delta, bool inWorldSpace) {
    // A local delta is turned but not scaled, so its length counts in world units even under a
    // scaled parent.
    SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vec3 degrees, bool inWorldSpace) {
    const Quat turn = FromEuler(degrees);
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (inWorldSpace)
        SetRotation(turn * Rotation());
    else
        SetLocalRotation(localRotation_ * turn);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Vec3 unit = Normalized(axis);
    if (unit == Vec3(0))
        return;
    const Quat turn = glm::angleAxis(glm::radians(degrees), unit);
    // Turns the offset from the point: from (2,0,0) around (1,0,0), 180 degrees about y leads to
    // (0,0,0). The next line turns the object itself by the same amount.
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    const Vec3 direction = target - Position();
    if (Normalized(direction) != Vec3(0))
        SetRotation(LookRotation(direction, up));
}

unsigned Transform::Version() const {
    // The sum of this pose's counter and its parents': any change up the chain raises it.
    const Transform* parent = ParentOf(*this);
    // With 3 here and 5 in the parent this gives 8, and 9 after the parent moves. Compare for
    // inequality, since the unsigned sum can wrap.
    return version_ + (parent ? parent->Version() : 0u);
}

namespace pose_changes {

namespace {
// One counter per thread, so Count reports only changes made on the calling thread.
thread_local std::uint64_t changes = 0;
}  // namespace

std::uint64_t Count() {
    return changes;
}

void Note() {
    ++changes;
}

}  // namespace pose_changes

void Transform::MarkDirty() {
    // Counted even if the pose is already dirty, because a cache may have stored the version
    // without reading the matrix.
    ++version_;
    pose_changes::Note();  // the children's poses move with this one
    dirty_ = true;
    // A clean pose has clean parents, so a dirty child already has a dirty subtree.
    for (Object* child : owner_->Children()) {
        Transform& t = child->GetTransform();
        if (!t.dirty_)
            t.MarkDirtyFromParent();
    }
}

// Leaves version_ alone, since Version already adds the parents' counters.
void Transform::MarkDirtyFromParent() {
    dirty_ = true;
    for (Object* child : owner_->Children()) {
        Transform& t = child->GetTransform();
        if (!t.dirty_)
            t.MarkDirtyFromParent();
    }
}

}  // namespace stage
