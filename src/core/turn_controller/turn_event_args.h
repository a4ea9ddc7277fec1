#pragma once
/// What the turn events carry: the team a turn event concerns, and the rounds
/// completed when a round ends. Handlers get them by reference for the length of
/// the raise.

#include "base/event.h"

namespace varnholt::kestrane::core {

struct TurnEventArgs {
    /// The team whose turn the event concerns; -1 for none.
    int ActiveTeamId = -1;
};

struct RoundEventArgs {
    /// Rounds completed, the one that has just ended included.
    int RoundsCompleted = 0;
};

/// OnTurnBegin, OnTurnComplete, OnPreTurnEnd and OnTurnEnd.
using TurnEventHandler = base::Event<const TurnEventArgs&>;
/// OnRoundEnd.
using RoundEventHandler = base::Event<const RoundEventArgs&>;

}  // namespace varnholt::kestrane::core
