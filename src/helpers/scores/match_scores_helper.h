#pragma once
/// The match score on the stage, beside the game managers. When enabled it hands its
/// controller the scene's game controller, turn order (for the teams and bases), game
/// configuration, the stage's combat events and the game manager's combat manager
/// (kept, not used); the controller counts from the game's
/// start to its end, and the result screens read the parts and the total here.

#include "core/scores/match_scores_controller.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class MatchScoresHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<MatchScoresHelper>& schema);

    void OnEnable() override;
    void OnDestroy() override { controller_.Release(); }

    MatchScoresController& GetMatchScoresController() { return controller_; }

private:
    MatchScoresController controller_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
