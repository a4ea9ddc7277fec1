#pragma once
/// Which destructible obstacles an AI grenadier or rocketman should shoot at: one it
/// sees (a sphere of `obstacleRaycastRadius` swept from its projectile origin meets no
/// other solid obstacle first), within 0.95 of its combat range, with no unit of its
/// own team within 1.25 of its projectile's blast radius of the obstacle, and at least
/// one enemy within 0.95 of that radius. They are added to the unit's destructibles.

#include <string>
#include <vector>

#include "helpers/ai/decision.h"

namespace varnholt::kestrane::core::stage_helpers {

class HitDestructibleDecision : public Decision {
public:
    template <class S>
    static void Describe(S& schema) {
        schema.Field("obstacleRaycastRadius", &HitDestructibleDecision::obstacleRaycastRadius_)
            .Field("obstacleLayer", &HitDestructibleDecision::obstacleLayer_)
            .Field("unitLayerMask", &HitDestructibleDecision::unitLayerMask_);
    }

    bool Decide(base::Ref<ITreeOwner> owner) override;

private:
    float obstacleRaycastRadius_ = 5;
    std::vector<std::string> obstacleLayer_{"Obstacle"};
    std::vector<std::string> unitLayerMask_{"Unit"};
};

}  // namespace varnholt::kestrane::core::stage_helpers
