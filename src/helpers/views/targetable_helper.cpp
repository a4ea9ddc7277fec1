/*
 * Implements the targetable interface with operations that all throw through one shared function,
 * so calling any of them ends in an exception instead of a made-up value.
 */
#include "helpers/views/targetable_helper.h"

#include <stdexcept>
#include <string>

namespace varnholt::kestrane::core::stage_helpers {
namespace {

// `[[noreturn]]` lets the callers below, which have return types, end without a return statement.
// For "IsActive" the message reads "TargetableHelper::IsActive is not implemented".
[[noreturn]] void NotImplemented(const char* operation) {
    throw std::logic_error(std::string("TargetableHelper::") + operation + " is not implemented");
}

}  // namespace

bool TargetableHelper::IsActive() {
    NotImplemented("IsActive");
}
float TargetableHelper::GetMoveSpeed() {
    NotImplemented("GetMoveSpeed");
}
Vector3 TargetableHelper::GetForward() {
    NotImplemented("GetForward");
}
base::Ref<IDestructibleHelper> TargetableHelper::GetDestructibleHelper() {
    NotImplemented("GetDestructibleHelper");
}
int TargetableHelper::GetInstanceId() {
    NotImplemented("GetInstanceId");
}
Vector3 TargetableHelper::GetTargetPointXYZ() {
    NotImplemented("GetTargetPointXYZ");
}
bool TargetableHelper::Validate() {
    NotImplemented("Validate");
}

namespace {
const bool registered = ::stage::RegisterComponent<TargetableHelper>("TargetableHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
