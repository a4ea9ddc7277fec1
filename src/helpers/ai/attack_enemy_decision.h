#pragma once
/// Which enemy units an AI unit can attack from where it stands: the rules are
/// `AttackEnemyDecisionController`'s; this asset answers its physics questions. A line
/// of fire is swept with a sphere of `obstacleRaycastRadius` from the attacker (at the
/// height of its projectile origin) to the target's aim point; a target beyond the
/// combat range, or nearer than a twentieth of it, counts as blocked. Own units stand
/// in the way of a blast when they are within three quarters of the projectile's area
/// of effect around the target.

#include <memory>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/ai/attack_enemy_decision_controller.h"
#include "core/ai/i_attack_enemy_decision_helper.h"
#include "helpers/ai/detect_decision.h"

namespace varnholt::kestrane::core::stage_helpers {

class AttackEnemyDecision : public DetectDecision, public base::Trackable, public IAttackEnemyDecisionHelper {
public:
    template <class S>
    static void Describe(S& schema) {
        DetectDecision::Describe(schema);
        schema.Field("obstacleRaycastRadius", &AttackEnemyDecision::obstacleRaycastRadius_)
            .Field("obstacleLayer", &AttackEnemyDecision::obstacleLayer_)
            .Field("unitLayer", &AttackEnemyDecision::unitLayer_);
    }

    AttackEnemyDecision() { controller_.SetAttackEnemyDecisionHelper(this); }

    bool Decide(base::Ref<ITreeOwner> owner) override;
    float GetDetectRange(base::Ref<IUnitHelper> unit) override { return controller_.GetDetectRange(unit); }
    /// The game configuration of the stage the last decision ran on.
    base::Ref<IGameConfigHelper> GetGameConfigHelper() override;
    bool TargetIsBlocked(base::Ref<IUnitHelper> unit, base::Ref<IUnitHelper> target) override;
    bool UnitsInProjectileAOE(base::Ref<IAIUtilsHelper> aIUtilsHelper, base::Ref<IUnitHelper> aiUnit,
                              base::Ref<IUnitHelper> target,
                              const std::vector<base::Ref<IUnitHelper>>& units) override;

private:
    float obstacleRaycastRadius_ = 5;
    std::vector<std::string> obstacleLayer_{"Obstacle"};
    std::vector<std::string> unitLayer_{"Unit"};
    AttackEnemyDecisionController controller_;
    // The stage of the decision being answered; the controller's questions come within it.
    ::stage::Stage* stage_ = nullptr;
};

}  // namespace varnholt::kestrane::core::stage_helpers
