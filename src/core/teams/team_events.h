#pragma once
/// The events of a team: it has left the game, or its resources have changed.

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class ITeamHelper;

/// OnTeamDeactivated: the team concerned.
using TeamEventHandler = base::Event<base::Ref<ITeamHelper>>;
/// OnTeamResourcesChanged: the id of the team whose resources changed. The name
/// keeps the spelling the rest of the game uses.
using TeamResroucesChangedEventHandler = base::Event<int>;

}  // namespace varnholt::kestrane::core
