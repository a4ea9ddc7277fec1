/*
 * Moves, turns, shows and hides the ghost object, and passes valid or invalid marks on to a
 * validator view among its children. Awake finds that child and throws if there is none, so a
 * wrongly built ghost fails at once and not at the first move.
 */
#include "helpers/views/unit_ghost_view_helper.h"

#include "core/kestrane_exception.h"
#include "helpers/views/input_validator_view_helper.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void UnitGhostViewHelper::Awake() {
    inputValidatorViewHelper_ = GetComponentInChildren<InputValidatorViewHelper>(true);
    if (!inputValidatorViewHelper_)
        throw KestraneException("The Input Validator View Helper was not found in children.");
}

void UnitGhostViewHelper::InvalidateMove() {
    if (auto* view = inputValidatorViewHelper_.Get())
        view->Invalidate();
}

void UnitGhostViewHelper::ValidateMove() {
    if (auto* view = inputValidatorViewHelper_.Get())
        view->Validate();
}

Vector3 UnitGhostViewHelper::GetPosition() {
    return ::stage::ToArray(GetTransform().Position());
}

void UnitGhostViewHelper::SetPosition(const Vector3& xyz) {
    GetTransform().SetPosition(::stage::ToVec3(xyz));
}

void UnitGhostViewHelper::SetDirection(const Vector3& xyz) {
    const ::stage::Vec3 direction = ::stage::ToVec3(xyz);
    // A direction this short has no usable heading, so the ghost keeps the one it had.
    if (glm::length(direction) <= 0.00001f)
        return;
    // The full turn is made first, then its pitch is cleared: heading along (1, -1, 0), the ghost
    // faces along x but stays level.
    GetTransform().SetForward(direction);
    ::stage::Vec3 angles = GetTransform().EulerAngles();
    angles.x = 0;
    GetTransform().SetEulerAngles(angles);
}

void UnitGhostViewHelper::Show(const Vector3& unitXYZ) {
    Owner().SetActive(true);
    SetPosition(unitXYZ);
}

void UnitGhostViewHelper::Hide() {
    Owner().SetActive(false);
}

namespace {
const bool registered = ::stage::RegisterComponent<UnitGhostViewHelper>("UnitGhostViewHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
