#pragma once
/// A unit's rank, earned by kills. There is no rank 0.

namespace varnholt::kestrane::core {

enum class UnitRank {
    Unknown = -1,
    Rank1 = 1,
    Rank2 = 2,
    Rank3 = 3,
};

}  // namespace varnholt::kestrane::core
