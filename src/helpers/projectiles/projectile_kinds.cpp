/*
 * Launches, steps and ends four kinds of projectile on the owning client and mirrors them on the
 * others. Init sets up position and controllers from the target and attacker, then sends the
 * values a copy needs; the matching Rpc method checks them before it stores anything. In Update
 * the owner alone advances the fuses and the bullet's damage controller, and the base class then
 * does its own step. Bullets settle their hits in HandleCollision, while the bursting kinds end in
 * the shared Burst, reached from a fuse or a contact. Awake or OnEnable must have prepared the
 * controllers before Init runs.
 */
#include "helpers/projectiles/projectile_kinds.h"

#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_destructible_helper.h"
#include "core/network/i_network_entity_helper.h"
#include "core/obstacles/i_obstacle_helper.h"
#include "core/obstacles/i_obstacle_hit_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/effects/detonation_effect_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/physics/collider.h"
#include "stage/physics/physics.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// Gives 0 when there is no attacker or it has no combat helper, so a launch without a firer works
// from a base damage of 0 instead of dereferencing null.
float AttackerDamage(base::Ref<IUnitHelper> attacker) {
    auto combat = attacker ? attacker->GetCombatHelper() : nullptr;
    return combat ? combat->GetDamage() : 0;
}

// A missing attacker or combat helper gives 0 here too, which the bullet then takes as its maximum
// range.
float AttackerRange(base::Ref<IUnitHelper> attacker) {
    auto combat = attacker ? attacker->GetCombatHelper() : nullptr;
    return combat ? combat->GetRange() : 0;
}

// A null attacker needs no test of its own, since dynamic_cast of null gives null. That case and a
// unit without a network side both yield -1.
int AttackerNetworkId(base::Ref<IUnitHelper> attacker) {
    auto* networked = dynamic_cast<INetworkEntityHelper*>(attacker.Get());
    return networked ? networked->GetNetworkId() : -1;
}

// Callers pass the launch point as the fallback, so without a target the aim equals the start and
// the offset between them is zero.
Vector3 AimPoint(base::Ref<ITargetableHelper> target, const Vector3& fallback) {
    return target ? target->GetTargetPointXYZ() : fallback;
}

}  // namespace

void BulletProjectileHelper::Describe(stage::Schema<BulletProjectileHelper>& schema) {
    DescribeProjectile(schema);
    // RpcInit and RpcSetActive must be spelled here as in the SendToOthers and AcceptsCall calls
    // below: the string links sender and receiver, not the method pointer.
    schema.Remote("RpcInit", &BulletProjectileHelper::RpcInit)
        .Remote("RpcSetActive", &BulletProjectileHelper::RpcSetActive)
        .Remote("RpcStartCollisionCheck", &BulletProjectileHelper::RpcStartCollisionCheck);
}

void BulletProjectileHelper::Awake() {
    // Init, Update and GetImpactDamage dereference this pointer without a null test, so none of
    // them may run before this line.
    damageController_ = std::make_unique<RangedDamageController>(Random());
    ProjectileHelper::Awake();
}

void BulletProjectileHelper::Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker,
                                  const Vector3& startXYZ, float accuracyModifier, float launchSpeed) {
    SetPosition(startXYZ);
    SetDirection(transformationHelper_.GetDirection(AimPoint(target, startXYZ), startXYZ), accuracyModifier);
    // The controller must know its projectile before Update starts to step it.
    damageController_->SetProjectileHelper(*this);
    projectileController_.Init(target, attacker, startXYZ, launchSpeed, accuracyModifier);
    damageController_->Init(startXYZ, AttackerDamage(attacker), AttackerRange(attacker));
    // The arguments follow RpcInit's parameter order. Damage and range are sent as resolved
    // numbers, so a copy starts from the owner's figures and does not look them up on the attacker
    // again.
    SendToOthers("RpcInit", startXYZ, damageController_->baseDamage, damageController_->maxRange,
                 AttackerNetworkId(attacker));
    StartCollisionCheck();
}

void BulletProjectileHelper::RpcInit(Vector3 startXYZ, float baseDamage, float maxRange,
                                     int attackerNetworkId) {
    constexpr std::string_view call = "RpcInit";
    // The tests stop at the first failure and, like the attacker lookup after them, come before
    // the first write, so a refused message leaves the copy as it was.
    if (!AcceptsCall(call) || !CheckVector(startXYZ, call) || !CheckAmount(baseDamage, call, "damage") ||
        !CheckAmount(maxRange, call, "range")) {
        return;
    }
    auto attacker = FindNetworkUnit(attackerNetworkId, call);
    if (!attacker) {
        return;
    }
    Log().Infof("RpcInit: damage {} range {} from attacker {}", baseDamage, maxRange, attackerNetworkId);
    GetTransform().SetPosition({startXYZ[0], startXYZ[1], startXYZ[2]});
    // The flight controller gets the attacker alone here; target and launch speed are not part of
    // the message.
    projectileController_.SetAttacker(attacker);
    damageController_->SetProjectileHelper(*this);
    damageController_->Init(startXYZ, baseDamage, maxRange);
}

void BulletProjectileHelper::SetActive(bool active) {
    ProjectileHelper::SetActive(active);
    SendToOthers("RpcSetActive", active);
}

// Calls the base version, because this class's own SetActive would send the change out again to
// the other clients.
void BulletProjectileHelper::RpcSetActive(bool active) {
    if (AcceptsCall("RpcSetActive")) {
        ProjectileHelper::SetActive(active);
    }
}

void BulletProjectileHelper::RpcStartCollisionCheck() {
    StartCollisionCheck();
}

// The owner steps the damage controller first. IsDestroyed is asked a second time so that a bullet
// ended during that step does not go through the base Update as well.
void BulletProjectileHelper::Update() {
    if (!IsDestroyed() && IsMine()) {
        damageController_->Update(GetStage().GetClock().DeltaTime());
    }
    if (!IsDestroyed()) {
        ProjectileHelper::Update();
    }
}

// The order of the tests matters: terrain, obstacle, then unit. A solid obstacle ends the shot
// before the unit tests, while a penetrable one lets the same hit go on to them.
void BulletProjectileHelper::HandleCollision(stage::Collider& hit) {
    if (hit.Owner().Layer() == GetStage().LayerIndex("Map")) {
        return;  // bullets fly on over and through the terrain
    }
    if (auto* obstacle = hit.GetComponentInParent<IObstacleHelper>()) {
        // The obstacle reacts before the penetration test, so it is told of the hit whether or not
        // the bullet passes through, and before the bullet is destroyed.
        if (auto* reaction = hit.GetComponentInParent<IObstacleHitHelper>()) {
            reaction->HandleProjectileHit(*this, hitPoint_, hitNormal_);
        }
        if (!obstacle->IsPenetrable()) {
            Destroy();
        }
    }
    if (IsDestroyed()) {
        return;
    }
    // Tried before the general interface and left with a return, so a unit that handles the
    // collision itself is not also damaged by the branch below.
    if (auto* unitHelper = hit.GetComponentInParent<UnitHelper>()) {
        unitHelper->HandleProjectileCollision(*this);
        return;
    }
    // A unit that is not a UnitHelper follows the same rule: only the target is hurt,
    // and the shot ends either way.
    if (auto* unit = hit.GetComponentInParent<IUnitHelper>()) {
        auto target = GetTarget();
        // Both sides are compared as ITargetableHelper pointers, so the unit is cast to that base
        // first.
        if (target && target.Get() == static_cast<ITargetableHelper*>(unit)) {
            unit->ApplyCombatDamage(GetAttacker(), GetImpactDamage());
        }
        ClearTarget();
        Destroy();
    }
}

void BurstingProjectileHelper::OnEnable() {
    ProjectileHelper::OnEnable();
    damageController_.SetProjectileHelper(*this);
    // This is a copy: a later change to minBlastDistance_ reaches the controller only at the next
    // enabling.
    damageController_.minDistance = minBlastDistance_;
    // Without a turn controller on the stage the teams helper is left as it was.
    if (auto* turns = GetStage().FindObjectOfType<TurnControllerHelper>()) {
        damageController_.SetTeamsHelper(base::Ref<ITeamsHelper>(static_cast<ITeamsHelper*>(turns)));
    }
}

// The IsDestroyed test keeps a further contact or fuse end from dealing the blast twice. Destroy
// comes last because the steps before it still read the projectile's position and attacker.
void BurstingProjectileHelper::Burst() {
    if (IsDestroyed() || !IsMine()) {
        return;
    }
    std::vector<base::Ref<IDestructibleHelper>> obstacles;
    // Obstacles are gathered from the whole stage without a distance test; the centre and radius
    // go to ApplyAoEDamage along with the list. Those that cannot be destroyed are dropped here.
    for (auto* obstacle : GetStage().FindObjectsOfType<IObstacleHelper>()) {
        if (auto* destructible = dynamic_cast<IDestructibleHelper*>(obstacle)) {
            obstacles.emplace_back(destructible);
        }
    }
    const Vector3 position = GetPosition();
    damageController_.ApplyAoEDamage(GetAttacker(), aoeRadius_, position, obstacles);
    StartDetonationEffects();
    // The message goes to the other clients, which is why the explosion is also started directly
    // above. The virtual DetonationCall supplies the name under which the kind registered it.
    SendToOthers(DetonationCall());
    Destroy();
}

void BurstingProjectileHelper::StartDetonationEffects() {
    // A kind with no template set still deals its damage, just without an explosion object.
    if (detonationEffectTemplate_) {
        DetonationEffectHelper::Create(*detonationEffectTemplate_, GetPosition());
    }
}

void BurstingProjectileHelper::ReceiveDetonation(std::string_view call) {
    if (AcceptsCall(call)) {
        StartDetonationEffects();
    }
}

void GrenadeProjectileHelper::Describe(stage::Schema<GrenadeProjectileHelper>& schema) {
    DescribeProjectile(schema);
    schema.Field("timer", &GrenadeProjectileHelper::timer_)
        .Field("aoeRadius", &GrenadeProjectileHelper::aoeRadius_)
        .Field("minBlastDistance", &GrenadeProjectileHelper::minBlastDistance_)
        .Field("detonationEffectTemplate", &GrenadeProjectileHelper::detonationEffectTemplate_)
        .Remote("Init", &GrenadeProjectileHelper::RpcInit)
        .Remote("RpcStartDetonationEffects", &GrenadeProjectileHelper::RpcStartDetonationEffects);
}

void GrenadeProjectileHelper::OnEnable() {
    BurstingProjectileHelper::OnEnable();
    // The fuse reports its end through ITimerHelper, and HandleTimerComplete then calls Burst, so
    // this link must exist before Update runs the timer.
    timerController_.SetTimerHelper(base::Ref<ITimerHelper>(static_cast<ITimerHelper*>(this)));
}

void GrenadeProjectileHelper::Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker,
                                   const Vector3& startXYZ, float /*accuracyModifier*/,
                                   float /*launchSpeed*/) {
    SetPosition(startXYZ);
    // A grenade does not scatter: the lob is exact.
    projectileController_.Init(target, attacker, startXYZ, 0, 0);
    // Each axis gets its own draw between 3.125 and 9.375, for example 0.5 * 12.5 = 6.25. The
    // draws are never negative, so the spin varies in strength and tilt but not in sign.
    ApplyTorque({Random().Range(0.25f, 0.75f) * 12.5f, Random().Range(0.25f, 0.75f) * 12.5f,
                 Random().Range(0.25f, 0.75f) * 12.5f});
    IgnoreAttackerColliders(attacker);
    damageController_.baseDamage = AttackerDamage(attacker);
    timerController_.Init(timer_);
    // Sent under the name "Init", as registered in Describe, although the receiving method is
    // RpcInit.
    SendToOthers("Init", damageController_.baseDamage, timer_, AttackerNetworkId(attacker));
}

// The attacker is an interface, so it is cast to a component to reach its object; a null attacker
// or a grenade without a collider ends the method quietly. Colliders on child objects are
// included, since a unit may carry several.
void GrenadeProjectileHelper::IgnoreAttackerColliders(base::Ref<IUnitHelper> attacker) {
    auto* own = GetComponent<stage::Collider>();
    auto* unitObject = dynamic_cast<stage::Component*>(attacker.Get());
    if (!own || !unitObject) {
        return;
    }
    for (auto* collider : unitObject->Owner().GetComponentsInChildren<stage::Collider>()) {
        GetStage().Get<stage::Physics>().IgnoreCollision(*own, *collider);
    }
}

void GrenadeProjectileHelper::RpcInit(float baseDamage, float timer, int attackerNetworkId) {
    constexpr std::string_view call = "Init";
    // Damage, fuse and attacker must all pass before anything is stored, so a grenade is never
    // left half set up by a refused message.
    if (!AcceptsCall(call) || !CheckAmount(baseDamage, call, "damage") || !CheckAmount(timer, call, "fuse")) {
        return;
    }
    auto attacker = FindNetworkUnit(attackerNetworkId, call);
    if (!attacker) {
        return;
    }
    projectileController_.SetAttacker(attacker);
    // As on the owner, so that the copy leaves the thrower's hand the same way.
    IgnoreAttackerColliders(attacker);
    damageController_.baseDamage = baseDamage;
    timer_ = timer;
    // The copy's fuse is loaded, but Update advances it only where IsMine holds; elsewhere the
    // explosion comes with the owner's call.
    timerController_.Init(timer);
}

void GrenadeProjectileHelper::Update() {
    if (!IsDestroyed() && IsMine()) {
        timerController_.Update(GetStage().GetClock().DeltaTime());
    }
    // The fuse may just have run out and led through Burst to Destroy, so the state is asked again
    // before the base step.
    if (!IsDestroyed()) {
        ProjectileHelper::Update();
    }
}

// The explosion call must be registered under exactly the string that DetonationCall returns and
// ReceiveDetonation is given, odd spelling included. Changing one of the three alone would break
// the link.
void RocketProjectileHelper::Describe(stage::Schema<RocketProjectileHelper>& schema) {
    DescribeProjectile(schema);
    schema.Field("aoeRadius", &RocketProjectileHelper::aoeRadius_)
        .Field("minBlastDistance", &RocketProjectileHelper::minBlastDistance_)
        .Field("detonationEffectTemplate", &RocketProjectileHelper::detonationEffectTemplate_)
        .Remote("Init", &RocketProjectileHelper::RpcInit)
        .Remote("RpcStartDetinationEffects", &RocketProjectileHelper::RpcStartDetinationEffects)
        .Remote("RpcStartCollisionCheck", &RocketProjectileHelper::RpcStartCollisionCheck);
}

void RocketProjectileHelper::Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker,
                                  const Vector3& startXYZ, float accuracyModifier, float launchSpeed) {
    SetPosition(startXYZ);
    SetDirection(transformationHelper_.GetDirection(AimPoint(target, startXYZ), startXYZ), accuracyModifier);
    projectileController_.Init(target, attacker, startXYZ, launchSpeed, accuracyModifier);
    damageController_.baseDamage = AttackerDamage(attacker);
    // Start point and direction are not in the message; it carries just the base damage and the
    // attacker's id.
    SendToOthers("Init", damageController_.baseDamage, AttackerNetworkId(attacker));
    StartCollisionCheck();
}

void RocketProjectileHelper::RpcInit(float baseDamage, int attackerNetworkId) {
    constexpr std::string_view call = "Init";
    if (!AcceptsCall(call) || !CheckAmount(baseDamage, call, "damage")) {
        return;
    }
    auto attacker = FindNetworkUnit(attackerNetworkId, call);
    if (!attacker) {
        return;
    }
    projectileController_.SetAttacker(attacker);
    damageController_.baseDamage = baseDamage;
    // The copy sweeps as well, but its contacts lead to Burst, which returns where IsMine is
    // false, so no damage is dealt twice.
    StartCollisionCheck();
}

void AntiAircraftProjectile::Describe(stage::Schema<AntiAircraftProjectile>& schema) {
    DescribeProjectile(schema);
    schema.Field("aoeRadius", &AntiAircraftProjectile::aoeRadius_)
        .Field("minBlastDistance", &AntiAircraftProjectile::minBlastDistance_)
        .Field("detonationEffectTemplate", &AntiAircraftProjectile::detonationEffectTemplate_)
        .Remote("Init", &AntiAircraftProjectile::RpcInit)
        .Remote("RpcStartDetonationEffects", &AntiAircraftProjectile::RpcStartDetonationEffects)
        .Remote("RpcSetActive", &AntiAircraftProjectile::RpcSetActive);
}

void AntiAircraftProjectile::OnEnable() {
    BurstingProjectileHelper::OnEnable();
    timerController_.SetTimerHelper(base::Ref<ITimerHelper>(static_cast<ITimerHelper*>(this)));
}

void AntiAircraftProjectile::Init(base::Ref<ITargetableHelper> target, base::Ref<IUnitHelper> attacker,
                                  const Vector3& startXYZ, float accuracyModifier, float launchSpeed) {
    SetPosition(startXYZ);
    Vector3 aim = AimPoint(target, startXYZ);
    // The lead is a fixed distance along the target's facing, whatever its speed: a target point
    // of (0, 50, 100) facing (1, 0, 0) is aimed at as (30, 50, 100).
    if (target) {
        aim = transformationHelper_.AddVectors(
            aim, transformationHelper_.ScaleVector3D(target->GetForward(), kLead));
    }
    SetDirection(transformationHelper_.GetDirection(aim, startXYZ), accuracyModifier);
    projectileController_.Init(target, attacker, startXYZ, launchSpeed, accuracyModifier);
    damageController_.baseDamage = AttackerDamage(attacker);
    const float distance = transformationHelper_.GetDistance(startXYZ, aim);
    const float spread = Random().Range(-0.2f, 0.2f);
    // The fuse is flight distance over speed, with the distance stretched or cut by up to a fifth.
    // A distance of 200, a spread of 0.1 and a speed of 100 give (200 + 20) / 100 = 2.2. A speed
    // of 0 or less gives a fuse of 0 and avoids the division.
    timerController_.Init(launchSpeed > 0 ? (distance + distance * spread) / launchSpeed : 0);
    // The finished fuse is sent because a copy making its own random draw would get another value.
    SendToOthers("Init", damageController_.baseDamage, timerController_.timer);
}

// No attacker is passed, as Burst reads it only past its IsMine test.
void AntiAircraftProjectile::RpcInit(float baseDamage, float timer) {
    constexpr std::string_view call = "Init";
    if (AcceptsCall(call) && CheckAmount(baseDamage, call, "damage") && CheckAmount(timer, call, "fuse")) {
        damageController_.baseDamage = baseDamage;
        timerController_.Init(timer);
    }
}

void AntiAircraftProjectile::SetActive(bool active) {
    ProjectileHelper::SetActive(active);
    SendToOthers("RpcSetActive", active);
}

// Goes to the base version so that the change is not sent out again.
void AntiAircraftProjectile::RpcSetActive(bool active) {
    if (AcceptsCall("RpcSetActive")) {
        ProjectileHelper::SetActive(active);
    }
}

void AntiAircraftProjectile::Update() {
    if (!IsDestroyed() && IsMine()) {
        timerController_.Update(GetStage().GetClock().DeltaTime());
    }
    // Asked again because a fuse that ends in the step above destroys the shell.
    if (!IsDestroyed()) {
        ProjectileHelper::Update();
    }
}

// Initialising these constants is what runs the registration, so no explicit call is needed. The
// shared bursting base is not registered, only the concrete kinds.
const bool registeredAntiAircraft =
    ::stage::RegisterComponent<AntiAircraftProjectile>("AntiAircraftProjectile");
const bool registeredBullet = ::stage::RegisterComponent<BulletProjectileHelper>("BulletProjectileHelper");
const bool registeredGrenade = ::stage::RegisterComponent<GrenadeProjectileHelper>("GrenadeProjectileHelper");
const bool registeredRocket = ::stage::RegisterComponent<RocketProjectileHelper>("RocketProjectileHelper");

}  // namespace varnholt::kestrane::core::stage_helpers
