#pragma once
/// Deploying one unit as a team's turn: commit the turn, let the team's spawner make
/// the unit, and end the turn when the spawner reports the deployment complete. One
/// deployment at a time: a second one replaces the team being waited for.

#include <functional>
#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/maths/transformation_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"
#include "core/unit/spawn_event_args.h"

namespace varnholt::kestrane::core {

class ITeamHelper;
class IUnitHelper;
class IUnitSpawnHelper;

class SpawnTurnActionController {
public:
    SpawnTurnActionController() = default;
    SpawnTurnActionController(const SpawnTurnActionController&) = delete;
    SpawnTurnActionController& operator=(const SpawnTurnActionController&) = delete;
    ~SpawnTurnActionController() { Unsubscribe(); }

    /// The unit the spawner returns; empty, with nothing committed, when the team or
    /// its spawner is gone.
    base::Ref<IUnitHelper> SpawnUnit(base::Ref<ITeamHelper> team, base::Ref<IUnitHelper> unitTemplate,
                                     const Vector3& spawnXYZ, const std::string& unitName,
                                     std::function<void(base::Ref<IUnitHelper>)> spawnComplete);
    void SetTeamTurnActionHelper(base::Ref<ITeamTurnActionHelper> value) {
        teamTurnActionHelper_ = std::move(value);
    }
    base::Ref<ITeamHelper> GetActiveTeam() const { return activeTeam_; }

private:
    void HandleSpawnComplete(const SpawnEventArgs& args);
    void Unsubscribe();

    base::Ref<ITeamTurnActionHelper> teamTurnActionHelper_;
    base::Ref<ITeamHelper> activeTeam_;
    base::Ref<IUnitSpawnHelper> spawner_;
    base::HandlerId subscription_{};
    bool subscribed_ = false;
};

}  // namespace varnholt::kestrane::core
