#pragma once
/// Where the life of each game is reported: its start and end, and a tutorial's start
/// and completion.

#include "core/game_controller/game_event_args.h"
#include "core/game_controller/game_mode_id.h"

namespace varnholt::kestrane::core {

class ICoreAnalyticsHelper {
public:
    virtual ~ICoreAnalyticsHelper() = default;
    virtual void LogGameStartedEvent(const GameEventArgs& args) = 0;
    /// `gameTime` in game seconds; `won`: the player's team won.
    virtual void LogGameEndedEvent(const GameEventArgs& args, int teamCount, int roundsCompleted,
                                   float gameTime, bool won) = 0;
    virtual void LogGameModeStartedEvent(const GameEventArgs& args, GameModeId gameMode) = 0;
    virtual void LogGameModeEndedEvent(const GameEventArgs& args, GameModeId gameMode) = 0;
};

}  // namespace varnholt::kestrane::core
