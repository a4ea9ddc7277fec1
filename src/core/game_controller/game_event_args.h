#pragma once
/// What the game events carry: the id of the game and the campaign and mission it
/// plays.

#include <string>

#include "base/event.h"

namespace varnholt::kestrane::core {

struct GameEventArgs {
    /// Made anew at each game start: a GUID in its 36-character hyphenated form.
    std::string id;
    /// From the game configuration when the record is made; -1 when unset.
    int campaignId = -1;
    int missionId = -1;
};

using GameStartedHandler = base::Event<const GameEventArgs&>;
using GameEndedEventHandler = base::Event<const GameEventArgs&>;

}  // namespace varnholt::kestrane::core
