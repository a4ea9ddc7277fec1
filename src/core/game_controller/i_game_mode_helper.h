#pragma once
/// One set of rules for winning: it takes out of the game the teams that have lost,
/// and acts when the game has ended.

#include "base/ref.h"
#include "core/game_controller/game_mode_id.h"

namespace varnholt::kestrane::core {

class ITeamHelper;

class IGameModeHelper {
public:
    virtual ~IGameModeHelper() = default;
    /// Enables the mode.
    virtual void Init() = 0;
    /// The mode this one serves.
    virtual GameModeId GetGameModeId() = 0;
    /// Takes out of the game the teams that the rules say have lost.
    virtual void ValidateGameConditions() = 0;
    /// winningTeam is empty when nobody won.
    virtual void HandleGameEnded(base::Ref<ITeamHelper> winningTeam) = 0;
};

}  // namespace varnholt::kestrane::core
