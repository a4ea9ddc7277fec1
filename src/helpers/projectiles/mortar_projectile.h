#pragma once
/// The mortar's shell: a lob that bursts where it lands, with a blast radius of 10 by
/// default. The owner tells the others the blast's damage ("Init") and shows them the
/// explosion ("RpcStartDetonationEffects"); the damage itself is dealt on the owner.

#include "helpers/projectiles/shell_projectile_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class MortarProjectile : public ShellProjectileHelper {
public:
    static void Describe(stage::Schema<MortarProjectile>& schema);

    MortarProjectile() { aoeRadius_ = 10; }

    void RpcInit(float damage);
    void RpcStartDetonationEffects() { ReceiveDetonation("RpcStartDetonationEffects"); }
    void RpcStartCollisionCheck();

protected:
    void AfterLaunch() override { SendToOthers("Init", damageController_.baseDamage); }
};

}  // namespace varnholt::kestrane::core::stage_helpers
