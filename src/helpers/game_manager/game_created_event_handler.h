#pragma once
/// OnGameCreated of the game manager: the build is complete and the game is about to
/// start.

#include "base/event.h"

namespace varnholt::kestrane::core::stage_helpers {

using GameCreatedEventHandler = base::Event<>;

}  // namespace varnholt::kestrane::core::stage_helpers
