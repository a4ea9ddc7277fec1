#pragma once
/// An obstacle that can be shot to pieces (a crate, a fence, a bunker): it has health,
/// is a target units may attack, and when its health runs out shows its wreck, tells
/// its listeners and is removed. The wreck is an object of the scene (usually an
/// inactive child, detached and shown) or else a copy of a template placed where the
/// obstacle stood.
///
/// In a networked game only the client that acts for the obstacle's view (`lanyardView`)
/// decides damage: it applies a hit and sends it to the others as "RpcApplyDamage";
/// the others ignore local hits and apply only what the owner sent.

#include <string>

#include "base/ref.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/obstacles/obstacle_health_controller.h"
#include "core/unit/i_targetable_helper.h"
#include "helpers/obstacles/obstacle_helper.h"
#include "services/rooms/network_view.h"

namespace varnholt::kestrane::core::stage_helpers {

class AttackPointHelper;

class DestructibleObstacleHelper : public ObstacleHelper,
                                   public virtual IDestructibleHelper,
                                   public virtual ITargetableHelper,
                                   public virtual INetworkEntityHelper {
public:
    static void Describe(::stage::Schema<DestructibleObstacleHelper>& schema);
    template <class T>
    static void DescribeDestructible(::stage::Schema<T>& schema) {
        DescribeObstacle(schema);
        schema.Field("rootObject", &DestructibleObstacleHelper::rootObject_)
            .Field("destructibleController", &DestructibleObstacleHelper::destructibleController_)
            .Field("wreckTemplate", &DestructibleObstacleHelper::wreckTemplate_)
            .Field("destroyedObstacle", &DestructibleObstacleHelper::destroyedObstacle_)
            .Field("resistivity", &DestructibleObstacleHelper::resistivity_)
            .Field("lanyardView", &DestructibleObstacleHelper::lanyardView_)
            .Remote("RpcApplyDamage", &DestructibleObstacleHelper::RpcApplyDamage);
    }

    // The obstacle, the health holder and the target share one position: the wake-time one.
    Vector3 GetPosition() override { return ObstacleHelper::GetPosition(); }

    // IDestructibleHelper
    int GetInstanceId() override;
    float GetHealth() override { return destructibleController_.GetHealth(); }
    float GetResistivity() override { return resistivity_; }
    void ApplyDamage(float damage) override;
    void AddHealth(float delta) override { destructibleController_.AddHealth(delta); }
    void ResetHealth() override { destructibleController_.ResetHealth(); }
    bool HealthDepleted() override { return destructibleController_.HealthDepleted(); }
    void HandleHealthChanged(float health, float delta) override;
    void HandleDestroy() override;
    void HandleDoDestruct() override;
    HealthChangedEventHandler& OnHealthChanged() override { return onHealthChanged_; }
    DestructEventHandler& OnDestruct() override { return onDestruct_; }

    // ITargetableHelper
    bool IsActive() override;
    /// An obstacle does not move; asking is a fault of the caller.
    float GetMoveSpeed() override;
    Vector3 GetForward() override;
    base::Ref<IDestructibleHelper> GetDestructibleHelper() override { return this; }
    /// The attack point's world position, else the obstacle's own.
    Vector3 GetTargetPointXYZ() override;
    bool Validate() override;

    // INetworkEntityHelper
    int GetNetworkId() override;
    /// Always true: damage is gated by the view itself (see the class comment).
    bool IsMine() override { return true; }
    void TransferOwner(int teamId) override;

    void Enable() override;
    void Disable() override;
    void HandleProjectileImpact(float impactDamage) override { ApplyDamage(impactDamage); }

    /// The owner's hit, received by the other clients. Negative or non-finite damage
    /// is logged and dropped, and so is a call on the client that owns the view.
    void RpcApplyDamage(float damage);

    void Awake() override;
    void OnEnable() override;

protected:
    /// Whether this client decides the obstacle's damage (always, outside a networked game).
    bool DecidesDamage() const;
    bool Networked() const;

private:
    base::Ref<::stage::Object> rootObject_;
    ObstacleHealthController destructibleController_;
    std::string wreckTemplate_;
    base::Ref<::stage::Object> destroyedObstacle_;
    float resistivity_ = 0;
    base::Ref<services::NetworkView> lanyardView_;
    base::Ref<AttackPointHelper> attackPoint_;
    HealthChangedEventHandler onHealthChanged_;
    DestructEventHandler onDestruct_;
    Vector3 targetableXYZ_{0, 0, 0};
    int instanceId_ = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
