#pragma once
/// A delayed blast: `explodeDelay` seconds after its first frame it shows its explosion,
/// plays its sound, and damages every valid unit whose position lies within `aoeRadius`
/// and every destructible obstacle there, by baseDamage² / distance² to each target
/// point (distances under `minDistance` count as `minDistance`, so nothing at the
/// centre takes infinite damage); units are thrown by the explosion force. It removes
/// itself `destroyDelay` seconds later. Lengths in world units, times in game seconds.

#include <string>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class AudioSource;
}

namespace varnholt::kestrane::core {
class ITeamsHelper;
class IObstacleManagerHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class AOEExplosiveHelper : public ::stage::Component {
public:
    static void Describe(::stage::Schema<AOEExplosiveHelper>& schema);

    /// Finds the game's teams (for the units) and the obstacle manager; a missing one
    /// is logged, and the blast still goes off (without teams it damages no units).
    void Initialise();
    bool HasExploded() const { return exploded_; }

    void Start() override;

private:
    ::stage::Routine Explode();
    void DamageTargets();

    base::Ref<::stage::Object> explosion_;
    std::string explosionTemplate_;
    base::Ref<::stage::AudioSource> explosionAudio_;
    float aoeRadius_ = 10;
    float baseDamage_ = 100;
    float minDistance_ = 1;
    float explodeDelay_ = 0.5f;
    float destroyDelay_ = 0;
    float explosionForce_ = 2400;
    float upwardsModifier_ = 8;
    base::Ref<ITeamsHelper> turnControllerHelper_;
    base::Ref<IObstacleManagerHelper> obstacleManagerHelper_;
    bool initialised_ = false;
    bool exploded_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
