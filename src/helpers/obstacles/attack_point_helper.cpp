/*
 * Registers the aim point component by name during static initialisation.
 */
#include "helpers/obstacles/attack_point_helper.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {
const bool registered = ::stage::RegisterComponent<AttackPointHelper>("AttackPointHelper");
}
}  // namespace varnholt::kestrane::core::stage_helpers
