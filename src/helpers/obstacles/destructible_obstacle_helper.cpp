/*
 * Feeds hits to a health controller and carries out the obstacle's end. Awake finds the aim point
 * and the view and fills the health, and OnEnable gives the controller this object as its helper.
 * Local hits enter through ApplyDamage and received ones through RpcApplyDamage; both reach the
 * controller with the same resistivity. HandleDoDestruct shows the wreck, raises the event and
 * removes the object.
 */
#include "helpers/obstacles/destructible_obstacle_helper.h"

#include <cmath>
#include <stdexcept>

#include "base/log.h"
#include "helpers/obstacles/attack_point_helper.h"
#include "helpers/obstacles/sent_by_owner.h"
#include "helpers/unit/instance_ids.h"
#include "services/rooms/network_view.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

// Being noreturn, it lets methods with a return type end in this call without returning a value.
[[noreturn]] void NotImplemented(const char* operation) {
    throw std::logic_error(std::string("DestructibleObstacleHelper::") + operation + " is not implemented");
}

}  // namespace

void DestructibleObstacleHelper::Describe(::stage::Schema<DestructibleObstacleHelper>& schema) {
    DescribeDestructible(schema);
}

void DestructibleObstacleHelper::Awake() {
    ObstacleHelper::Awake();
    attackPoint_ = GetComponentInChildren<AttackPointHelper>(true);
    // A view set in the scene wins; the one on the obstacle's own object is only the fallback.
    if (!lanyardView_)
        lanyardView_ = GetComponent<services::NetworkView>();
    destructibleController_.ResetHealth();
}

void DestructibleObstacleHelper::OnEnable() {
    destructibleController_.SetDestructibleHelper(this);
}

int DestructibleObstacleHelper::GetInstanceId() {
    // Zero means that no id has been drawn yet; the first call takes one and later calls return
    // the same.
    if (instanceId_ == 0)
        instanceId_ = GetStage().Get<InstanceIds>().Next();
    return instanceId_;
}

bool DestructibleObstacleHelper::Networked() const {
    return lanyardView_ && lanyardView_->ViewId() != wire::kNoView;
}

bool DestructibleObstacleHelper::DecidesDamage() const {
    // The view is asked only once Networked() has shown that there is one.
    return !Networked() || lanyardView_->IsMine();
}

void DestructibleObstacleHelper::ApplyDamage(float damage) {
    if (!DecidesDamage())
        return;
    // The damage goes out as it came in, before resistivity: a hit of 25 is sent as 25, and each
    // receiver passes it to its controller with the resistivity. Values the receivers would refuse
    // are not sent, nor are hits on an obstacle without health.
    if (Networked() && std::isfinite(damage) && damage >= 0 && !destructibleController_.HealthDepleted())
        lanyardView_->Rpc("RpcApplyDamage", services::RpcTarget::OthersBuffered, damage);
    destructibleController_.ApplyDamage(damage, resistivity_);
}

void DestructibleObstacleHelper::RpcApplyDamage(float damage) {
    // NaN is not less than zero, so the sign test alone would let it through.
    if (!std::isfinite(damage) || damage < 0) {
        Log().Errorf("{}: RpcApplyDamage of {} is not a damage; dropped", Owner().Path(), damage);
        return;
    }
    // DecidesDamage() has to come first: it is true without a networked view, so the view is
    // dereferenced only where it exists.
    if (DecidesDamage() || !SentByOwner(*lanyardView_)) {
        Log().Errorf("{}: RpcApplyDamage did not come from the client that decides its damage; dropped",
                     Owner().Path());
        return;
    }
    destructibleController_.ApplyDamage(damage, resistivity_);
}

void DestructibleObstacleHelper::HandleHealthChanged(float health, float /*delta*/) {
    onHealthChanged_.Raise(health);
}

void DestructibleObstacleHelper::HandleDestroy() {
    destructibleController_.HandleDestroy();
}

void DestructibleObstacleHelper::HandleDoDestruct() {
    if (auto* wreck = destroyedObstacle_.Get()) {
        // Detached first, since a wreck that stayed a child would be removed along with the
        // obstacle.
        wreck->SetParent(nullptr);
        wreck->SetActive(true);
    } else if (!wreckTemplate_.empty()) {
        GetStage().Instantiate(wreckTemplate_, GetTransform().Position(), GetTransform().Rotation());
    }
    // Raised before Destroy, so listeners are told before the obstacle is handed over for removal.
    onDestruct_.Raise(base::Ref<IDestructibleHelper>(this));
    GetStage().Destroy(rootObject_ ? *rootObject_ : Owner());
}

bool DestructibleObstacleHelper::IsActive() {
    return Owner().ActiveSelf();
}

float DestructibleObstacleHelper::GetMoveSpeed() {
    NotImplemented("GetMoveSpeed");
}

Vector3 DestructibleObstacleHelper::GetForward() {
    NotImplemented("GetForward");
}

Vector3 DestructibleObstacleHelper::GetTargetPointXYZ() {
    // Read anew on each call, unlike GetPosition(), which keeps the position from waking.
    const ::stage::Transform& aim = attackPoint_ ? attackPoint_->GetTransform() : GetTransform();
    targetableXYZ_ = ::stage::ToArray(aim.Position());
    return targetableXYZ_;
}

bool DestructibleObstacleHelper::Validate() {
    // Both tests count: an obstacle can be on its way out with health left, for instance when the
    // scene removes it.
    return !destructibleController_.HealthDepleted() && !Owner().IsBeingDestroyed();
}

int DestructibleObstacleHelper::GetNetworkId() {
    return lanyardView_ ? static_cast<int>(lanyardView_->ViewId()) : -1;
}

void DestructibleObstacleHelper::TransferOwner(int /*teamId*/) {
    NotImplemented("TransferOwner");
}

void DestructibleObstacleHelper::Enable() {
    ObstacleHelper::Enable();
    if (attackPoint_)
        attackPoint_->SetEnabled(true);
}

void DestructibleObstacleHelper::Disable() {
    ObstacleHelper::Disable();
    // This changes only the component's enabled state; GetTargetPointXYZ uses the point either
    // way.
    if (attackPoint_)
        attackPoint_->SetEnabled(false);
}

namespace {
const bool registered = ::stage::RegisterComponent<DestructibleObstacleHelper>("DestructibleObstacleHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
