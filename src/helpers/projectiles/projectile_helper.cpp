#include "helpers/projectiles/projectile_helper.h"

#include <glm/gtc/quaternion.hpp>

#include "base/random.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/effects/impact_effect_collection.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/physics/rigidbody.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
stage::Vec3 ToStage(const Vector3& v) {
    return {v[0], v[1], v[2]};
}
Vector3 FromStage(stage::Vec3 v) {
    return {v.x, v.y, v.z};
}
}  // namespace

void ProjectileHelper::Awake() {
    mask_ = 0;
    for (const std::string& name : maskLayers_) {
        const int index = GetStage().LayerIndex(name);
        if (index >= 0) {
            mask_ |= 1u << index;
        }
    }
    doCollisionCheck_ = false;
}

void ProjectileHelper::OnEnable() {
    if (auto* controller = GetProjectileController()) {
        controller->SetProjectileHelper(*this);
    }
    destroyed_ = false;
}

stage::Rigidbody* ProjectileHelper::Body() const {
    return GetComponent<stage::Rigidbody>();
}

base::Ref<ITargetableHelper> ProjectileHelper::GetTarget() {
    auto* controller = GetProjectileController();
    return controller ? controller->GetTarget() : nullptr;
}

base::Ref<IUnitHelper> ProjectileHelper::GetAttacker() {
    auto* controller = GetProjectileController();
    return controller ? controller->GetAttacker() : nullptr;
}

void ProjectileHelper::ClearTarget() {
    if (auto* controller = GetProjectileController()) {
        controller->ClearTarget();
    }
}

Vector3 ProjectileHelper::GetDirection() {
    return FromStage(GetTransform().Forward());
}

Vector3 ProjectileHelper::GetPosition() {
    return FromStage(GetTransform().Position());
}

void ProjectileHelper::SetPosition(const Vector3& xyz) {
    GetTransform().SetPosition(ToStage(xyz));
}

Vector3 ProjectileHelper::Scatter(const Vector3& vector, float degrees) {
    const float aboutForward = Random().Range(-degrees, degrees);
    const float aboutRight = Random().Range(-degrees, degrees);
    stage::Vec3 v = ToStage(vector);
    v = glm::angleAxis(glm::radians(aboutForward), stage::Vec3{0, 0, 1}) * v;
    v = glm::angleAxis(glm::radians(aboutRight), stage::Vec3{1, 0, 0}) * v;
    return FromStage(v);
}

void ProjectileHelper::SetDirection(const Vector3& direction, float accuracyModifier) {
    const Vector3 facing = Scatter(direction, accuracyModifier);
    if (transformationHelper_.GetDistanceFromDiff(facing) > 1e-6f) {
        GetTransform().SetForward(ToStage(facing));
    }
}

void ProjectileHelper::SetInitialVelocity(const Vector3& velocity, float accuracyModifier) {
    launchVelocity_ = Scatter(velocity, accuracyModifier);
    if (auto* body = Body()) {
        body->SetVelocity(ToStage(launchVelocity_));
    }
}

void ProjectileHelper::ApplyTorque(const Vector3& torque) {
    if (auto* body = Body()) {
        body->AddTorque(ToStage(torque));
    }
}

bool ProjectileHelper::IsActive() {
    return !IsBeingDestroyed() && Owner().ActiveInHierarchy();
}

base::Ref<IImpactEffectHelper> ProjectileHelper::GetImpactEffect(ImpactMaterialId impactMaterialId) {
    auto* collection = GetComponentInChildren<ImpactEffectCollection>(true);
    return collection ? collection->FindImpactEffectTemplate(impactMaterialId) : nullptr;
}

void ProjectileHelper::Destroy() {
    destroyed_ = true;
    doCollisionCheck_ = false;
    if (keepAlive_) {
        currentFlightTime_ = 0;
        if (auto* body = Body()) {
            body->SetVelocity({0, 0, 0});
            body->SetAngularVelocity({0, 0, 0});
        }
        Owner().SetActive(false);
    } else if (!IsBeingDestroyed()) {
        GetStage().Destroy(Owner());
    }
}

void ProjectileHelper::StartCollisionCheck() {
    doCollisionCheck_ = true;
    lastPosition_ = GetPosition();
    moveDistance_ = 0;
}

void ProjectileHelper::Update() {
    auto* controller = GetProjectileController();
    if (!controller || destroyed_) {
        return;
    }
    const float dt = GetStage().GetClock().DeltaTime();
    controller->Update(dt);
    currentFlightTime_ += dt;
    if (maxFlightTime_ <= currentFlightTime_ && !destroyed_) {
        Destroy();
    }
}

void ProjectileHelper::FixedUpdate() {
    if (!doCollisionCheck_) {
        return;
    }
    auto attacker = GetAttacker();
    if (!attacker) {
        Log().Error("Attacker can't be null.");
    }
    if (currentFlightTime_ >= maxFlightTime_) {
        return;
    }
    const Vector3 position = GetPosition();
    const Vector3 step = transformationHelper_.SubstractVectors(position, lastPosition_);
    const float length = transformationHelper_.GetDistanceFromDiff(step);
    const stage::Vec3 direction = length > 0.00001f ? ToStage(step) / length : stage::Vec3{0, 0, 0};
    const int attackerId = attacker ? attacker->GetInstanceId() : 0;
    auto& physics = GetStage().Get<stage::Physics>();
    stage::Vec3 origin = ToStage(lastPosition_);
    float left = length;
    // The attacker's own colliders are looked past: cast again beyond each of them.
    for (int pass = 0; pass < 4 && left > 0; ++pass) {
        const auto hit = physics.SphereCast(origin, sphereCastRadius_, direction, left, mask_);
        if (!hit || !hit->collider) {
            break;
        }
        auto* unit = hit->collider->GetComponentInParent<IUnitHelper>();
        const bool ownHit =
            &hit->collider->Owner() == &Owner() || (attacker && unit && unit->GetInstanceId() == attackerId);
        if (!ownHit) {
            hitPoint_ = FromStage(hit->point);
            hitNormal_ = FromStage(hit->normal);
            HandleCollision(*hit->collider);
            break;
        }
        const float advance = hit->distance + 2 * sphereCastRadius_;
        origin += direction * advance;
        left -= advance;
    }
    moveDistance_ += length;
    lastPosition_ = position;
}

ProjectileHelper& ProjectileHelper::Init(ProjectileHelper& projectile, base::Ref<IUnitHelper> sourceUnit,
                                         base::Ref<ITargetableHelper> target) {
    const Vector3 origin = sourceUnit->GetProjectileOrigin();
    const int rank = sourceUnit->GetCommandHelper() ? std::max(1, sourceUnit->GetUnitRank()) : 1;
    auto combat = sourceUnit->GetCombatHelper();
    const float modifier = combat ? combat->GetAccuracyModifier() : 0;
    projectile.SetPosition(origin);
    projectile.Init(target, sourceUnit, origin, modifier / static_cast<float>(rank),
                    projectile.GetLaunchSpeed());
    return projectile;
}

}  // namespace varnholt::kestrane::core::stage_helpers
