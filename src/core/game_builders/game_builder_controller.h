#pragma once
/// Starts a build: hands the turn order's teams, the game mode, the start unit count
/// and the material set to the builder component, which places units and bases over
/// the following frames. Holds no game state. Does not own its peers.

#include "base/ref.h"
#include "core/game_builders/i_game_builder_helper.h"
#include "core/teams/i_teams_helper.h"

namespace varnholt::kestrane::core {

class GameBuilderController {
public:
    void SetHelpers(base::Ref<IGameBuilderHelper> builder, base::Ref<ITeamsHelper> teams) {
        builder_ = std::move(builder);
        teams_ = std::move(teams);
    }
    void Build(GameModeId gameMode, int unitCount, int materialSetId) {
        builder_->SpawnUnitsAsync(teams_ ? teams_->GetTeams() : std::vector<base::Ref<ITeamHelper>>{},
                                  gameMode, unitCount, materialSetId);
    }

private:
    base::Ref<IGameBuilderHelper> builder_;
    base::Ref<ITeamsHelper> teams_;
};

}  // namespace varnholt::kestrane::core
