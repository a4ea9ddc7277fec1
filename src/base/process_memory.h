#pragma once
/// What this program holds in memory, as the kernel counts it.

namespace base {

/// The resident set now, in megabytes; 0 when it cannot be read.
double ResidentMb();
/// The largest resident set so far, in megabytes; 0 when it cannot be read.
double PeakResidentMb();

}  // namespace base
