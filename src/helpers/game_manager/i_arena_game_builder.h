#pragma once
/// What the game manager asks of the builder components of an arena: which kind of
/// game each builds, the arena's teams, and the build itself, which places the
/// starting units over later frames, has the turn order collect the bases, and then
/// raises OnBuildComplete.

#include <vector>

#include "base/ref.h"
#include "core/game_builders/game_builder_events.h"

namespace varnholt::kestrane::core {
class IGameConfigHelper;
class ITeamHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

/// The builder components: one per kind, below the arena (a scenario builder anywhere
/// in the loaded scenes serves both the scenario and the scenario editor).
enum class ArenaGameBuilderKind { Mission, Match, Multiplayer, Tutorial, Scenario };

class IArenaGameBuilder {
public:
    virtual ~IArenaGameBuilder() = default;
    virtual ArenaGameBuilderKind GetBuilderKind() = 0;
    /// The teams on the builder's object or below it.
    virtual std::vector<base::Ref<ITeamHelper>> GetTeams() = 0;
    virtual void Build(base::Ref<IGameConfigHelper> config) = 0;
    virtual GameBuilderEventHandler& OnBuildComplete() = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
