/*
 * Sets up a unit's weapon and handles its targets, shots, incoming damage and combat camera. Awake
 * has to come first, because it collects the neighbouring components and fills the controller that
 * the other methods use; Start then makes the projectile pool. A shot goes through EmitProjectile,
 * which takes a resting projectile from the pool or makes a new one and hands it to Launch. In a
 * multiplayer game the owner acts and sends remote calls, and their handlers repeat the effect
 * without sending again. Damage comes in through DoApplyDamage, which raises the kill events for
 * both sides.
 */
#include "helpers/combat/unit_combat_helper.h"

#include "helpers/combat/unit_combat_helper_inl.h"

#include <algorithm>
#include <cmath>

#include "core/combat/combat_rules.h"
#include "core/combat/i_projectile_launch_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "core/unit/i_unit_view_helper.h"
#include "helpers/combat/combat_events_module.h"
#include "helpers/combat/unit_command_helper.h"
#include "helpers/destruction/unit_destruct_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/map/map_utils.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/animation/animator.h"
#include "stage/animation/animator_controller.h"
#include "stage/audio/audio_source.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void UnitCombatHelper::Describe(::stage::Schema<UnitCombatHelper>& schema) {
    DescribeCombat(schema);
}

namespace {
// Initialising this constant registers the component types during static initialisation. The chain
// stops at the first registration that returns false, leaving those after it undone.
const bool registered = ::stage::RegisterComponent<UnitCombatHelper>("UnitCombatHelper") &&
                        ::stage::RegisterComponent<ProjectileOrigin>("ProjectileOrigin") &&
                        ::stage::RegisterComponent<ProjectileTarget>("ProjectileTarget") &&
                        ::stage::RegisterComponent<CombatViewPoint>("CombatViewPoint");

}  // namespace

// The unit, destruct and turn controller helpers are mandatory, and later methods use those
// pointers without testing them, relying on the throws here. The command helper, user profile and
// network view may be missing and are tested where they are used.
void UnitCombatHelper::Awake() {
    unitHelper_ = GetComponent<UnitHelper>();
    if (!unitHelper_)
        throw KestraneException("A Unit Combat Helper must be attached to a Unit Helper.");
    commandHelper_ = GetComponent<UnitCommandHelper>();
    destructHelper_ = GetComponent<UnitDestructHelper>();
    if (!destructHelper_)
        throw KestraneException("A Unit Helper must have a Unit Destruct Helper component.");
    if (projectileTemplate.empty())
        throw KestraneException("A Unit Combat Helper must have a projectile template.");
    turnControllerHelper_ = GetStage().FindObjectOfType<TurnControllerHelper>(true);
    if (!turnControllerHelper_)
        throw KestraneException("The Turn Controller Helper was not found in the scene.");
    userDataHelper_ = GetStage().FindObjectOfType<IUserDataHelper>(true);
    if (!GetComponentInChildren<ProjectileTarget>(true))
        throw KestraneException("Unit has no attack point.");
    lanyardView_ = GetComponent<services::NetworkView>();

    // The controller gets a copy of the scene fields, so changing one of these fields later does
    // not change the damage, range or round counts used in a fight. The delays are not copied;
    // FireSequence reads them from the fields.
    controller_.AccuracyDegrees = accuracyModifier;
    controller_.AttackRange = attackRange;
    controller_.BaseDamage = baseDamage;
    controller_.ShotsPerRound = shotsPerRoound;
    controller_.MaxRounds = rounds;
    controller_.SetCombatEvents(base::Ref<UnitCombatEvents>(GetStage().Get<CombatEventsModule>().events));
}

// A unit deployed while the game runs needs its pool as much as one that was there
// when the game was created.
void UnitCombatHelper::Start() {
    // Harmless if the pool was already made, since a repeated call returns at once.
    HandleGameCreated();
}

// Needs unitHelper_, so it must not be called before Awake has set it. A unit without a network
// view counts as local even in a multiplayer game.
bool UnitCombatHelper::Multiplayer() const {
    return unitHelper_->InMultiplayerGame() && lanyardView_;
}

// -1 stands for a unit without a network view; RpcSetTarget reads any negative id as no target.
int UnitCombatHelper::GetNetworkId() {
    return lanyardView_ ? static_cast<int>(lanyardView_->ViewId()) : -1;
}

void UnitCombatHelper::TransferOwner(int /*teamId*/) {
    throw std::logic_error("A unit's weapon does not change hands.");
}

// Outside a multiplayer game every unit counts as owned here, so the firing code needs no separate
// local path for ownership.
bool UnitCombatHelper::IsMine() {
    return !Multiplayer() || lanyardView_->IsMine();
}

// The prefix goes before the last part of the name only: "Shells/Heavy" becomes "Shells/Network
// Heavy", and a plain "Heavy" becomes "Network Heavy".
std::string UnitCombatHelper::NetworkTemplateName() const {
    const auto slash = projectileTemplate.rfind('/');
    if (slash == std::string::npos)
        return "Network " + projectileTemplate;
    return projectileTemplate.substr(0, slash + 1) + "Network " + projectileTemplate.substr(slash + 1);
}

void UnitCombatHelper::HandleGameCreated() {
    if (poolMade_)
        return;
    // Set before the ownership test, so a client that does not own the unit settles the question
    // too and later calls do nothing there.
    poolMade_ = true;
    if (Multiplayer() && !IsMine())
        return;
    // Makes one projectile for each shot of a round, so three shots per round give a pool of
    // three. The count comes from the scene field, not from the controller.
    for (int i = 0; i < shotsPerRoound; ++i) {
        ::stage::Object& projectile =
            Multiplayer() ? GetStage().Get<services::Network>().Instantiate(NetworkTemplateName())
                          : GetStage().Instantiate(projectileTemplate);
        // The template's kind is known only from a made object. If the first one does not want to
        // be kept alive it is destroyed again and the pool stays empty, which is how
        // EmitProjectile knows to make a projectile for every shot.
        auto* launch = projectile.GetComponent<IProjectileLaunchHelper>();
        if (!launch || !launch->KeepAlive()) {
            // Not a pooled kind: each shot makes its own.
            if (Multiplayer())
                GetStage().Get<services::Network>().Destroy(projectile);
            else
                GetStage().Destroy(projectile);
            return;
        }
        // Inactive means free: EmitProjectile searches the pool for an object in this state.
        projectile.SetActive(false);
        projectile.SetParent(&Owner());
        projectilePool_.emplace_back(projectile);
    }
}

// Without a target the result is a default Vector3, so callers that must tell the two apart should
// check the target first.
Vector3 UnitCombatHelper::GetTargetPosition() {
    auto target = controller_.GetCurrentTarget();
    return target ? target->GetTargetPointXYZ() : Vector3{};
}

// The change takes effect here on any client, but only the owner sends it on.
void UnitCombatHelper::SetTarget(base::Ref<ITargetableHelper> target) {
    controller_.SetTarget(target);
    if (!Multiplayer() || !IsMine())
        return;
    // The id stays -1 for an empty target, one that no longer validates, or one that is not a
    // network entity, and the other clients then clear their target.
    int id = -1;
    if (target && target->Validate()) {
        if (auto network = target.As<INetworkEntityHelper>())
            id = network->GetNetworkId();
    }
    lanyardView_->Rpc("RpcSetTarget", services::RpcTarget::OthersBuffered, id);
}

void UnitCombatHelper::RpcSetTarget(int id) {
    if (!unitHelper_->AcceptsOwnerCall("RpcSetTarget"))
        return;
    // A negative id is the message for no target and must be handled before the cast, which would
    // turn it into some view's id.
    if (id < 0) {
        controller_.SetTarget(nullptr);
        return;
    }
    services::NetworkView* view = GetStage().Get<services::Network>().FindView(static_cast<wire::ViewId>(id));
    ITargetableHelper* target = nullptr;
    if (view) {
        // If the object carries a UnitHelper, that is the target; any other targetable component
        // is looked up only without one.
        if (auto* unit = view->GetComponent<UnitHelper>())
            target = unit;
        else
            target = view->GetComponent<ITargetableHelper>();
    }
    // An id that leads to nothing targetable leaves the previous target in place.
    if (!target) {
        Log().Errorf("{}: remote call \"RpcSetTarget\" names {}, which is nothing to attack; dropped",
                     Owner().Path(), id);
        return;
    }
    controller_.SetTarget(base::Ref<ITargetableHelper>(target));
}

base::Ref<IProjectileHelper> UnitCombatHelper::GetProjectile() {
    if (!projectilePool_.empty() && projectilePool_.front())
        return base::Ref<IProjectileHelper>(projectilePool_.front()->GetComponent<IProjectileHelper>());
    // A kind that is not pooled still has its template's values (the AI reads the blast
    // radius): a resting copy under the unit answers for it.
    if (!templateProjectile_ && !projectileTemplate.empty()) {
        ::stage::Object& copy = GetStage().Instantiate(projectileTemplate);
        copy.SetActive(false);
        copy.SetParent(&Owner());
        templateProjectile_ = copy;
    }
    return templateProjectile_
               ? base::Ref<IProjectileHelper>(templateProjectile_->GetComponent<IProjectileHelper>())
               : nullptr;
}

base::Ref<IProjectileHelper> UnitCombatHelper::Launch(::stage::Object& object,
                                                      const base::Ref<ITargetableHelper>& target) {
    // Both interfaces must be present before anything is launched. The empty result otherwise
    // keeps EmitProjectile from raising OnProjectileEmit.
    auto* launch = object.GetComponent<IProjectileLaunchHelper>();
    auto* projectile = object.GetComponent<IProjectileHelper>();
    if (!launch || !projectile) {
        Log().Errorf("{}: the projectile template \"{}\" makes no projectile", Owner().Path(),
                     projectileTemplate);
        return {};
    }
    launch->Launch(base::Ref<IUnitHelper>(unitHelper_), target);
    return base::Ref<IProjectileHelper>(projectile);
}

void UnitCombatHelper::PlayFireMotion() {
    // Figures whose animator knows a "Fire" motion play it with every shot.
    if (auto* animator = GetComponent<::stage::Animator>())
        if (animator->Controller() && animator->Controller()->FindParameter("Fire"))
            animator->SetTrigger("Fire");
}

// The owner plays the effects at once and asks the others to do the same. Being virtual, it lets a
// derived weapon replace the effects of a shot.
void UnitCombatHelper::HandleProjectileEmit() {
    if (auto* sound = attackSound.Get())
        sound->Play();
    PlayFireMotion();
    if (Multiplayer() && IsMine())
        lanyardView_->Rpc("RpcHandleProjectileEmit", services::RpcTarget::OthersBuffered);
}

// Repeats the sound and motion directly and does not go through HandleProjectileEmit, so a derived
// weapon's override of that method is not run by this call.
void UnitCombatHelper::RpcHandleProjectileEmit() {
    if (!unitHelper_->AcceptsOwnerCall("RpcHandleProjectileEmit"))
        return;
    if (auto* sound = attackSound.Get())
        sound->Play();
    PlayFireMotion();
}

// There are three ways to a projectile: from the pool, a local instance when there is no pool, or
// a networked one in a multiplayer game. An empty result means no shot was made, and FireSequence
// tries again on the next frame.
base::Ref<IProjectileHelper> UnitCombatHelper::EmitProjectile(base::Ref<ITargetableHelper> target) {
    HandleProjectileEmit();
    base::Ref<IProjectileHelper> projectile;
    if (!projectilePool_.empty()) {
        if (IsMine()) {
            // The reference is tested first, so pool entries whose object is gone are skipped.
            // With a pool of one, a second shot finds nothing until the first projectile has
            // become inactive again.
            auto free =
                std::find_if(projectilePool_.begin(), projectilePool_.end(),
                             [](const base::Ref<::stage::Object>& p) { return p && !p->ActiveSelf(); });
            if (free == projectilePool_.end()) {
                Log().Error("No projectile from pool.");
            } else {
                (*free)->SetActive(true);
                // The projectile is active before it is launched, which also takes it out of the
                // search for free ones.
                projectile = Launch(**free, target);
            }
        }
    } else if (!Multiplayer()) {
        projectile = Launch(GetStage().Instantiate(projectileTemplate), target);
    } else {
        projectile = NetworkEmit(NetworkTemplateName(), target);
    }
    if (auto* sound = attackSound.Get())
        sound->Play();
    // Listeners hear only of projectiles that were really launched, never of a failed attempt.
    if (projectile)
        OnProjectileEmit.Raise(projectile);
    return projectile;
}

// On clients that do not own the unit the result is empty, which callers must expect.
base::Ref<IProjectileHelper> UnitCombatHelper::NetworkEmit(const std::string& templateName,
                                                           const base::Ref<ITargetableHelper>& target) {
    if (!IsMine())
        return {};
    return Launch(GetStage().Get<services::Network>().Instantiate(templateName), target);
}

void UnitCombatHelper::DoApplyDamage(base::Ref<IUnitHelper> attacker, float damage) {
    // Only the hit that depletes the health is a kill: later hits on a dying unit
    // would otherwise credit (and promote) its attackers again.
    const bool wasDepleted = destructHelper_->HealthDepleted();
    // The health is compared before and after the hit. With 30 health and three hits of 20, the
    // first leaves 10, the second depletes it and raises the events, and the third returns early.
    destructHelper_->ApplyDamage(damage);
    if (wasDepleted || !destructHelper_->HealthDepleted())
        return;
    // The unit's own event comes before the attacker's. It is raised even without an attacker, in
    // which case nobody is credited.
    HandleUnitDestroyed();
    if (attacker) {
        if (auto combat = attacker->GetCombatHelper())
            combat->HandleTargetDestroyed();
    }
}

base::Ref<IUnitCommandHelper> UnitCombatHelper::GetUnitCommandHelper() {
    return base::Ref<IUnitCommandHelper>(commandHelper_);
}

base::Ref<IUnitDestructHelper> UnitCombatHelper::GetUnitDestructHelper() {
    return base::Ref<IUnitDestructHelper>(destructHelper_);
}

// FaceOff uses this to leave out participants with no target or one that no longer validates.
bool UnitCombatHelper::ValidateTarget() {
    auto target = controller_.GetCurrentTarget();
    return target && target->Validate();
}

// Looks under each direct child of the unit's view and takes at most one point from each. The list
// is empty if the view is not a stage component, and HasCombatView then answers no.
std::vector<CombatViewPoint*> UnitCombatHelper::CombatViewPoints() const {
    std::vector<CombatViewPoint*> points;
    auto view = unitHelper_->GetUnitViewHelper();
    auto* component = dynamic_cast<::stage::Component*>(view.Get());
    if (!component)
        return points;
    for (::stage::Object* child : component->Owner().Children())
        if (auto* point = child->GetComponentInChildren<CombatViewPoint>(true))
            points.push_back(point);
    return points;
}

base::Ref<ICombatViewPoint> UnitCombatHelper::GetCombatViewPoint() {
    const auto points = CombatViewPoints();
    if (points.empty())
        return {};
    // Picks one of the points at random. The lookup below relies on the upper bound being
    // exclusive: three points must give an index from 0 to 2.
    const int index = Random().Range(0, static_cast<int>(points.size()));
    return base::Ref<ICombatViewPoint>(points[static_cast<std::size_t>(index)]);
}

Vector3 UnitCombatHelper::GetCombatViewPosition(base::Ref<ICombatViewPoint> viewPoint) {
    auto* point = dynamic_cast<CombatViewPoint*>(viewPoint.Get());
    if (!point)
        return {};
    const ::stage::Vec3 position = point->GetTransform().Position();
    const ::stage::Vec3 ground = MapUtils::GetPointOnMap(GetStage(), position, 0, 0);
    // Takes the greater of the point's own height and 0.5 above the ground. Over ground at 2, a
    // point at 2.2 is raised to 2.5, while one at 6 stays at 6.
    return {ground.x, std::max(position.y, ground.y + 0.5f), ground.z};
}

std::array<float, 4> UnitCombatHelper::GetCombatViewRotation(base::Ref<ICombatViewPoint> viewPoint) {
    auto* point = dynamic_cast<CombatViewPoint*>(viewPoint.Get());
    // Without a usable point the answer is the identity rotation, in the same x, y, z, w order as
    // below.
    if (!point)
        return {0, 0, 0, 1};
    const ::stage::Quat r = point->GetTransform().Rotation();
    return {r.x, r.y, r.z, r.w};
}

}  // namespace varnholt::kestrane::core::stage_helpers
