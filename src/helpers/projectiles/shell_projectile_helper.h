#pragma once
/// What the battleship's and the mortar's shells share: a ballistic lob at the
/// parabolic flight model's launch angle toward the target's aim point (scattered by
/// the firer's accuracy), the firer's damage as the blast's base, and a burst with area
/// damage where the sweep first meets something. The shell keeps its launch attitude
/// in flight. Pooled shells (keepAlive) go back to their weapon's pool when they end,
/// and their activation is passed to the other clients.

#include "helpers/projectiles/projectile_kinds.h"

namespace varnholt::kestrane::core::stage_helpers {

class ShellProjectileHelper : public BurstingProjectileHelper {
public:
    void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker, const Vector3& startXYZ,
              float accuracyModifier, float speed) override;
    ProjectileController* GetProjectileController() override { return &projectileController_; }
    void HandleCollision(stage::Collider& /*hit*/) override { Burst(); }
    void SetActive(bool active) override;

    void Update() override;

    void RpcSetActive(bool active);

protected:
    template <class T>
    static void DescribeShell(stage::Schema<T>& schema) {
        DescribeProjectile(schema);
        schema.Field("aoeRadius", &ShellProjectileHelper::aoeRadius_)
            .Field("minBlastDistance", &ShellProjectileHelper::minBlastDistance_)
            .Field("detonationEffectTemplate", &ShellProjectileHelper::detonationEffectTemplate_)
            .Remote("RpcSetActive", &ShellProjectileHelper::RpcSetActive);
    }
    /// After the lob is set and before the sweep starts: what a kind tells the others.
    virtual void AfterLaunch() {}
    /// The shell turns to its launch attitude on this client each frame.
    virtual bool FacesLaunchDirection() { return true; }

    ParabolicProjectileController projectileController_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
