#pragma once
/// A scripted player for whole-game tests: for the active team it picks one order and
/// gives it through that team's real turn actions, as a player's taps or the AI would.
///
/// It plays as a sensible player would, in order of preference: deploy a unit (the
/// spawn turn action) when the team has none left, or is outnumbered, or the dice say
/// so, at most `deployCap` times a game for each team and only when the team can pay,
/// by drop or by parachute in turn, beside the team's own ground; attack the weakest
/// enemy unit within effective range (the range up to which a shot deals its full
/// damage), with the nearest of its own units that reaches it, so that fire is focused
/// (the combat turn action); else move (the move turn action) along the navigation
/// mesh's path and no further than the unit's move range: a unit within reach of an
/// enemy closes in to effective range, else the unit nearest a base the team does not
/// hold walks towards it (captures), else the unit nearest an enemy closes in; pass.
/// The same seed and the same game give the same orders.
///
/// `Command` gives the order and returns at once: the caller ticks the stage until
/// the turn has been handed on. The stage, the turn order and the templates outlive
/// the commander, and the commander outlives the orders it gives.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/ref.h"
#include "core/deployment/i_deployment_manager_helper.h"
#include "core/resources/i_resource_cost_helper.h"
#include "core/resources/i_resource_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "core/turn_actions/i_move_turn_action_helper.h"
#include "core/turn_actions/i_spawn_turn_action_helper.h"
#include "core/turn_actions/i_team_turn_action_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/unit/i_unit_move_helper.h"
#include "core/validation/validator.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/navigation/navigation.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace testing_support {

class ScriptedCommander {
public:
    using Vector3 = varnholt::kestrane::core::Vector3;

    enum class Order { Attack, Drop, Parachute, Move, Pass };

    /// A unit kind the commander may deploy, and how it arrives.
    struct Deployable {
        base::Ref<varnholt::kestrane::core::IUnitHelper> unitTemplate;
        /// A parachutist is released this high above the ground; 0 for a drop.
        float releaseHeight = 0;
    };

    /// What the commander saw of its own orders.
    struct Tally {
        int attacks = 0;
        /// Deployed units that have landed, by how they came down; a parachutist counts
        /// once its canopy (the child "Parachute") is gone.
        int drops = 0;
        int parachutes = 0;
        int moves = 0;
        /// Moves whose path bent round something between the unit and its goal, and
        /// that ended where they were ordered to (told by `AfterTurn`).
        int movesRoundObstacles = 0;
        int passes = 0;
    };

    /// A shot deals its full damage up to this share of the weapon's range.
    static constexpr float kEffectiveRange = 0.55f;

    ScriptedCommander(stage::Stage& stage, std::uint64_t seed, std::vector<Deployable> deployables,
                      float deployChance = 0.2f, int deployCap = 3)
        : stage_(stage),
          random_(seed),
          deployables_(std::move(deployables)),
          deployChance_(deployChance),
          deployCap_(deployCap) {}

    /// Gives the active team's order. Call once a turn, while no order is under way.
    Order Command() {
        namespace core = varnholt::kestrane::core;
        auto* turns =
            stage_.FindObjectOfType<varnholt::kestrane::core::stage_helpers::TurnControllerHelper>(true);
        base::Ref<core::ITeamHelper> team = turns ? turns->GetTeam(turns->GetActiveTeamId()) : nullptr;
        if (!team)
            return Pass(team);
        const std::vector<base::Ref<core::IUnitHelper>> own = Living(team->GetTeamUnits());
        std::vector<base::Ref<core::IUnitHelper>> enemies;
        for (const base::Ref<core::ITeamHelper>& other : turns->GetTeams())
            if (other && other.Get() != team.Get() && other->IsActiveInGame())
                for (const base::Ref<core::IUnitHelper>& unit : Living(other->GetTeamUnits()))
                    enemies.push_back(unit);

        const bool outnumbered = own.size() < enemies.size();
        const bool dice = random_.NextDouble() < deployChance_;
        if (own.empty() || ((outnumbered || dice) && deployedBy_[team->GetTeamId()] < deployCap_))
            if (std::optional<Order> deploy = TryDeploy(team))
                return *deploy;
        if (std::optional<Order> attack = TryAttack(*team, own, enemies))
            return *attack;
        if (std::optional<Order> move = TryMove(*team, own, enemies, turns->GetBasesAll()))
            return *move;
        return Pass(team);
    }

    /// Looks at how the last order ended; call once the turn has been handed on.
    void AfterTurn() {
        if (bentMove_ && varnholt::kestrane::core::Validator::ValidateUnit(bentMove_->unit) &&
            Flat(bentMove_->unit->GetPosition(), bentMove_->to) < 1.0f)
            ++tally_.movesRoundObstacles;
        bentMove_.reset();
    }

    const Tally& Counts() const { return tally_; }

private:
    static std::vector<base::Ref<varnholt::kestrane::core::IUnitHelper>> Living(
        const std::vector<base::Ref<varnholt::kestrane::core::IUnitHelper>>& units) {
        std::vector<base::Ref<varnholt::kestrane::core::IUnitHelper>> living;
        for (const auto& unit : units)
            if (varnholt::kestrane::core::Validator::ValidateUnit(unit))
                living.push_back(unit);
        return living;
    }
    static float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

    std::optional<Order> TryAttack(
        varnholt::kestrane::core::ITeamHelper& team,
        const std::vector<base::Ref<varnholt::kestrane::core::IUnitHelper>>& own,
        const std::vector<base::Ref<varnholt::kestrane::core::IUnitHelper>>& enemies) {
        if (!team.GetCombatTurnActionHelper())
            return std::nullopt;
        // The weakest enemy that some unit reaches at full damage, shot by the nearest.
        base::Ref<varnholt::kestrane::core::IUnitHelper> attacker, target;
        float weakest = std::numeric_limits<float>::max(), nearest = 0;
        for (const auto& enemy : enemies) {
            const float health = Health(enemy);
            for (const auto& unit : own) {
                if (!unit->GetCombatHelper())
                    continue;
                const float distance = Flat(unit->GetPosition(), enemy->GetPosition());
                if (distance > Effective(*unit))
                    continue;
                if (health < weakest || (health == weakest && distance < nearest)) {
                    weakest = health;
                    nearest = distance;
                    attacker = unit;
                    target = enemy;
                }
            }
        }
        if (!attacker)
            return std::nullopt;
        ++tally_.attacks;
        team.GetCombatTurnActionHelper()->DoCombat(attacker, target->GetTargetable());
        return Order::Attack;
    }

    static float Effective(varnholt::kestrane::core::IUnitHelper& unit) {
        return unit.GetCombatRange() * kEffectiveRange;
    }
    static float Health(const base::Ref<varnholt::kestrane::core::IUnitHelper>& unit) {
        auto destruct = unit->GetDestructHelper();
        return destruct ? destruct->GetHealth() : 0.0f;
    }

    std::optional<Order> TryDeploy(const base::Ref<varnholt::kestrane::core::ITeamHelper>& team) {
        namespace core = varnholt::kestrane::core;
        if (deployables_.empty() || !team->GetSpawnTurnActionHelper())
            return std::nullopt;
        core::IDeploymentManagerHelper* manager =
            stage_.FindObjectOfType<core::IDeploymentManagerHelper>(true);
        if (!manager)
            return std::nullopt;
        // Drops and parachutes take turns, so that both are seen.
        const Deployable& kind = deployables_[static_cast<std::size_t>(deployed_ % deployables_.size())];
        if (!kind.unitTemplate || !CanPay(*team, *manager, kind.unitTemplate->GetName()))
            return std::nullopt;
        Vector3 at = team->GetTeamPosition();
        const float angle = random_.Range(0.0f, 6.2831853f);
        at[0] += 3.0f * std::cos(angle);
        at[2] += 3.0f * std::sin(angle);
        if (auto hit = stage_.Get<stage::Navigation>().SamplePosition({at[0], at[1], at[2]}, 6.0f))
            at = {hit->position.x, hit->position.y, hit->position.z};
        at[1] += kind.releaseHeight;
        ++deployed_;
        ++deployedBy_[team->GetTeamId()];
        manager->RemoveResources(team, kind.unitTemplate);
        const bool parachute = kind.releaseHeight > 0;
        int& landed = parachute ? tally_.parachutes : tally_.drops;
        team->GetSpawnTurnActionHelper()->SpawnUnit(
            team, kind.unitTemplate, at, kind.unitTemplate->GetName(),
            [&landed, parachute](base::Ref<varnholt::kestrane::core::IUnitHelper> unit) {
                auto* landedUnit = dynamic_cast<stage::Component*>(unit.Get());
                if (landedUnit && !(parachute && landedUnit->Owner().FindChild("Parachute")))
                    ++landed;
            });
        return parachute ? Order::Parachute : Order::Drop;
    }

    static bool CanPay(varnholt::kestrane::core::ITeamHelper& team,
                       varnholt::kestrane::core::IDeploymentManagerHelper& manager, const std::string& kind) {
        auto costs = manager.GetUnitResourceCosts(kind);
        if (!costs)
            return false;
        for (const auto& cost : *costs) {
            base::Ref<varnholt::kestrane::core::IResourceHelper> have =
                team.GetResource(cost->GetResourceName());
            if (!have || have->GetValue() < cost->GetValue())
                return false;
        }
        return true;
    }

    std::optional<Order> TryMove(
        varnholt::kestrane::core::ITeamHelper& team,
        const std::vector<base::Ref<varnholt::kestrane::core::IUnitHelper>>& own,
        const std::vector<base::Ref<varnholt::kestrane::core::IUnitHelper>>& enemies,
        const std::vector<base::Ref<varnholt::kestrane::core::ITeamBaseHelper>>& bases) {
        if (own.empty() || !team.GetMoveTurnActionHelper())
            return std::nullopt;
        // Who walks where: the unit nearest an enemy it could soon shoot closes in; else
        // the unit nearest a base not held walks to it; else the unit nearest an enemy.
        base::Ref<varnholt::kestrane::core::IUnitHelper> unit;
        std::optional<Vector3> goal;
        float stopShort = 0;  // how far short of the goal the walk ends
        float best = std::numeric_limits<float>::max();
        const auto consider = [&](const base::Ref<varnholt::kestrane::core::IUnitHelper>& walker,
                                  const Vector3& at, float distance, float shortOf) {
            if (distance < best) {
                best = distance;
                unit = walker;
                goal = at;
                stopShort = shortOf;
            }
        };
        for (const auto& walker : own) {
            if (!walker->GetMoveHelper())
                continue;
            const float reach = Effective(*walker);
            for (const auto& enemy : enemies) {
                const float distance = Flat(walker->GetPosition(), enemy->GetPosition());
                if (distance <= reach + walker->GetMoveRange() * 1.5f)
                    consider(walker, enemy->GetPosition(), distance, reach * 0.8f);
            }
        }
        if (!goal)
            for (const auto& walker : own)
                if (walker->GetMoveHelper())
                    for (const auto& base : bases)
                        if (base && base->GetOwner() != team.GetTeamId())
                            consider(walker, base->GetPosition(),
                                     Flat(walker->GetPosition(), base->GetPosition()), 0.0f);
        if (!goal)
            for (const auto& walker : own)
                if (walker->GetMoveHelper())
                    for (const auto& enemy : enemies)
                        consider(walker, enemy->GetPosition(),
                                 Flat(walker->GetPosition(), enemy->GetPosition()),
                                 Effective(*walker) * 0.8f);
        if (!goal)
            return std::nullopt;
        const Vector3 from = unit->GetPosition();
        stage::Navigation& navigation = stage_.Get<stage::Navigation>();
        const stage::NavPath path =
            navigation.CalculatePath({from[0], from[1], from[2]}, {(*goal)[0], (*goal)[1], (*goal)[2]});
        if (path.corners.size() < 2)
            return std::nullopt;
        // Along the path, as far as the unit's range reaches and no nearer the goal than
        // it means to stop.
        float left = std::max(1.0f, std::min(unit->GetMoveRange() * 0.9f, path.Length() - stopShort));
        stage::Vec3 to = path.corners.front();
        bool turned = false;  // the walk passes a corner of the path before its end
        for (std::size_t i = 1; i < path.corners.size() && left > 0; ++i) {
            const stage::Vec3 leg = path.corners[i] - to;
            const float length = std::sqrt(leg.x * leg.x + leg.y * leg.y + leg.z * leg.z);
            if (length <= left) {
                to = path.corners[i];
                left -= length;
                turned = turned || i + 1 < path.corners.size();
            } else {
                to += leg * (left / length);
                left = 0;
            }
        }
        ++tally_.moves;
        if (turned)
            bentMove_ = BentMove{unit, {to.x, to.y, to.z}};
        team.GetMoveTurnActionHelper()->StartAutoNavigate(unit, {to.x, to.y, to.z});
        return Order::Move;
    }

    Order Pass(const base::Ref<varnholt::kestrane::core::ITeamHelper>& team) {
        ++tally_.passes;
        if (team)
            if (auto* action = dynamic_cast<stage::Component*>(team.Get()))
                if (auto* turn = action->GetComponent<varnholt::kestrane::core::ITeamTurnActionHelper>()) {
                    turn->CompleteTurn();
                    turn->EndTurn();
                }
        return Order::Pass;
    }

    stage::Stage& stage_;
    base::Random random_;
    std::vector<Deployable> deployables_;
    float deployChance_;
    int deployCap_;
    std::size_t deployed_ = 0;
    std::map<int, int> deployedBy_;  // team id -> deployments
    struct BentMove {
        base::Ref<varnholt::kestrane::core::IUnitHelper> unit;
        Vector3 to;
    };
    std::optional<BentMove> bentMove_;
    Tally tally_;
};

}  // namespace testing_support
