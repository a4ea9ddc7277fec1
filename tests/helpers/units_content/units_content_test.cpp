// The shipped unit templates, each whole on a field with real physics and navigation:
// it is painted for its team, walks, shows its ghost, fights a unit of another kind with
// its real weapon, and dies.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/ai/i_ai_unit_helper.h"
#include "core/projectiles/i_projectile_helper.h"
#include "helpers/combat/unit_combat_helper.h"
#include "helpers/combat/unit_command_helper.h"
#include "helpers/destruction/unit_destruct_helper.h"
#include "helpers/projectiles/flame_burst_helper.h"
#include "helpers/projectiles/projectile_kinds.h"
#include "helpers/unit/spawn_effect_helper.h"
#include "helpers/unit/unit_move_helper.h"
#include "helpers/views/unit_ghost_view_helper.h"
#include "helpers/views/unit_view_helper.h"
#include "services/rooms/network_view.h"
#include "stage/animation/animator.h"
#include "stage/navigation/nav_mesh_agent.h"
#include "stage/render/mesh_model.h"
#include "stage/render/mesh_renderer.h"
#include "units_arena.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using testing_support::kFrame;

/// Whether any part of the renderer is drawn with the material.
bool Draws(const ::stage::MeshRenderer& renderer, const std::shared_ptr<::stage::Material>& material) {
    // Compares pointers, not contents: a separate material of the same colour does not count. The
    // callers therefore need the content store to hand out the same object for the same asset
    // name.
    for (std::size_t i = 0; i < renderer.MaterialCount(); ++i)
        if (renderer.SharedMaterial(i) == material)
            return true;
    return false;
}

/// What a kind's weapon sends: the projectile's class, and whether it flies.
struct Weapon {
    // Names the template and also the test instance, so it must be unique and made of letters,
    // digits or underscores.
    const char* kind;
    // A plain function pointer lets one table hold checks for different projectile classes.
    bool (*isKind)(IProjectileHelper*);
    bool flies;
};

template <class T>
bool Is(IProjectileHelper* p) {
    // Also true for classes derived from T, and false for null.
    return dynamic_cast<T*>(p) != nullptr;
}

// The row number is the test parameter and is compared with the unit's type, so the rows must stay
// in the order of the unit types. The enemy is picked from the next row.
const Weapon kWeapons[] = {
    {"Rifleman", &Is<BulletProjectileHelper>, true},   {"Gunner", &Is<BulletProjectileHelper>, true},
    {"Grenadier", &Is<GrenadeProjectileHelper>, true}, {"Rocketman", &Is<RocketProjectileHelper>, true},
    {"Flamer", &Is<AoEProjectileHelper>, false},
};

class UnitsContentTest : public testing::TestWithParam<int> {
protected:
    UnitsContentTest() {
        stage.Log().ClearSinks();
        testing_support::BuildUnitsField(stage);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            stage.Tick(kFrame);
            // Sampled after each frame, and only while the projectile exists and is active, so
            // where it is put after its flight does not count. The maximum keeps the farthest
            // point reached.
            for (Flight& f : flights)
                if (f.projectile && f.projectile->IsActive())
                    f.travel = std::max(f.travel,
                                        glm::distance(::stage::ToVec3(f.projectile->GetPosition()), f.from));
        }
    }
    template <class F>
    bool TickUntil(F done, int limit) {
        // The predicate runs before each frame and once more at the end, so it can be called twice
        // without a tick between. Predicates that also collect values must bear that, as a maximum
        // or a logical or does.
        for (int i = 0; i < limit && !done(); ++i)
            Tick();
        return done();
    }

    UnitHelper& Deploy(const std::string& kind, int team, ::stage::Vec3 at, ::stage::Vec3 facing) {
        UnitHelper& prototype = testing_support::MakeTemplate(stage, kind);
        // Units face away from the centre they are given.
        return UnitHelper::CreateUnit(prototype, nullptr, team, 0, at - facing, at, kind);
    }

    // One emitted projectile. The travel is the greatest straight distance from the point of
    // emission, not the length of the path.
    struct Flight {
        base::Ref<IProjectileHelper> projectile;
        ::stage::Vec3 from;
        bool rightKind = false;
        float travel = 0;
    };
    // Declared ahead of the stage and so destroyed after it: the listener that appends here goes
    // first.
    std::vector<Flight> flights;
    ::stage::Stage stage{::stage::StageOptions{.contentRoot = testing_support::BakedContent()}};
};

TEST_P(UnitsContentTest, AKindIsWholeWalksShowsItsGhostFightsAnotherKindAndDies) {
    const Weapon& weapon = kWeapons[GetParam()];
    const std::string kind = weapon.kind;
    // The next row, wrapping round: the Flamer in row 4 meets row 5 % 5 = 0, the Rifleman.
    const std::string enemyKind = kWeapons[(GetParam() + 1) % 5].kind;
    UnitHelper& unit = Deploy(kind, 0, {0, 0, -20}, {0, 0, 1});
    Tick(2);

    // Its name and type, and the team's colour on the figure.
    EXPECT_EQ(unit.GetName(), kind);
    EXPECT_EQ(static_cast<int>(unit.GetUnitType()), GetParam());
    auto* view = dynamic_cast<UnitViewHelper*>(unit.GetUnitViewHelper().Get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Owner().Name(), "View : Team(0)");
    auto* figure = view->Owner().FindChild("Figure")->GetComponent<::stage::MeshModel>();
    ASSERT_NE(figure->LevelRenderer(2), nullptr) << "three detail levels";
    for (std::size_t level = 0; level < 3; ++level)
        EXPECT_TRUE(Draws(*figure->LevelRenderer(level), testing_support::TeamMaterial(stage, 0))) << level;
    // One collider on the root; the only other is the ghost's trigger, which the Move
    // mode's ray finds on the layer "ghost".
    const auto colliders = unit.Owner().GetComponentsInChildren<::stage::Collider>(true);
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_NE(unit.GetComponent<::stage::Collider>(), nullptr) << "the unit's collider is on the root";
    ::stage::Collider* ghostCollider = nullptr;
    // With exactly two colliders and one of them on the root, the loop leaves the other.
    for (auto* collider : colliders)
        if (&collider->Owner() != &unit.Owner())
            ghostCollider = collider;
    ASSERT_NE(ghostCollider, nullptr);
    EXPECT_EQ(ghostCollider->Owner().Layer(), stage.LayerIndex("ghost"));
    EXPECT_TRUE(ghostCollider->IsTrigger());
    EXPECT_EQ(unit.Owner().Layer(), stage.LayerIndex("Unit"));
    EXPECT_NE(unit.GetComponent<ParachuteSpawnEffectHelper>(), nullptr);
    EXPECT_NE(unit.GetSpawnEffectHelper(), nullptr);
    ASSERT_NE(unit.GetAIUnitHelper(), nullptr) << "the AI plays it, or suggests its moves";
    EXPECT_EQ(unit.GetAIUnitHelper()->GetUnit().Get(), &unit);

    // A walk, hopping on the way.
    auto* move = unit.GetComponent<UnitMoveHelper>();
    const Vector3 goal{4, 0, -14};
    bool arrived = false;
    move->InitMove(goal);
    move->HandleStartAutoNavigate([&arrived] { arrived = true; });
    // A few frames let the walk begin. The goal is about 7.2 away, so the unit must still be on
    // its way when the flag is read.
    Tick(10);
    EXPECT_TRUE(unit.GetComponent<::stage::Animator>()->GetBool("Start Move"));
    float hop = 0;
    ASSERT_TRUE(TickUntil(
        [&] {
            // The local height leaves out the unit's own height on the ground. It is sampled on
            // each call because the figure is back down between hops.
            hop = std::max(hop, figure->GetTransform().LocalPosition().y);
            return arrived;
        },
        60 * 10));
    EXPECT_GT(hop, 0.2f) << "the figure hops as it walks";
    EXPECT_LT(glm::distance(unit.GetTransform().Position(), ::stage::ToVec3(goal)), 0.5f);
    EXPECT_FALSE(unit.GetComponent<::stage::Animator>()->GetBool("Start Move"));

    // The ghost stands beside the figure, level, and takes the move's tint.
    auto* ghost = dynamic_cast<UnitGhostViewHelper*>(view->GetGhostView().Get());
    ASSERT_NE(ghost, nullptr);
    // The ghost hangs from the unit and not from the view, so hiding the view while the ghost is
    // shown does not hide the ghost too.
    EXPECT_EQ(ghost->Owner().Parent(), &unit.Owner());
    view->ActvivateGhost();
    ghost->SetPosition({8, 0, -12});
    // The direction points downward on purpose; the pitch of 0 checked below shows that its
    // vertical part is dropped.
    ghost->SetDirection({1, -1, 0});
    ghost->InvalidateMove();
    auto* ghostRenderer = ghost->GetComponentInChildren<::stage::MeshRenderer>();
    EXPECT_FALSE(view->Owner().ActiveSelf());
    EXPECT_TRUE(ghost->Owner().ActiveSelf());
    EXPECT_NEAR(ghost->GetTransform().EulerAngles().x, 0, 0.01f);
    // A copy of the colour, not a reference, so the change of tint that follows can be compared
    // with it.
    const ::stage::Vec4 invalid = ghostRenderer->MaterialAt().color;
    ghost->ValidateMove();
    EXPECT_NE(ghostRenderer->MaterialAt().color, invalid);
    EXPECT_TRUE(ghostRenderer->MaterialAt().transparent);
    view->DeactivateGhost();
    EXPECT_TRUE(view->Owner().ActiveSelf());
    EXPECT_FALSE(ghost->Owner().ActiveSelf());

    // An attack on another kind, well inside the weapon's range: real projectiles fly
    // and hurt it.
    auto* combat = unit.GetComponent<UnitCombatHelper>();
    const ::stage::Vec3 here = unit.GetTransform().Position();
    // The floor takes over for ranges below 9, where 0.6 of the range is less than 5.4. A range of
    // 20 gives 12.
    const float distance = std::max(0.6f * combat->GetRange(), 5.4f);
    UnitHelper& enemy = Deploy(enemyKind, 1, here + ::stage::Vec3(0, 0, distance), {0, 0, -1});
    Tick(2);
    unit.LookAt(enemy.GetPosition());
    // Hooked up before the attack so that no shot is missed. Start point and class are noted at
    // once, because the projectile may be gone by the time they are checked.
    combat->OnProjectileEmit.Add([this, &weapon](base::Ref<IProjectileHelper> p) {
        flights.push_back({p, ::stage::ToVec3(p->GetPosition()), weapon.isKind(p.Get())});
    });
    bool fought = false;
    combat->SetTarget(base::Ref<ITargetableHelper>(&enemy));
    // The target is read back from the helper, so SetTarget has to come first.
    combat->HandleStartAttack(combat->GetCurrentTarget(), 0, [&fought] { fought = true; });
    bool recoiled = false;
    auto* animator = unit.GetComponent<::stage::Animator>();
    ASSERT_TRUE(TickUntil(
        [&] {
            // The motion is short, so it is watched on each frame; a blend that is only on its way
            // into the state counts as well.
            recoiled = recoiled || animator->CurrentState() == "Fire" || animator->NextState() == "Fire";
            return fought;
        },
        60 * 40))
        << flights.size() << " shots\n"
        << testing_support::ErrorsText(stage);
    // One projectile is expected for each shot: the rounds times the shots in a round.
    ASSERT_EQ(flights.size(), static_cast<std::size_t>(combat->GetMaxRounds() * combat->GetShotsPerRound()));
    for (const Flight& f : flights) {
        EXPECT_TRUE(f.rightKind);
        if (weapon.flies) {
            EXPECT_GT(f.travel, 2) << "it flew";
        }
    }
    EXPECT_TRUE(recoiled) << "the figure plays its fire motion";
    const float health = enemy.GetDestructHelper()->GetHealth();
    EXPECT_LT(health, 100) << enemyKind << " hurt by " << kind;
    EXPECT_GT(unit.GetDestructHelper()->GetHealth(), 50);

    // The last blow is a kill: the enemy shrinks away and the killer is promoted.
    base::Ref<::stage::Object> enemyObject(enemy.Owner());
    // The enemy has less than 100 health left, so 500 is certain to kill. The attacker is passed
    // along so that the kill is credited to it.
    enemy.GetComponent<UnitCombatHelper>()->ApplyDamage(base::Ref<IUnitHelper>(&unit), 500);
    EXPECT_TRUE(enemy.GetDestructHelper()->HealthDepleted());
    EXPECT_EQ(unit.GetComponent<UnitCommandHelper>()->GetUnitRank(), UnitRank::Rank2);
    ASSERT_TRUE(TickUntil([&] { return !enemyObject; }, 60 * 5));
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
}

// The range stops before 5, giving the rows 0 to 4.
INSTANTIATE_TEST_SUITE_P(FiveKinds, UnitsContentTest, testing::Range(0, 5),
                         [](const testing::TestParamInfo<int>& info) { return kWeapons[info.param].kind; });

/// The same field, for tests that take no kind.
class UnitsArrivalTest : public UnitsContentTest {};

// TEST_F supplies no parameter, so GetParam must not be called here, although the fixture derives
// from a parameterised one.
TEST_F(UnitsArrivalTest, EveryKindDropsInOrComesDownOnItsCanopyAndStandsOnTheMesh) {
    // Units of earlier kinds stay on the field; the checks look only at the two made in this pass.
    for (const char* kind : testing_support::kUnitKinds) {
        UnitHelper& dropped = Deploy(kind, 0, {-6, 0, 0}, {0, 0, 1});
        UnitHelper& jumper = Deploy(kind, 0, {6, 0, 0}, {0, 0, 1});
        Tick();
        // The spawner plays the drop; the canopy is put away until a delivery uses it.
        ASSERT_EQ(dropped.GetSpawnEffectHelper().Get(), dropped.GetComponent<DefaultSpawnEffectHelper>())
            << kind;
        EXPECT_FALSE(dropped.Owner().FindChild("Parachute")->ActiveSelf()) << kind;
        bool down = false, landed = false;
        // The listeners are attached before the effects start, so the landing cannot be missed.
        dropped.GetSpawnEffectHelper()->OnSpawnEffectComplete().Add(
            [&down](const SpawnEventArgs&) { down = true; });
        dropped.GetSpawnEffectHelper()->StartSpawnEffect({-6, 0, 0});
        auto* parachute = jumper.GetComponent<ParachuteSpawnEffectHelper>();
        parachute->OnSpawnEffectComplete().Add([&landed](const SpawnEventArgs&) { landed = true; });
        parachute->StartSpawnEffect({6, 20, 0});
        base::Ref<::stage::Object> canopy(*jumper.Owner().FindChild("Parachute"));
        EXPECT_TRUE(canopy->ActiveSelf()) << kind;
        Tick(30);
        // Half a second has passed, so a jumper released at 20 passes only if it falls by less
        // than 15, slower than 30 a second on average.
        EXPECT_GT(jumper.GetTransform().Position().y, 5) << kind << " still coming down";
        ASSERT_TRUE(TickUntil([&] { return down && landed; }, 60 * 3)) << kind;
        // The canopy is checked one frame after the landing, to give its removal time to take
        // effect.
        Tick();
        EXPECT_FALSE(canopy) << kind << " dropped its canopy";
        EXPECT_NEAR(jumper.GetTransform().Position().y, 0, 0.1f) << kind;
        EXPECT_TRUE(jumper.GetNavMeshAgent()->Enabled()) << kind;
    }
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
}

// Needs no fixture: it only instantiates the networked template of each kind, without a room or a
// second client. The object's name carries the prefix, while the unit's own name stays that of the
// plain kind.
TEST(UnitsContentTwins, EachTwinIsItsKindWithANetworkedView) {
    ::stage::Stage stage{::stage::StageOptions{.contentRoot = testing_support::BakedContent()}};
    stage.Log().ClearSinks();
    testing_support::BuildUnitsField(stage);
    for (const char* kind : testing_support::kUnitKinds) {
        ::stage::Object& twin = stage.Instantiate(UnitHelper::NetworkTemplateName(kind));
        EXPECT_EQ(twin.Name(), std::string("Network ") + kind);
        EXPECT_EQ(twin.GetComponent<UnitHelper>()->GetName(), kind);
        EXPECT_NE(twin.GetComponent<services::NetworkView>(), nullptr);
    }
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing_support::ErrorsText(stage);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
