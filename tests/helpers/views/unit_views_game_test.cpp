// The target markers, the unit information panel and the floating health changes in a
// match on the shipped Forest arena.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/combat/i_unit_combat_helper.h"
#include "core/destruction/i_unit_destruct_helper.h"
#include "core/maths/transformation_helper.h"
#include "core/teams/i_team_helper.h"
#include "core/unit/i_targetable_helper.h"
#include "core/unit/i_unit_helper.h"
#include "game/battle/configured_battle.h"
#include "helpers/input/player_input_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/views/targetables_view_helper.h"
#include "helpers/views/unit_health_change_panel.h"
#include "helpers/views/unit_info_view_helper.h"
#include "stage/input/input.h"
#include "stage/ui/button.h"
#include "stage/ui/text.h"
#include "views_game.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;

// Each test begins on team 0's turn, because StartMatch waits for it. The base class's TearDown
// then fails the test if the stage logged an unexpected error, even when all its own checks
// passed.
class UnitViewsGame : public views_game::ViewsMatch {
protected:
    void SetUp() override {
        // StartMatch asserts, and a fatal failure in SetUp makes GoogleTest skip the test body, so
        // the tests may use turns without checking it. The 30 extra frames are half a second at 60
        // frames a second.
        StartMatch(3);
        Tick(30);
    }
    // Keeps the order of GetTeamUnits and drops null entries and units that fail Validate, so
    // front() and [1] name two different living units.
    std::vector<base::Ref<core::IUnitHelper>> Living(int team) {
        std::vector<base::Ref<core::IUnitHelper>> units;
        for (const auto& unit : turns->GetTeamUnits(team))
            if (unit && unit->Validate())
                units.push_back(unit);
        return units;
    }
    // The press and the release are fed in separate frames at the same point, so the stage sees a
    // click and not a drag. The move comes first so that the pointer is already there when the
    // button goes down.
    void Click(std::array<float, 2> at) {
        auto& input = stage.Get<stage::Input>();
        input.Feed(stage::MouseMoveEvent{at});
        input.Feed(stage::MouseButtonEvent{0, true, at});
        Tick();
        input.Feed(stage::MouseButtonEvent{0, false, at});
        Tick();
    }
    std::vector<std::string> HealthNumbers() {
        std::vector<std::string> shown;
        for (auto* number : stage.FindObjectsOfType<helpers::UnitHealthChangeViewHelper>())
            shown.push_back(number->healthChangeText->text);
        return shown;
    }
};

TEST_F(UnitViewsGame, MarkersReachTwiceTheAttackRangeFollowTheirTargetsAndGoWithTheCancel) {
    auto* view = stage.FindObjectOfType<helpers::TargetablesViewHelper>();
    ASSERT_NE(view, nullptr);
    base::Ref<core::IUnitHelper> unit = Living(0).front();
    const float range = unit->GetCombatHelper()->GetRange();
    std::vector<base::Ref<core::ITargetableHelper>> targets;
    int within = 0;
    for (const auto& enemy : turns->GetEnemyUnits(0))
        if (enemy && enemy->Validate()) {
            targets.push_back(enemy->GetTargetable());
            // Adds a bool, so an enemy counts as 1 when its target point is strictly nearer than
            // twice the range. The count is worked out here apart from the view, to be compared
            // with its markers.
            within += core::TransformationHelper{}.GetDistance(enemy->GetTargetPointXYZ(),
                                                               unit->GetPosition()) < 2 * range;
        }
    // One more target just inside twice the range: the player's own second unit stands in.
    base::Ref<core::IUnitHelper> near = Living(0)[1];
    // With a range of 10 the unit lands 19.4 away along x, inside the limit of 20. It is counted
    // as inside without being measured.
    near->SetPosition(
        {unit->GetPosition()[0] + 2 * range - 0.6f, unit->GetPosition()[1], unit->GetPosition()[2]});
    // Added last on purpose: the marker for this target is later taken as the back of the view's
    // list.
    targets.push_back(near->GetTargetable());
    ++within;
    view->ShowTargetableViews(unit, targets);
    // Must hold before the next line, which reads the list through it.
    ASSERT_TRUE(view->GetActiveTargetableViews());
    ASSERT_EQ(static_cast<int>(view->GetActiveTargetableViews()->size()), within);

    view->HightlightTargetable(near->GetTargetable());
    int highlighted = 0;
    for (auto* marker : stage.FindObjectsOfType<helpers::TargetableViewHelper>())
        highlighted += marker->IsHighlighted();
    EXPECT_EQ(highlighted, 1);

    // The marker follows its target on the screen, and hides once the target is gone.
    auto* nearMarker =
        dynamic_cast<helpers::TargetableViewHelper*>(view->GetActiveTargetableViews()->back().Get());
    // Gives the marker a frame to take its place before the first position is read.
    Tick();
    const std::array<float, 2> before = views_game::ScreenCentre(stage, nearMarker->Owner());
    // Four units along z must show as more than 3 pixels on the screen, a margin that small jitter
    // would not reach.
    near->SetPosition({near->GetPosition()[0], near->GetPosition()[1], near->GetPosition()[2] + 4});
    Tick(2);
    const std::array<float, 2> after = views_game::ScreenCentre(stage, nearMarker->Owner());
    EXPECT_GT(std::hypot(after[0] - before[0], after[1] - before[1]), 3.0f);
    // The marker's object is switched off and not yet destroyed, which is why its owner can still
    // be asked for its state after the tick.
    near->GetDestructHelper()->ApplyDamage(1000);
    Tick();
    EXPECT_FALSE(nearMarker->Owner().ActiveSelf());

    view->CancelTargetableViews();
    // The second cancel finds nothing left to cancel and must do no harm.
    view->CancelTargetableViews();
    Tick();
    EXPECT_TRUE(stage.FindObjectsOfType<helpers::TargetableViewHelper>(true).empty());
    EXPECT_FALSE(view->GetActiveTargetableViews());
}

TEST_F(UnitViewsGame, ATouchedUnitShowsItsKindHealthAndRank) {
    auto* info = stage.FindObjectOfType<helpers::DefaultUnitInfoViewHelper>();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsShown());
    base::Ref<core::IUnitHelper> unit = Living(0).front();
    // A tiny loss shows how the percentage is cut: for a unit of 100 health, 99.9 must read "99%",
    // where rounding would give "100%".
    unit->GetDestructHelper()->ApplyDamage(0.1f);
    // The unit's target point is turned into pixels by the main camera, so the click goes through
    // the same picking as a player's.
    Click(views_game::ScreenPoint(stage, unit->GetTargetPointXYZ()));
    ASSERT_TRUE(info->IsShown()) << Errors();
    EXPECT_EQ(info->unitNameText->text, unit->GetName());
    EXPECT_EQ(info->healthText->text, "99%");
    EXPECT_EQ(info->rankText->text, "1");
    EXPECT_FALSE(info->destroyUnitButton->Owner().ActiveSelf()) << "only in the scenario editor";
    // The panel must be hidden as soon as the turn ends; no frame is run in between.
    turns->TurnComplete();
    EXPECT_FALSE(info->IsShown());
}

TEST_F(UnitViewsGame, HealthChangesFloatOverTheUnitInRedOrGreenAndFade) {
    base::Ref<core::IUnitHelper> unit = Living(0).front();
    unit->GetDestructHelper()->ApplyDamage(12.7f);
    // The fraction is cut, not rounded: 12.7 gives "-12" and not "-13". The number appears within
    // ApplyDamage itself, with no tick. The check is fatal because the lines below use the object
    // found.
    ASSERT_EQ(HealthNumbers(), (std::vector<std::string>{"-12"}));
    auto* number = stage.FindObjectOfType<helpers::UnitHealthChangeViewHelper>();
    EXPECT_GT(number->healthChangeText->colour.r, 0.9f);
    EXPECT_LT(number->healthChangeText->colour.g, 0.5f);
    const std::array<float, 2> start = views_game::ScreenCentre(stage, number->Owner());
    Tick(30);
    const std::array<float, 2> later = views_game::ScreenCentre(stage, number->Owner());
    // Screen points are measured from the bottom left, so a larger second value is higher up.
    EXPECT_GT(later[1], start[1]) << "it rises";
    EXPECT_LT(number->healthChangeText->colour.a, 0.7f) << "and fades";
    // With the 30 frames above this makes 70, about 1.17 seconds. The number's object is gone by
    // then, so the pointer to it must not be used again.
    Tick(40);
    EXPECT_TRUE(HealthNumbers().empty()) << "gone after about a second";

    unit->GetDestructHelper()->AddHealth(0.4f);
    EXPECT_TRUE(HealthNumbers().empty()) << "less than a point shows nothing";
    // The unit still lacks 12.7 - 0.4 = 12.3 health, so the whole 10 fits below its starting
    // health. A gain is shown without a plus sign.
    unit->GetDestructHelper()->AddHealth(10);
    ASSERT_EQ(HealthNumbers(), (std::vector<std::string>{"10"}));
    EXPECT_GT(stage.FindObjectOfType<helpers::UnitHealthChangeViewHelper>()->healthChangeText->colour.g,
              0.9f);
}

}  // namespace
