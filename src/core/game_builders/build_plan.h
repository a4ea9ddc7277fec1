#pragma once
/// What a build puts on the arena, step by step, in the order it does it: for each
/// placement the starting units to place there and the base to create there (a team's
/// or a neutral one), numbered 0, 1, 2, ... in creation order. Last man standing
/// creates no bases, so it numbers none.
///
/// The builder components walk the steps over frames; the plan itself is pure.

#include <optional>
#include <string>
#include <vector>

#include "core/game_config/player_type_id.h"
#include "core/game_controller/game_mode_id.h"

namespace varnholt::kestrane::core {

/// A placement as the plan sees it.
struct PlanPlacement {
    int index = 0;           ///< the caller's own number for the placement
    int startUnitCount = 0;  ///< units the campaign build places here
};

/// A team of the arena with its placements in order.
struct PlanTeam {
    int teamId = 0;
    PlayerTypeId playerType = PlayerTypeId::None;
    /// The team's difficulty: 0 or less is a friendly team.
    int expertise = 1;
    std::vector<PlanPlacement> placements;
};

struct BuildStep {
    int placement = 0;  ///< the placement's index
    int teamId = -1;    ///< whose units are placed; -1 when none
    int unitCount = 0;  ///< 0 places nothing (the step still takes its frame)
    bool createBase = false;
    bool neutralBase = false;
    int baseId = -1;       ///< the new base's number when one is created
    std::string baseName;  ///< the name the match build gives the placement, if any
};

/// The campaign and tutorial build: each team's placements with their own start
/// counts; a friendly team's placement nearest the arena centre (`centrePlacement`)
/// becomes a neutral base without units.
std::vector<BuildStep> CampaignBuildPlan(const std::vector<PlanTeam>& teams,
                                         std::optional<int> centrePlacement, GameModeId gameMode);

/// The match and multiplayer builds: `unitCount` units at every placement of a played
/// team, a neutral base at every placement of an empty slot and of `neutral`.
/// `nameBases` gives the played teams' placements their "team_<id>_base_<n>" names.
std::vector<BuildStep> MatchBuildPlan(const std::vector<PlanTeam>& teams,
                                      const std::vector<PlanPlacement>& neutral, GameModeId gameMode,
                                      int unitCount, bool nameBases);

}  // namespace varnholt::kestrane::core
