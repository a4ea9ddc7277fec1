/*
 * Turns teams and placements into a flat list of build steps without touching the arena. Both
 * plans walk the teams in the order given and use one Numbering for the whole plan, so base ids
 * follow the order of the steps. Reordering teams or placements therefore changes the ids.
 */
#include "core/game_builders/build_plan.h"

namespace varnholt::kestrane::core {

namespace {

// Hands out base ids for one plan. In last man standing Base leaves the step as it is, with
// createBase false and baseId -1.
class Numbering {
public:
    explicit Numbering(GameModeId mode) : bases_(mode != GameModeId::LastManStanding) {}
    void Base(BuildStep& step, bool neutral) {
        if (!bases_)
            return;
        step.createBase = true;
        step.neutralBase = neutral;
        step.baseId = next_++;
    }

private:
    bool bases_;
    int next_ = 0;
};

}  // namespace

std::vector<BuildStep> CampaignBuildPlan(const std::vector<PlanTeam>& teams,
                                         std::optional<int> centrePlacement, GameModeId gameMode) {
    std::vector<BuildStep> steps;
    Numbering numbering(gameMode);
    for (const PlanTeam& team : teams)
        for (const PlanPlacement& placement : team.placements) {
            BuildStep step{.placement = placement.index};
            // An empty centrePlacement equals no index, so without one no placement turns neutral
            // here. The neutral step keeps teamId -1 and unitCount 0.
            if (team.expertise <= 0 && centrePlacement == placement.index) {
                numbering.Base(step, true);
            } else {
                step.teamId = team.teamId;
                step.unitCount = placement.startUnitCount;
                numbering.Base(step, false);
            }
            steps.push_back(step);
        }
    return steps;
}

std::vector<BuildStep> MatchBuildPlan(const std::vector<PlanTeam>& teams,
                                      const std::vector<PlanPlacement>& neutral, GameModeId gameMode,
                                      int unitCount, bool nameBases) {
    std::vector<BuildStep> steps;
    Numbering numbering(gameMode);
    for (const PlanTeam& team : teams) {
        // Restarts for each team, unlike the base ids: if team 0 has two placements, the first of
        // team 1 is named team_1_base_0 but gets base id 2.
        int count = 0;
        for (const PlanPlacement& placement : team.placements) {
            BuildStep step{.placement = placement.index};
            if (team.playerType != PlayerTypeId::None) {
                step.teamId = team.teamId;
                step.unitCount = unitCount;
                numbering.Base(step, false);
                if (nameBases)
                    step.baseName =
                        "team_" + std::to_string(team.teamId) + "_base_" + std::to_string(count++);
            } else {
                numbering.Base(step, true);
            }
            steps.push_back(step);
        }
    }
    // These come after the teams' placements, so their ids continue from the last one given there.
    for (const PlanPlacement& placement : neutral) {
        BuildStep step{.placement = placement.index};
        numbering.Base(step, true);
        steps.push_back(step);
    }
    return steps;
}

}  // namespace varnholt::kestrane::core
