#pragma once
/// Marks one team's morale meter, and the events of the morale manager. A team whose
/// morale runs out leaves the game.

#include "base/event.h"

namespace varnholt::kestrane::core {

/// OnTeamMoraleDepleted: the team whose morale ran out. The name keeps the spelling
/// the rest of the game uses.
using TeaMoraleMeterEventHandler = base::Event<int>;
using MoraleDepletedEventHandler = base::Event<>;

class ITeamMoraleMeter {
public:
    virtual ~ITeamMoraleMeter() = default;
};

}  // namespace varnholt::kestrane::core
