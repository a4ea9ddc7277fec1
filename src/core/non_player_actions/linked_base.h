#pragma once
/// The team base an arena action sides with: the nearest base within
/// `kLinkedBaseDistance` of the action (straight-line world units). A gun beside a
/// base fights for whoever holds that base.

#include <vector>

#include "base/ref.h"
#include "core/maths/transformation_helper.h"

namespace varnholt::kestrane::core {

class ITeamBaseHelper;

inline constexpr float kLinkedBaseDistance = 50.0f;

/// The nearest base at most `kLinkedBaseDistance` from `actionXYZ`; empty when none is.
/// Empty entries are skipped; of two bases at one distance the first listed wins.
base::Ref<ITeamBaseHelper> FindLinkedBase(const std::vector<base::Ref<ITeamBaseHelper>>& bases,
                                          const Vector3& actionXYZ);

}  // namespace varnholt::kestrane::core
