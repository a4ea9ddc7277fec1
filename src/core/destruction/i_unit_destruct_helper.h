#pragma once
/// A unit's health. It adds nothing to a health holder's operations.

#include "core/destruction/i_destructible_helper.h"

namespace varnholt::kestrane::core {

class IUnitDestructHelper : public virtual IDestructibleHelper {};

}  // namespace varnholt::kestrane::core
