#pragma once
/// Counts the allocations of the benchmark program, so that a benchmark can report how
/// many a measured piece of work made. Only this program replaces operator new.

#include <cstddef>

namespace bench {

/// Allocations made since the program started.
std::size_t AllocationCount();

}  // namespace bench
