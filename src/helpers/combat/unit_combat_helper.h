#pragma once
/// A unit's weapon on the stage, beside its `UnitHelper`: the configured values, the
/// projectile template and the unit's pool of projectiles, the target, the emission of
/// projectiles, incoming combat damage and the kill events, powerup bonuses and the
/// camera poses of the combat view. It also runs the fights: the face-off (the unit
/// and its sub-units turn their views toward their targets), the timed group attack,
/// and each unit's fire sequence of rounds of shots with delays and reloads.
///
/// In a multiplayer game the unit's owner fires; the other clients run the same
/// sequence from buffered remote calls on the unit's view, emit nothing, play the
/// sounds they are told to and end when the owner's end message arrives.
///
/// Scene fields: "projectileTemplate" (a template name, required; its networked twin
/// is "Network " + the last part of the name in the same folder), "rounds" (6),
/// "roundsDelay" (1.25 s between rounds without a reload sound), "shotsPerRoound" (1),
/// "shotDelay" (0.15 s after each shot), "accuracyModifier" (2, degrees), "attackRange"
/// (world units), "baseDamage", "attackSound" and "reloadSound" (optional audio
/// sources). A template whose projectiles are pooled gets one per shot of a round, made
/// at the unit's first frame, also for a unit deployed while the game runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/combat/i_combat_view_point.h"
#include "core/combat/i_unit_combat_helper.h"
#include "core/combat/unit_combat_controller.h"
#include "core/network/i_network_entity_helper.h"
#include "core/user_data/i_user_data_helper.h"
#include "helpers/combat/combat_markers.h"
#include "stage/world/component.h"
#include "stage/world/routine.h"
#include "stage/world/schema.h"

namespace stage {
class AudioSource;
}
namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core::stage_helpers {

class UnitHelper;
class UnitDestructHelper;
class UnitCommandHelper;
class TurnControllerHelper;

class UnitCombatHelper : public ::stage::Component,
                         public IUnitCombatHelper,
                         public IAttackableHelper,
                         public virtual INetworkEntityHelper {
public:
    /// Seconds between the start of a unit's sequence and those of its sub-units.
    static constexpr float kSubUnitStartDelay = 0.35f;
    /// The longest random extra wait (s) before a sub-unit starts firing.
    static constexpr float kSubUnitMaxJitter = 0.25f;

    static void Describe(::stage::Schema<UnitCombatHelper>& schema);
    /// The scene fields and remote calls of every weapon, for the weapons built on this one.
    template <class T>
    static void DescribeCombat(::stage::Schema<T>& schema);

    void Awake() override;
    void Start() override;

    // ---- IUnitCombatHelper
    base::Ref<ITargetableHelper> GetCurrentTarget() override { return controller_.GetCurrentTarget(); }
    Vector3 GetTargetPosition() override;
    /// In a multiplayer game the owner tells the others.
    void SetTarget(base::Ref<ITargetableHelper> target) override;
    /// The first projectile of the pool, or none for a template that is not pooled.
    base::Ref<IProjectileHelper> GetProjectile() override;
    int GetShotsPerRound() override { return controller_.GetShotsPerRound(); }
    int GetMaxRounds() override { return controller_.GetMaxRounds(); }
    float GetBonusRange() override { return controller_.AttackRangeBonus; }
    base::Ref<IProjectileHelper> EmitProjectile(base::Ref<ITargetableHelper> target) override;
    base::Ref<ICombatViewPoint> GetCombatViewPoint() override;
    /// Never below 0.5 above the ground under the point.
    Vector3 GetCombatViewPosition(base::Ref<ICombatViewPoint> viewPoint) override;
    std::array<float, 4> GetCombatViewRotation(base::Ref<ICombatViewPoint> viewPoint) override;
    base::Ref<IAttackableHelper> GetAttackable() override { return base::Ref<IAttackableHelper>(this); }
    base::Ref<IUnitCommandHelper> GetUnitCommandHelper() override;
    base::Ref<IUnitDestructHelper> GetUnitDestructHelper() override;
    void Reset() override { controller_.ResetBonuses(); }
    float GetDamage() override { return controller_.GetTotalDamage(); }
    void SetDamage(float value) override { controller_.BaseDamage = value; }
    float GetRange() override { return controller_.GetTotalRange(); }
    float GetThreatRange() override { return controller_.GetTotalRange() * 10; }
    float GetAccuracyModifier() override { return controller_.GetTotalAccuracy(); }
    void HandleUnitDestroyed() override { onUnitDestroyed_.Raise(); }
    void HandleTargetDestroyed() override { onTargetDestroyed_.Raise(); }
    bool HasCombatView() override { return !CombatViewPoints().empty(); }
    void HandleStartFaceOff(std::function<void()> done, bool trackTarget) override;
    void HandleStartAttack(base::Ref<ITargetableHelper> target, float delay,
                           std::function<void()> done) override;
    void HandleUnitCombatEnded() override;
    bool ValidateTarget() override;
    UnitDestroyedEventHandler& OnUnitDestroyed() override { return onUnitDestroyed_; }
    UnitDestroyedEventHandler& OnTargetDestroyed() override { return onTargetDestroyed_; }
    UnitCombatEventHandler& OnCombatBegin() override { return onUnitCombatBegin_; }

    // ---- INetworkEntityHelper
    int GetNetworkId() override;
    /// A weapon does not change hands. Throws.
    void TransferOwner(int teamId) override;
    bool IsMine() override;

    // ---- damage, bonuses and fights
    /// Combat damage from an attacker (may be empty): raises the kill events when the
    /// unit's health is depleted by it.
    void ApplyDamage(base::Ref<IUnitHelper> attacker, float damage) {
        DoApplyDamage(std::move(attacker), damage);
    }
    void DoApplyDamage(base::Ref<IUnitHelper> attacker, float damage);
    void ApplyAccuracyBonus(float value) { controller_.AccuracyBonus = value; }
    void ApplyAttackCountBonus(float value) { controller_.AttackCountBonus = value; }
    void ApplyAttackRangeBonus(float value) { controller_.AttackRangeBonus = value; }
    void ApplyAttackDamageBonus(float value) { controller_.AttackDamageBonus = value; }
    /// Starts one unit's fire sequence after `delay` seconds; refused (logged, `done`
    /// not called) while the unit's sequence runs.
    void StartCombat(UnitHelper& unit, base::Ref<ITargetableHelper> target, std::function<void()> done,
                     float delay);
    bool ValidateCombat(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target, int roundsFired);
    void EndWaitForCombat(int attackerNetworkId);
    /// The other players' record of a shot: nothing is kept of it.
    void ReportShot(int /*shotsFired*/, int /*roundsFired*/) {}
    bool WaitingForCombat() const { return waitForCombat_; }
    /// Makes the pool when the template is pooled and it has not been made yet.
    void HandleGameCreated();
    const std::vector<base::Ref<::stage::Object>>& GetProjectilePool() const { return projectilePool_; }
    std::vector<CombatViewPoint*> CombatViewPoints() const;
    const UnitCombatController& GetController() const { return controller_; }
    /// Raised for every emitted projectile.
    UnitCombatProjectileEventHandler OnProjectileEmit;

    /// A weapon that chooses its targets itself ignores the owner's choice.
    virtual void RpcSetTarget(int id);
    void RpcHandleProjectileEmit();
    void RpcHandleReload();
    void RpcReportShot(int shotsFired, int roundsFired);
    void RpcEndWaitForCombat(int attackerNetworkId);

    // Scene fields.
    std::string projectileTemplate;
    int rounds = 6;
    float roundsDelay = 1.25f;
    int shotsPerRoound = 1;
    float shotDelay = 0.15f;
    float accuracyModifier = 2;
    float attackRange = 0;
    float baseDamage = 0;
    base::Ref<::stage::AudioSource> attackSound;
    base::Ref<::stage::AudioSource> reloadSound;

protected:
    virtual void HandleProjectileEmit();
    virtual void HandleReload();
    /// A shot of a unit of the player's team counts in the player's profile.
    void CountPlayerShot(const base::Ref<IUnitHelper>& unit);
    /// A multiplayer game, and the unit is networked.
    bool Multiplayer() const;
    UnitHelper& Unit() const { return *unitHelper_; }
    /// The networked twin of the projectile template.
    std::string NetworkTemplateName() const;
    /// A shot of a multiplayer game: the owner makes the named networked projectile
    /// and sets it on its way; other clients make none.
    base::Ref<IProjectileHelper> NetworkEmit(const std::string& templateName,
                                             const base::Ref<ITargetableHelper>& target);
    services::NetworkView* View() const { return lanyardView_.Get(); }

private:
    ::stage::Routine FaceOff(std::function<void()> done);
    ::stage::Routine Turn(base::Ref<IUnitHelper> unit, std::shared_ptr<int> counter);
    ::stage::Routine TimedAttack(base::Ref<ITargetableHelper> target, float delay,
                                 std::function<void()> done);
    ::stage::Routine FireSequence(base::Ref<IUnitHelper> unit, base::Ref<ITargetableHelper> target,
                                  std::function<void()> done, float delay);
    std::vector<base::Ref<IUnitHelper>> Participants();
    /// The made projectile set on its way, or none.
    base::Ref<IProjectileHelper> Launch(::stage::Object& projectile,
                                        const base::Ref<ITargetableHelper>& target);

    /// The "Fire" trigger of the unit's animator, when its controller has one.
    void PlayFireMotion();

    UnitCombatController controller_;
    UnitHelper* unitHelper_ = nullptr;
    UnitCommandHelper* commandHelper_ = nullptr;
    UnitDestructHelper* destructHelper_ = nullptr;
    TurnControllerHelper* turnControllerHelper_ = nullptr;
    /// The player's profile, which counts the player's shots; a stage may have none.
    base::Ref<IUserDataHelper> userDataHelper_;
    base::Ref<services::NetworkView> lanyardView_;
    std::vector<base::Ref<::stage::Object>> projectilePool_;
    bool poolMade_ = false;
    // The resting copy of an unpooled projectile template that GetProjectile answers with.
    base::Ref<::stage::Object> templateProjectile_;
    bool waitForCombat_ = false;
    UnitDestroyedEventHandler onUnitDestroyed_;
    UnitDestroyedEventHandler onTargetDestroyed_;
    UnitCombatEventHandler onUnitCombatBegin_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
