#pragma once
/// The weapon of a turret or an aircraft: a `UnitCombatHelper` that keeps its own pool
/// of ready projectiles, one per shot of a full attack (rounds x shots per round, made
/// once when the game starts, on the unit's owner only), turns the marked part of its
/// model (the `FaceOffHelper` under the unit's view) toward the target instead of the
/// whole view, can keep that part on the target after the face-off, and works out
/// ballistic launch velocities for the high-angle guns.
///
/// A pooled projectile goes back to the pool by being deactivated when it ends. On a
/// client that does not own the unit there is no pool and nothing is emitted: the
/// owner's projectiles are mirrored there.
///
/// Scene fields besides the weapon's: "unitViewHelper" (the view the turning part is
/// searched under; the unit's own view when absent), "useObjectPool" (true).

#include <vector>

#include "base/ref.h"
#include "helpers/combat/unit_combat_helper.h"
#include "stage/world/math.h"
#include "stage/world/routine.h"

namespace stage {
class Transform;
}

namespace varnholt::kestrane::core {
struct GameEventArgs;
class IGameControllerHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class FaceOffHelper;
class ProjectileHelper;
class UnitViewHelper;

class ProjectileCombatUnitHelper : public UnitCombatHelper {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// From the own pool: the first resting projectile, set off at the target, or none
    /// when none rests, the target is gone, or this client does not own the unit.
    base::Ref<IProjectileHelper> EmitProjectile(base::Ref<ITargetableHelper> target) override;
    /// Turns the marked part to the target, then calls `done`; with `trackTarget` the
    /// part then follows the target (replacing any earlier tracking). Raises no
    /// combat-begin event: a turret's fight has no combat view.
    void HandleStartFaceOff(std::function<void()> done, bool trackTarget) override;

    /// The pool, made when it is not made yet: locally in a single-player game, as
    /// networked objects on the unit's owner in a multiplayer game, not at all elsewhere.
    void InitProjectilePool();
    void InitNetworkProjectilePool();
    virtual void AddProjectilePool(ProjectileHelper& projectile);
    const std::vector<base::Ref<ProjectileHelper>>& GetProjectilePool2() const { return projectilePool2; }

    /// The velocity that lobs a shell from `launchXYZ` to `targetXYZ` at `launchAngle`
    /// degrees, aimed no further than the weapon's range along the bearing. Zero where
    /// no lob at that angle reaches (straight above, or too far below).
    Vector3 GetLaunchVelocity(const Vector3& targetXYZ, const Vector3& launchXYZ, float launchAngle);
    /// The distance, capped at the weapon's range.
    float GetRangeMax(float range);
    /// One frame of the part turning toward `targetRotation` by 3 x the frame time of the way.
    void LerpTowardsTarget(FaceOffHelper& faceOffHelper, ::stage::Quat targetRotation);
    /// The marked turning part, or none.
    FaceOffHelper* FindFaceOffHelper();

    void RpcAddNetworkProjectilePool(int projectileNetworkId);
    /// Starts the timed group attack on the target of that view after `delay` seconds;
    /// for the weapons that take it (nothing sends it yet).
    void RpcHandleStartAttack(int targetNetworkId, float delay);

    base::Ref<UnitViewHelper> unitViewHelper;
    bool useObjectPool = true;
    std::vector<base::Ref<ProjectileHelper>> projectilePool2;

protected:
    template <class T>
    static void DescribeProjectileCombat(::stage::Schema<T>& schema);

    virtual ::stage::Routine DoFaceOff(std::function<void()> done);
    virtual ::stage::Routine DoTrackTarget();

    float DeltaTime();
    /// The targetable of the networked view with that id; empty (logged) when none.
    base::Ref<ITargetableHelper> TargetOfView(int networkId, const char* call);
    /// One frame of the pitch part and the yaw part (the same one for a single tube)
    /// moving 3 x the frame time of the way to the wanted angles (world Euler degrees),
    /// each the short way round; true once both are within 0.1 degree.
    bool TurnPitchAndYaw(::stage::Transform& pitchPart, ::stage::Transform& yawPart, float wantedPitch,
                         float wantedYaw);
    /// One frame of the part's pitch towards the wanted one, keeping its yaw and roll.
    void LerpTowardsTargetElevation(::stage::Transform& part, float wantedPitch);
    /// One frame of the part's yaw towards the wanted one, keeping its pitch and roll.
    void LerpTowardsTargetDirection(::stage::Transform& part, float wantedYaw);
    /// The world point projectiles leave from.
    Vector3 LaunchPoint();

private:
    void HandleGameStarted(const GameEventArgs& args);
    ::stage::Routine FaceOffThenTrack(std::function<void()> done, bool trackTarget);

    base::Ref<IGameControllerHelper> gameControllerHelper_;
    bool poolMade_ = false;
    ::stage::RoutineHandle tracking_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
