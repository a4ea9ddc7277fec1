// TrafficOnStartHelper: lets a still picture show what the arena runs by itself. Placed
// in a scene for kestrane-shot beside an arena, it sends the arena's drop aircraft over
// "dropPoint" and every vehicle action of the loaded scenes on a run at once, without a
// game and its countdowns.

#include "base/log.h"
#include "core/non_player_actions/i_unit_drop_fly_over_helper.h"
#include "helpers/non_player_actions/path_motion_action.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;
namespace core = varnholt::kestrane::core;

class TrafficOnStartHelper : public stage::Component {
public:
    static void Describe(stage::Schema<TrafficOnStartHelper>& schema) {
        schema.Field("dropPoint", &TrafficOnStartHelper::dropPoint_);
    }

    void Start() override {
        auto* aircraft = GetStage().FindObjectOfType<core::IUnitDropFlyOverHelper>();
        if (!aircraft)
            Log().Errorf("{}: no drop aircraft in the loaded scenes", Owner().Path());
        else
            aircraft->StartFlyOver(dropPoint_);
        for (auto* vehicles : GetStage().FindObjectsOfType<helpers::PathMotionAction>())
            vehicles->StartAction();
    }

private:
    core::Vector3 dropPoint_{0, 0, 0};
};

const bool registered = stage::RegisterComponent<TrafficOnStartHelper>("TrafficOnStartHelper");

}  // namespace
