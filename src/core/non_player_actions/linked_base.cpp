/*
 * Finds the nearest base by pairing those in reach with their distances, sorting the pairs and
 * taking the front one.
 */
#include "core/non_player_actions/linked_base.h"

#include <algorithm>

#include "core/ai/distance_records.h"
#include "core/bases/i_team_base_helper.h"

namespace varnholt::kestrane::core {

base::Ref<ITeamBaseHelper> FindLinkedBase(const std::vector<base::Ref<ITeamBaseHelper>>& bases,
                                          const Vector3& actionXYZ) {
    const TransformationHelper maths;
    std::vector<BaseDistance> inReach;
    for (const base::Ref<ITeamBaseHelper>& teamBase : bases) {
        if (!teamBase)
            continue;
        const float distance = maths.GetDistance(actionXYZ, teamBase->GetPosition());
        // The limit is inclusive: of bases at 60, 50 and 20, only the first is dropped, and the
        // one at 20 is returned.
        if (distance <= kLinkedBaseDistance)
            inReach.emplace_back(teamBase, distance);
    }
    // A stable sort keeps list order between equal distances, which is what lets the first listed
    // base win a tie.
    std::stable_sort(inReach.begin(), inReach.end(),
                     [](const BaseDistance& a, const BaseDistance& b) { return a.distance < b.distance; });
    return inReach.empty() ? nullptr : inReach.front().teamBase;
}

}  // namespace varnholt::kestrane::core
