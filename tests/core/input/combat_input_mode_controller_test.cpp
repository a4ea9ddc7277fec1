/*
 * Follows the player's choice of a target for an attack, from opening the mode to confirming or
 * cancelling it. Initialise shows the disc and marks what can be hit; a raised selection event
 * stands for the player's press and sets the target; Commit passes it to the team's combat action,
 * and Cancel drops it. The fakes hold what is currently on show, so tests check the resulting
 * screen state and not the calls that led to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/input/combat_input_mode_controller.h"
#include "core/input/i_combat_input_mode_helper.h"
#include "core/input/i_combat_input_view_helper.h"
#include "core/input/i_player_input_view_helper.h"
#include "core/input/i_targetables_view_helper.h"
#include "core/obstacles/i_obstacle_helper.h"
#include "core/obstacles/i_obstacle_manager_helper.h"
#include "core/turn_actions/i_combat_turn_action_helper.h"
#include "support/battle_fakes.h"
#include "support/input_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::Vector3;
using testing::NiceMock;
using testing::Return;
using Targets = std::vector<base::Ref<core::ITargetableHelper>>;

class Soldier : public battle_fakes::UnitStub<base::Trackable> {};

/// A destructible crate: an obstacle one may shoot at.
class Crate : public base::Trackable, public core::IObstacleHelper, public core::ITargetableHelper {
public:
    // Drives both IsActive and Validate, so clearing it makes the crate an obstacle that can no
    // longer be targeted.
    bool standing = true;
    core::ImpactMaterialId GetImpactMaterialId() override { return {}; }
    bool IsPenetrable() override { return false; }
    Vector3 GetPosition() override { return {}; }
    std::string GetName() override { return "Crate"; }
    core::BoundingBox GetBoundingBox() override { return {}; }
    std::vector<core::CoverCell> GetCoverCells() override { return {}; }
    Vector3 GetNearestPoint(const Vector3& xyz) override { return xyz; }
    bool IsActive() override { return standing; }
    float GetMoveSpeed() override { return 0; }
    Vector3 GetForward() override { return {0, 0, 1}; }
    base::Ref<core::IDestructibleHelper> GetDestructibleHelper() override { return nullptr; }
    int GetInstanceId() override { return 7; }
    Vector3 GetTargetPointXYZ() override { return {}; }
    bool Validate() override { return standing; }
};

// An obstacle without the targetable interface, so it must never turn up among the marked targets.
class Rock : public base::Trackable, public core::IObstacleHelper {
public:
    core::ImpactMaterialId GetImpactMaterialId() override { return {}; }
    bool IsPenetrable() override { return false; }
    Vector3 GetPosition() override { return {}; }
    std::string GetName() override { return "Rock"; }
    core::BoundingBox GetBoundingBox() override { return {}; }
    std::vector<core::CoverCell> GetCoverCells() override { return {}; }
    Vector3 GetNearestPoint(const Vector3& xyz) override { return xyz; }
};

class Obstacles : public base::Trackable, public core::IObstacleManagerHelper {
public:
    std::vector<base::Ref<core::IObstacleHelper>> all;
    std::vector<base::Ref<core::IObstacleHelper>> GetObstaclesAll() override { return all; }
    std::vector<base::Ref<core::IDestructibleHelper>> GetDestructibleObstaclesAll() override { return {}; }
};

class Picker : public base::Trackable, public core::ICombatInputModeHelper {
public:
    void HandleAttackBegin(base::Ref<core::IUnitHelper> u, base::Ref<core::IUnitHelper> t) override {
        attack.Raise(u, t);
    }
    core::AttackBeginHandler& OnAttackBegin() override { return attack; }
    core::TargetableSelectedEventHandler& OnTargetSelected() override { return selected; }
    core::AttackBeginHandler attack;
    core::TargetableSelectedEventHandler selected;
};

class Markers : public base::Trackable, public core::ITargetablesViewHelper {
public:
    // Empty after a cancel, whereas a list with no entries means the markers were asked for but
    // there was nothing to mark.
    std::optional<Targets> shown;
    base::Ref<core::ITargetableHelper> highlighted;
    void ShowTargetableViews(base::Ref<core::IUnitHelper>, const Targets& all) override { shown = all; }
    void UnHighlightTargetablesAll() override { highlighted = nullptr; }
    void HightlightTargetable(base::Ref<core::ITargetableHelper> t) override { highlighted = t; }
    // Leaves the highlight as it is; that has its own call.
    void CancelTargetableViews() override { shown.reset(); }
};

using Disc = input_fakes::ShownView<core::ICombatInputViewHelper>;

using Panel = input_fakes::ConfirmPanel<>;

// Records the targets handed to DoCombat. The other entry points do nothing, so an attack sent
// through StartCombat would leave the list empty and fail the test.
class Attacks : public base::Trackable, public core::ICombatTurnActionHelper {
public:
    std::vector<base::Ref<core::ITargetableHelper>> targets;
    void DoCombat(base::Ref<core::IUnitHelper>, base::Ref<core::ITargetableHelper> t) override {
        targets.push_back(t);
    }
    void StartFaceOff(base::Ref<core::IUnitHelper>, base::Ref<core::IUnitHelper>,
                      std::function<void()>) override {}
    void StartCombat(base::Ref<core::IUnitHelper>, base::Ref<core::ITargetableHelper>,
                     std::function<void()>) override {}
    void HandleCombatComplete() override {}
    void ResetUnit(base::Ref<core::IUnitHelper>) override {}
    void EndCombat() override {}
    core::CombatTurnActionEventHandler& OnCombatTurnBegin() override { return begin; }
    core::CombatTurnActionEventHandler& OnCombatTurnComplete() override { return complete; }
    core::CombatTurnActionEventHandler begin, complete;
};

struct CombatMode : testing::Test {
    Soldier unit, enemy, fallen;
    Crate crate, wreck;
    Rock rock;
    Obstacles obstacles;
    Picker picker;
    Markers markers;
    Disc disc;
    Panel panel;
    Attacks attacks;
    NiceMock<battle_fakes::MockTeam> team;
    NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    // Comes after the fakes so that it is destroyed before them.
    core::CombatInputModeController mode;

    void SetUp() override {
        team.Behave(0, core::PlayerTypeId::Human);
        // Puts both on the opposing side, while unit keeps its default team.
        enemy.teamId = fallen.teamId = 1;
        fallen.valid = false;
        wreck.standing = false;
        // The attack reaches the recording fake by way of the team, so the mode has to find team 0
        // through the teams helper first.
        ON_CALL(team, GetCombatTurnActionHelper())
            .WillByDefault(Return(base::Ref<core::ICombatTurnActionHelper>(&attacks)));
        ON_CALL(teams, GetTeam(0)).WillByDefault(Return(base::Ref<core::ITeamHelper>(&team)));
        // The dead unit and the null come before the valid one, so a walk that stopped at the
        // first bad entry would miss the enemy.
        ON_CALL(teams, GetEnemyUnits(0))
            .WillByDefault(Return(std::vector<base::Ref<core::IUnitHelper>>{&fallen, nullptr, &enemy}));
        mode.SetTeamsHelper(&teams);
        mode.SetTurnControllerHelper(&turns);
        mode.SetPlayerInputViewHelper(&panel);
        mode.SetCombatInputModeHelper(&picker);
        mode.SetCombatInputViewHelper(&disc);
        mode.SetTargetablesViewHelper(&markers);
        // Raised last, once the helpers are connected, so that the mode hears of team 0's turn.
        turns.turnBegin.Raise(core::TurnEventArgs{0});
    }
    // Turns a fake's address into the reference type the lists and the target use, so that both
    // sides of a comparison have the same type.
    base::Ref<core::ITargetableHelper> T(core::ITargetableHelper* t) { return t; }
};

// Five of the candidates drop out or stay by kind: the fallen enemy, the null, the rock and the
// broken crate are skipped. The enemy comes first and the crate after it, and nothing can be
// confirmed before a pick.
TEST_F(CombatMode, MarksOnlyValidEnemiesThenTargetableObstaclesAndWaitsForATarget) {
    obstacles.all = {&rock, static_cast<core::IObstacleHelper*>(&wreck),
                     static_cast<core::IObstacleHelper*>(&crate)};
    // The other tests run without an obstacle manager, so the mode must also open when there is
    // none.
    mode.SetObstacleManagerHelper(&obstacles);
    mode.Initialise(&unit);
    EXPECT_TRUE(disc.shown);
    EXPECT_EQ(panel.confirmable, false);
    ASSERT_TRUE(markers.shown);
    EXPECT_EQ(*markers.shown, (Targets{T(&enemy), T(&crate)}));
}

TEST_F(CombatMode, WithoutTargetsTheDiscShowsAndConfirmStaysOff) {
    ON_CALL(teams, GetEnemyUnits(0)).WillByDefault(Return(std::vector<base::Ref<core::IUnitHelper>>{}));
    mode.Initialise(&unit);
    EXPECT_TRUE(disc.shown);
    // An empty list was shown, which differs from showing nothing: the markers were still called.
    EXPECT_EQ(markers.shown, Targets{});
    EXPECT_EQ(panel.confirmable, false);
}

// A pick replaces the target, moves the highlight and enables confirming. A press on nothing is
// ignored, so a stray press does not cost the player the choice already made.
TEST_F(CombatMode, APickSetsAndHighlightsTheTargetAndAMissKeepsIt) {
    mode.Initialise(&unit);
    picker.selected.Raise(T(&enemy));
    EXPECT_EQ(mode.GetTarget(), T(&enemy));
    EXPECT_EQ(markers.highlighted, T(&enemy));
    EXPECT_EQ(panel.confirmable, true);
    picker.selected.Raise(nullptr);  // a press on nothing targetable, or an own unit
    EXPECT_EQ(mode.GetTarget(), T(&enemy));
    // With no obstacle manager set the crate was never marked, yet the pick is taken: the mode
    // does not compare it with the marked list.
    picker.selected.Raise(T(&crate));
    EXPECT_EQ(mode.GetTarget(), T(&crate));
    EXPECT_EQ(markers.highlighted, T(&crate));
}

// One Commit makes exactly one attack. The target is gone afterwards and confirming is off, so a
// second attack needs a new pick.
TEST_F(CombatMode, ConfirmAttacksTheTargetAndClearsIt) {
    mode.Initialise(&unit);
    picker.selected.Raise(T(&enemy));
    mode.Commit(&unit);
    EXPECT_EQ(attacks.targets, (Targets{T(&enemy)}));
    EXPECT_FALSE(disc.shown);
    EXPECT_FALSE(mode.GetTarget());
    EXPECT_EQ(panel.confirmable, false);
}

// Leaves the mode as it was before opening, and the markers are withdrawn altogether instead of
// being shown with an empty list.
TEST_F(CombatMode, CancelRemovesDiscMarkersAndTarget) {
    mode.Initialise(&unit);
    picker.selected.Raise(T(&enemy));
    mode.Cancel(&unit);
    EXPECT_FALSE(disc.shown);
    EXPECT_FALSE(markers.shown);
    EXPECT_FALSE(mode.GetTarget());
    EXPECT_EQ(panel.confirmable, false);
}

}  // namespace
