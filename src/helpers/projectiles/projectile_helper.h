#pragma once
/// The base of every projectile on the stage. It limits the flight time, finds hits by
/// sweeping a small sphere along the path flown since the last physics step (so fast
/// shots cannot pass through thin targets), and ends itself: a pooled projectile
/// (keepAlive) is stopped and deactivated, any other is destroyed. The kinds supply the
/// flight and damage models and decide what a hit does. Times are game seconds,
/// distances world units.

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/combat/i_projectile_launch_helper.h"
#include "core/maths/transformation_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/projectiles/projectile_controller.h"
#include "stage/world/schema.h"

namespace stage {
class Collider;
class Rigidbody;
}  // namespace stage

namespace services {
class NetworkView;
}  // namespace services

namespace varnholt::kestrane::core::stage_helpers {

class ProjectileHelper : public stage::Component, public IProjectileHelper, public IProjectileLaunchHelper {
public:
    /// The fields every kind shows to scene data.
    template <class T>
    static void DescribeProjectile(stage::Schema<T>& schema) {
        schema.Field("speed", &ProjectileHelper::speed_)
            .Field("maxFlightTime", &ProjectileHelper::maxFlightTime_)
            .Field("keepAlive", &ProjectileHelper::keepAlive_)
            .Field("mask", &ProjectileHelper::maskLayers_)
            .Remote("RpcSetPosition", &ProjectileHelper::RpcSetPosition)
            .Remote("RpcApplyTorque", &ProjectileHelper::RpcApplyTorque)
            .Remote("RpcSetDirection", &ProjectileHelper::RpcSetDirection)
            .Remote("RpcSetVelocity", &ProjectileHelper::RpcSetVelocity);
    }

    base::Ref<ITargetableHelper> GetTarget() override;
    base::Ref<IUnitHelper> GetAttacker() override;
    float GetMoveDistance() override { return moveDistance_; }
    Vector3 GetDirection() override;
    Vector3 GetPosition() override;
    void SetPosition(const Vector3& xyz) override;
    float GetAOERadius() override { return 0; }
    void SetInitialVelocity(const Vector3& velocity, float accuracyModifier) override;
    void ApplyTorque(const Vector3& torque) override;
    void Destroy() override;
    bool IsActive() override;
    float GetImpactDamage() override { return 0; }
    void ClearTarget() override;
    base::Ref<IImpactEffectHelper> GetImpactEffect(ImpactMaterialId impactMaterialId) override;

    /// Faces the direction, then turns by up to accuracyModifier degrees about the world
    /// forward axis and again about the world right axis.
    void SetDirection(const Vector3& direction, float accuracyModifier);
    void StartCollisionCheck();
    bool IsDestroyed() const { return destroyed_; }
    float GetLaunchSpeed() const { return speed_; }
    float GetCurrentFlightTime() const { return currentFlightTime_; }
    Vector3 GetLaunchVelocity() const { return launchVelocity_; }

    /// The view id of the projectile's networked object, -1 without one.
    int GetNetworkId() const;
    /// True without a view, else whether this client acts for the view.
    bool IsMine() const;
    bool IsNetworked() const;
    /// Sets the active flag of the projectile's object.
    virtual void SetActive(bool active);

    /// Creates the named networked template ("Network " and the local template's name)
    /// at the origin, owned by this client.
    static ProjectileHelper& NetworkInstantiate(stage::Stage& stage, std::string_view templateName,
                                                const Vector3& origin);

    // The owner's mirrored changes, received on the other clients.
    void RpcSetPosition(Vector3 xyz);
    void RpcApplyTorque(Vector3 torque);
    void RpcSetDirection(Vector3 direction);
    void RpcSetVelocity(Vector3 velocity);

    /// Launches a projectile at the unit's projectile origin toward the target, with the
    /// unit's accuracy shared out by its rank.
    static ProjectileHelper& Init(ProjectileHelper& projectile, base::Ref<IUnitHelper> sourceUnit,
                                  base::Ref<ITargetableHelper> target);
    /// How a unit's weapon fires this projectile: `Init` from the unit's projectile origin.
    void Launch(base::Ref<IUnitHelper> sourceUnit, base::Ref<ITargetableHelper> target) override {
        Init(*this, std::move(sourceUnit), std::move(target));
    }
    bool KeepAlive() override { return keepAlive_; }

    virtual void Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker,
                      const Vector3& startXYZ, float accuracyModifier, float speed) = 0;
    /// The flight model; none for kinds that do not fly by one.
    virtual ProjectileController* GetProjectileController() = 0;
    virtual void HandleCollision(stage::Collider& hit) = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    bool InMultiplayerGame() const;
    /// This client owns the projectile in a multiplayer game, so tells the others.
    bool SendsToOthers() const;
    /// Sends a buffered call to the other clients when SendsToOthers.
    template <class... A>
    void SendToOthers(const char* method, const A&... arguments);
    /// Whether the call being received comes from the client that acts for the
    /// projectile; a call from anyone else is logged and dropped.
    bool AcceptsCall(std::string_view call) const;
    /// The unit of a networked object view named by a remote call; null (logged) when
    /// the id names no unit.
    base::Ref<IUnitHelper> FindNetworkUnit(int networkId, std::string_view call) const;
    /// Logs and returns false when a received number is not finite or below zero.
    bool CheckAmount(float value, std::string_view call, std::string_view what) const;
    bool CheckVector(const Vector3& value, std::string_view call) const;

    stage::Rigidbody* Body() const;
    /// The turn by up to `degrees` about the world forward, then the world right axis.
    Vector3 Scatter(const Vector3& vector, float degrees);

    float speed_ = 1;
    float maxFlightTime_ = 2;
    bool keepAlive_ = false;
    std::vector<std::string> maskLayers_{"Default", "Map", "Platform", "Obstacle"};
    float sphereCastRadius_ = 0.1f;
    TransformationHelper transformationHelper_;
    /// Where the sweep met the collider handed to HandleCollision, and the surface's normal.
    Vector3 hitPoint_{};
    Vector3 hitNormal_{};

private:
    void SendRpc(const char* method, std::vector<base::Value> arguments);

    base::Ref<services::NetworkView> lanyardView_;
    Vector3 launchVelocity_{};
    std::uint32_t mask_ = 0;
    float currentFlightTime_ = 0;
    bool attackerLostTold_ = false;  // the loss of the shooter is told once a flight
    bool destroyed_ = false;
    float moveDistance_ = 0;
    bool doCollisionCheck_ = false;
    Vector3 lastPosition_{};
};

template <class... A>
void ProjectileHelper::SendToOthers(const char* method, const A&... arguments) {
    if (SendsToOthers()) {
        SendRpc(method, {stage::ToValue(arguments)...});
    }
}

}  // namespace varnholt::kestrane::core::stage_helpers
