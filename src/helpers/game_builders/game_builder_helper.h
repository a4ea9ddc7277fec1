#pragma once
/// Populates an arena for a new game: the teams' starting units and bases at their
/// placements, the neutral placements' bases, then the turn order collects the bases
/// and `OnBuildComplete` tells that everything stands. The builder finds the arena's
/// teams below its own object; each team carries its placements.
///
/// `GameBuilderHelper` itself builds a campaign mission: each placement's own start
/// count, and a friendly team's placement nearest the object tagged "Arena Center"
/// becomes a neutral base. `MatchBuilderHelper` builds a match against the AI: the
/// configured start count at every placement of a played slot, neutral bases at the
/// placements of empty slots. Bases are numbered 0, 1, 2, ... in creation order; last
/// man standing creates none. A build takes at least one frame per unit placed.
/// `MultiplayerBuilderHelper` (below) builds a networked game.

#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_builders/build_plan.h"
#include "core/game_builders/game_builder_controller.h"
#include "core/game_builders/game_builder_events.h"
#include "core/game_builders/i_game_builder_helper.h"
#include "core/game_builders/i_tutorial_builder_helper.h"
#include "helpers/game_manager/i_arena_game_builder.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class PlacementHelper;
class TurnControllerHelper;

class GameBuilderHelper : public ::stage::Component, public IGameBuilderHelper, public IArenaGameBuilder {
public:
    static void Describe(::stage::Schema<GameBuilderHelper>& schema);

    void OnEnable() override;

    void SpawnUnitsAsync(std::vector<base::Ref<ITeamHelper>> teams, GameModeId gameMode, int unitCount,
                         int materialSetId) override;
    void SetArenaName(const std::string& arenaName) override { arenaName_ = arenaName; }
    const std::string& GetArenaName() const { return arenaName_; }

    /// Builds the arena for the configured game; a missing configuration is logged and
    /// builds nothing.
    void Build(base::Ref<IGameConfigHelper> config) override;
    void Build(GameConfigHelper& config);
    /// Every team on the builder's object or below it.
    std::vector<base::Ref<ITeamHelper>> GetTeams() override;
    GameBuilderEventHandler& OnBuildComplete() override { return buildComplete_; }
    /// A campaign mission's builder unless a subclass says otherwise.
    ArenaGameBuilderKind GetBuilderKind() override { return ArenaGameBuilderKind::Mission; }

    std::vector<PlacementHelper*> GetPlacementHelpers(ITeamHelper& team);
    std::vector<PlacementHelper*> GetNeutralPlacementHelpers();
    /// The placement nearest the arena centre, neutral ones included; null without any.
    PlacementHelper* GetCenterPlacementHelper();

protected:
    virtual std::vector<BuildStep> Plan(std::vector<base::Ref<ITeamHelper>> teams, GameModeId gameMode,
                                        int unitCount, std::vector<PlacementHelper*>& placements);
    virtual void HandleBuildComplete();
    /// Places and creates what the steps say, then completes the build.
    ::stage::Routine RunSteps(std::vector<BuildStep> steps, std::vector<PlacementHelper*> placements,
                              std::vector<base::Ref<ITeamHelper>> teams, int materialSetId);
    /// Places and creates what the steps say.
    ::stage::Routine PlaceSteps(std::vector<BuildStep> steps, std::vector<PlacementHelper*> placements,
                                std::vector<base::Ref<ITeamHelper>> teams, int materialSetId);

private:
    TurnControllerHelper* FindTurnController();

    GameBuilderController gameBuilderController_;
    GameBuilderEventHandler buildComplete_;
    std::string arenaName_;
};

class MissionBuilderHelper : public GameBuilderHelper {
public:
    static void Describe(::stage::Schema<MissionBuilderHelper>&) {}
};

class MatchBuilderHelper : public GameBuilderHelper {
public:
    static void Describe(::stage::Schema<MatchBuilderHelper>&) {}
    ArenaGameBuilderKind GetBuilderKind() override { return ArenaGameBuilderKind::Match; }
    /// The first team of that id, or none.
    static base::Ref<ITeamHelper> FindTeamId(const std::vector<base::Ref<ITeamHelper>>& teams, int teamId);

protected:
    std::vector<BuildStep> Plan(std::vector<base::Ref<ITeamHelper>> teams, GameModeId gameMode, int unitCount,
                                std::vector<PlacementHelper*>& placements) override;
};

/// The tutorial's build: a campaign build that, once everything stands, activates the
/// tutorial object (`tutorial`, inactive in the arena) and tells of it before the build
/// is complete.
class TutorialBuilderHelper : public GameBuilderHelper, public ITutorialBuilderHelper {
public:
    static void Describe(::stage::Schema<TutorialBuilderHelper>& schema);
    TutorialActivatedEventHandler& OnTutorialActivated() override { return tutorialActivated_; }
    ArenaGameBuilderKind GetBuilderKind() override { return ArenaGameBuilderKind::Tutorial; }

protected:
    void HandleBuildComplete() override;

private:
    base::Ref<::stage::Object> tutorial_;
    TutorialActivatedEventHandler tutorialActivated_;
};

/// The build of a networked game, run on every client of the room: the master client
/// builds first (the bases and the AI teams' units), the others wait for its player
/// property "mclState" to be Ready and then create their own human team's units. Each
/// client then sets its "clState" Ready, and the build is complete on each once every
/// player's is. Human teams are handed to their players first. The waits have no
/// time-out.
class MultiplayerBuilderHelper : public MatchBuilderHelper {
public:
    static void Describe(::stage::Schema<MultiplayerBuilderHelper>&) {}
    ArenaGameBuilderKind GetBuilderKind() override { return ArenaGameBuilderKind::Multiplayer; }
    void SpawnUnitsAsync(std::vector<base::Ref<ITeamHelper>> teams, GameModeId gameMode, int unitCount,
                         int materialSetId) override;

private:
    ::stage::Routine BuildTogether(std::vector<BuildStep> steps, std::vector<PlacementHelper*> placements,
                                   int materialSetId);
};

}  // namespace varnholt::kestrane::core::stage_helpers
