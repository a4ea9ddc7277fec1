#pragma once
/// Counts calls of operator new in the benchmark program, so that a benchmark can show
/// that a frame allocates nothing. The program replaces operator new for that.

#include <cstddef>

namespace bench {

std::size_t AllocationCount();

}  // namespace bench
