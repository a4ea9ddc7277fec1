#pragma once
/// A count of the changes to where objects stand (a pose, a parent or a layer) made on
/// this thread. A stage and everything that moves its objects run on one thread, so a
/// copy of the poses that was brought up to date at the same count has nothing to catch
/// up on.

#include <cstdint>

namespace stage::pose_changes {

std::uint64_t Count();
void Note();

}  // namespace stage::pose_changes
