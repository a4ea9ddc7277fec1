#pragma once
/// A unit on the arena: a soldier, a squad figure or a vehicle. The component on the
/// unit's root answers for its companions (view, health, movement, weapon, navigation
/// agent, spawn effect, AI) and is the `IUnitHelper` every other part sees. It also
/// makes units (locally, owned by this player or owned by the room), throws destroyed
/// units about and deals the damage of one unit running into another by its mass.
///
/// Positions are world points, rotations x, y, z, w, masses kg, forces newtons.
/// In a multiplayer game the view in `lanyardView` carries the unit's buffered remote
/// calls; a call from a peer whose arguments make no sense is logged and dropped.
///
/// Scene fields: "unitName", "isGroundUnit" (true), "keepAlive" (false), "mass" (0),
/// "unitType" (a number, see `UnitType`), "attackPoint" and "projectileOrigin" (child
/// objects where attackers aim and where shots leave; the unit's own position when
/// absent).

#include <array>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "core/network/i_network_entity_helper.h"
#include "core/unit/i_unit_helper.h"
#include "helpers/unit/unit_event_args.h"
#include "stage/world/component.h"
#include "stage/world/math.h"
#include "stage/world/schema.h"

namespace stage {
class NavMeshAgent;
class Collider;
class Rigidbody;
}  // namespace stage
namespace services {
class NetworkView;
}

namespace varnholt::kestrane::core {
class ITeamHelper;
class IUnitCombatHelper;
class IUnitDestructHelper;
class IUnitMoveHelper;
class IUnitViewHelper;
class IAIUnitHelper;
class IGameConfigHelper;
class IProjectileHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class UnitHelper : public ::stage::Component,
                   public virtual IUnitHelper,
                   public virtual INetworkEntityHelper {
public:
    static void Describe(::stage::Schema<UnitHelper>& schema);

    void Awake() override;
    void OnDestroy() override;

    // ---- ITargetableHelper
    bool IsActive() override;
    float GetMoveSpeed() override;
    Vector3 GetForward() override;
    base::Ref<IDestructibleHelper> GetDestructibleHelper() override;
    int GetInstanceId() override { return instanceId_; }
    Vector3 GetTargetPointXYZ() override;
    bool Validate() override;

    // ---- IUnitHelper
    UnitType GetUnitType() override { return unitType; }
    void EvaluateValidate() override { isValid_ = Validate(); }
    bool IsGroundUnit() override { return isGroundUnit; }
    /// The move part's range; -1 without a move part.
    float GetMoveRange() override;
    /// The weapon's range; 0 without a weapon.
    float GetCombatRange() override;
    /// The command part's rank; -1 (unknown) without one.
    int GetUnitRank() override;
    int GetTeamId() override;
    std::string GetName() override { return unitName; }
    float GetMass() override { return mass; }
    void Activate() override;
    /// Not a way to move a unit: movement goes through its move part. Throws.
    void MoveTo(const Vector3& moveToXYZ) override;
    void LookAt(const Vector3& lookAtXYZ) override;
    Vector3 GetPosition() override;
    void SetPosition(const Vector3& xyz) override;
    std::array<float, 4> GetRotation() override;
    /// Puts the unit on the mesh point nearest xyz at once (where it has an agent).
    void SetPositionOnNavMesh(const Vector3& xyz) override;
    /// Screen pixels of the camera tagged "MainCamera" (x right, y up, z depth); zero without one.
    Vector3 GetScreenPosition() override;
    Vector3 GetProjectileOrigin() override;
    /// Switches the navigation agent on (ground units, outside the scenario editor) and
    /// tells the other players.
    void EnableAutoNavigate() override;
    base::Ref<ITargetableHelper> GetTargetable() override { return base::Ref<ITargetableHelper>(this); }
    base::Ref<IUnitViewHelper> GetUnitViewHelper() override { return unitViewHelper_; }
    base::Ref<IUnitMoveHelper> GetMoveHelper() override;
    base::Ref<IUnitCombatHelper> GetCombatHelper() override { return combatHelper_; }
    /// The weapon's health part, else the unit's own.
    base::Ref<IUnitDestructHelper> GetDestructHelper() override;
    base::Ref<IUnitCommandHelper> GetCommandHelper() override;
    base::Ref<ISpawnEffectHelper> GetSpawnEffectHelper() override;
    /// Raises OnUnitDestroy; then deactivates a keep-alive unit, or removes the unit
    /// (in a multiplayer game only its owner does, on every client).
    void DestroyUnit() override;
    void SetAttackPointPosition(const Vector3& position) override;
    /// Applied to the unit's health part.
    void ApplyCombatDamage(base::Ref<IUnitHelper> attacker, float damage) override;
    /// Only a destroyed unit with a body is thrown.
    void TryApplyThrowForce(const Vector3& force) override;
    void TryApplyExplosionForce(float force, const Vector3& explosionXYZ, float radius,
                                float upwardsModifier) override;
    base::Ref<IAIUnitHelper> GetAIUnitHelper() override { return aiUnitHelper_; }

    // ---- INetworkEntityHelper
    int GetNetworkId() override;
    /// Units do not change hands. Throws.
    void TransferOwner(int teamId) override;
    bool IsMine() override;

    // ---- further operations
    ::stage::NavMeshAgent* GetNavMeshAgent() const { return navMeshAgent_.Get(); }
    services::NetworkView* GetLanyardView() const { return lanyardView_.Get(); }
    /// The team among the unit's parents, or none.
    base::Ref<ITeamHelper> GetTeam();
    /// Puts the unit's root under the object of the team with that id (0 to 3) and,
    /// from the owner, tells the other players.
    void SetParentTeam(int teamId);
    void RpcSetParentTeam(int teamId);
    void RpcEnableAutoNavigate();
    void RpcTryApplyThrowForce(std::array<float, 3> force);
    void RpcTryApplyExplosionForce(float force, std::array<float, 3> explosionXYZ, float radius,
                                   float upwardsModifier);
    /// The figure's team colours from the unit's owner, handed to the view (which
    /// checks them): the view's own calls, carried by the unit's networked view.
    void RpcUpdateUnitMaterial(int teamId);
    void RpcUpdateGhostMaterial(int teamId);
    /// Tells the unit's team that the unit has been destroyed.
    void HandleUnitDestroyed();
    /// A bullet touched the unit: when the unit is its living target it takes the hit's
    /// damage; the bullet is spent either way. A bullet without a target is let be.
    void HandleProjectileCollision(base::Ref<IProjectileHelper> projectile);
    /// Another unit ran into this one: damage by the other's mass, then a throw if it died.
    void HandleUnitCollision(UnitHelper& other);
    /// A collider entered the trigger of the unit's view: the collision damage of the
    /// unit it belongs to, if any.
    void HandleColliderEntered(const ::stage::Collider& collider);
    bool IsValid() const { return isValid_; }
    /// For the receivers of calls that only the unit's owner sends: true when the call
    /// being received comes from the player that acts for the unit; otherwise the call
    /// is logged as refused.
    bool AcceptsOwnerCall(std::string_view call);
    /// The game configuration in the scene says this is a multiplayer game.
    bool InMultiplayerGame() const;

    /// The unit whose collider this is (on its object or a parent), or null.
    static UnitHelper* GetUnitFromCollider(const ::stage::Collider& collider);

    // ---- making units
    /// A copy of the template object (and its UnitHelper). The unit name is kept for
    /// the common unit bundle, which will supply units by name.
    static UnitHelper& CreateUnit(const UnitHelper& unitTemplate, const std::string& unitName);
    /// The networked twin "Network " + the template object's name, owned by this player.
    static UnitHelper& CreateNetworkUnit(const UnitHelper& unitTemplate, ::stage::Vec3 position);
    /// The same twin, owned by the room (only the master client may).
    static UnitHelper& CreateNetworkSceneUnit(const UnitHelper& unitTemplate, ::stage::Vec3 position);
    static UnitHelper& CreateUnit(const UnitHelper& unitTemplate, base::Ref<ITeamHelper> team, int teamId,
                                  int materialSetId, ::stage::Vec3 centre, ::stage::Vec3 position,
                                  const std::string& unitName);
    static UnitHelper& CreateNetworkUnit(const UnitHelper& unitTemplate, base::Ref<ITeamHelper> team,
                                         int teamId, int materialSetId, ::stage::Vec3 centre,
                                         ::stage::Vec3 position);
    static UnitHelper& CreateNetworkSceneUnit(const UnitHelper& unitTemplate, base::Ref<ITeamHelper> team,
                                              int teamId, int materialSetId, ::stage::Vec3 centre,
                                              ::stage::Vec3 position);
    /// Team parent and list, name, place, upright, facing away from the centre (or, at
    /// the centre, along the arena centre's direction from the origin), navigation.
    static void InitialiseUnit(UnitHelper& unit, base::Ref<ITeamHelper> team, int teamId, int materialSetId,
                               ::stage::Vec3 centre, ::stage::Vec3 position);
    /// The template of the networked twin of a unit template object: "units/Network "
    /// followed by the object's name. The one place that maps a unit kind to its twin.
    static std::string NetworkTemplateName(const std::string& templateObjectName);

    /// Raised by DestroyUnit with this unit.
    UnitEventHandler OnUnitDestroy;

    // Scene fields.
    std::string unitName;
    bool isGroundUnit = true;
    bool keepAlive = false;
    float mass = 0;
    UnitType unitType = UnitType::Unknown;
    base::Ref<::stage::Object> attackPoint;
    base::Ref<::stage::Object> projectileOrigin;

private:
    ::stage::Rigidbody* FindBody() const;
    bool Depleted();
    /// Gravity on, not kinematic: the body may be thrown.
    ::stage::Rigidbody* ThrowableBody();
    void ApplyThrowForce(const Vector3& force);
    void ApplyExplosionForce(float force, const Vector3& explosionXYZ, float radius, float upwardsModifier);
    void ParentToTeam(int teamId);
    void EnableAgent();
    IGameConfigHelper* GameConfig() const;

    base::Ref<::stage::NavMeshAgent> navMeshAgent_;
    base::Ref<IUnitViewHelper> unitViewHelper_;
    base::Ref<IUnitCombatHelper> combatHelper_;
    base::Ref<IUnitMoveHelper> moveHelper_;
    base::Ref<IAIUnitHelper> aiUnitHelper_;
    base::Ref<IUnitDestructHelper> destructHelper_;
    base::Ref<services::NetworkView> lanyardView_;
    int instanceId_ = 0;
    bool isValid_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
