#pragma once
/// Builds an arena from a scenario: a base at every placement (owned by its team when
/// the team's slot is played, else neutral), neutral bases at the neutral placements,
/// then, in a scenario game, the scenario's base owners and units. The scenario editor
/// gets the same bases and no units. Unlike the other builders it places no starting
/// units, and last man standing gets its bases too. The set-up screen also uses it to
/// preview a scenario (`InitialiseLayout`, `DestroyLayout`).
///
/// A scenario entry that names no unit kind, a team that is not in the game or a base
/// that does not exist is logged and skipped: the layout always completes, since the
/// game's build waits for it.

#include <functional>
#include <span>
#include <string>

#include "base/ref.h"
#include "core/game_builders/scenario_context.h"
#include "helpers/game_builders/game_builder_helper.h"

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core::stage_helpers {

class ScenarioBuilderHelper : public MatchBuilderHelper {
public:
    static constexpr const char* ScenariosDirectory = "maps/scenarios";

    static void Describe(::stage::Schema<ScenarioBuilderHelper>&) {}
    ArenaGameBuilderKind GetBuilderKind() override { return ArenaGameBuilderKind::Scenario; }

    /// Lays the arena out for `config` and then completes the build: the turn order
    /// collects the bases and `OnBuildComplete` is raised.
    void Build(base::Ref<IGameConfigHelper> config) override;
    /// Lays the arena out for `config`, over later frames, then calls `complete`.
    void InitialiseLayout(GameConfigHelper& config, std::function<void()> complete);
    /// Destroys every active base in the loaded scenes, then every active unit that no
    /// timed action drives (the arena's bombers, battleships and guns stay, and so do
    /// the inactive templates).
    void DestroyLayout();

    /// Gives each base of the context its owner. A team is the turn order's or, before a
    /// game is built (the set-up screen's preview), one of `playedTeams`.
    static void CreateTeamBases(::stage::Stage& stage, const ScenarioContext& context,
                                std::span<const base::Ref<ITeamHelper>> playedTeams = {});
    /// Creates each unit of the context on its team, at its place and rotation.
    static void CreateUnits(::stage::Stage& stage, const ScenarioContext& context,
                            std::span<const base::Ref<ITeamHelper>> playedTeams = {});

    /// The scenario folder and catalog of an arena on the content host of the player's
    /// settings (the packaged content by default).
    static std::string GetScenarioAssetURL(::stage::Stage& stage, bool debug, int mapTypeId, int mapId,
                                           int arenaId);
    static std::string GetScenarioAssetCatalogURL(::stage::Stage& stage, bool debug, int mapTypeId, int mapId,
                                                  int arenaId);

private:
    ::stage::Routine DoInitialiseLayout(base::Ref<GameConfigHelper> config, std::function<void()> complete);
    ::stage::RoutineHandle layout_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
