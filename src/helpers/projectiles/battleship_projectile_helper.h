#pragma once
/// The battleship's shell: a lob that bursts where it lands, with a blast radius of 10
/// by default. The burst's damage is dealt on the client that owns the shell; the
/// others are sent "RpcHandleProjectileImpact" and show the explosion.

#include "helpers/projectiles/shell_projectile_helper.h"

namespace varnholt::kestrane::core::stage_helpers {

class BattleshipProjectileHelper : public ShellProjectileHelper {
public:
    static void Describe(stage::Schema<BattleshipProjectileHelper>& schema);

    BattleshipProjectileHelper() { aoeRadius_ = 10; }

    /// The shell's firer on a client that mirrors it, and its sweep started.
    void RpcInit(int attackerNetworkId);
    void RpcHandleProjectileImpact() { ReceiveDetonation("RpcHandleProjectileImpact"); }

protected:
    const char* DetonationCall() const override { return "RpcHandleProjectileImpact"; }
    bool FacesLaunchDirection() override { return IsMine(); }
};

}  // namespace varnholt::kestrane::core::stage_helpers
