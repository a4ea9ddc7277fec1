// When the unit information panel shows and hides.

#include <gtest/gtest.h>

#include "core/views/i_unit_info_view_helper.h"
#include "core/views/unit_info_view_controller.h"
#include "support/battle_fakes.h"
#include "support/profile_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::PlayerInputModeId;

// Starts hidden, so a test expecting it hidden after an event must first have seen it shown, or be
// testing that nothing happens.
class Panel : public base::Trackable, public core::IUnitInfoViewHelper {
public:
    bool shown = false;
    base::Ref<core::IUnitHelper> unit;
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void SetUnitInfo(base::Ref<core::IUnitHelper> u) override { unit = u; }
};

class Input : public profile_fakes::PlayerInputStub<> {
public:
    PlayerInputModeId mode = PlayerInputModeId::None;
    PlayerInputModeId GetActiveInputModeId() override { return mode; }
    /// The mode changes and the input tells of it.
    void Change(PlayerInputModeId to) {
        // Stored before the event is raised, so a listener that asks for the active mode already
        // gets the new one.
        mode = to;
        changed.Raise(to);
    }
};

struct UnitInfo : testing::Test {
    Panel panel;
    Input input;
    testing::NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    battle_fakes::UnitStub<base::Trackable> own, enemy;
    core::UnitInfoViewController controller;
    // The controller gets the panel and both event sources here, so each test can raise events at
    // once.
    void SetUp() override {
        controller.SetUnitInfoViewHelper(&panel);
        controller.SetPlayerInputHelper(&input);
        controller.SetTurnControllHelper(&turns);
    }
};

TEST_F(UnitInfo, ATouchWithNoOrderOpenShowsTheUnitAndTheOrderKeepsIt) {
    input.selected.Raise(&own);
    EXPECT_TRUE(panel.shown);
    // Compared by address: the panel must hold the very unit touched.
    EXPECT_EQ(panel.unit.Get(), &own);
    input.Change(PlayerInputModeId::Move);  // held until the Move mode starts
    EXPECT_TRUE(panel.shown);
    input.selected.Raise(&enemy);  // a touch while the order is open
    // The touch on the enemy is ignored while Move is active, so the panel still holds the first
    // unit.
    EXPECT_EQ(panel.unit.Get(), &own);
    input.Change(PlayerInputModeId::None);  // cancelled
    EXPECT_FALSE(panel.shown);
}

TEST_F(UnitInfo, ATouchOfNothingOrTheTurnsCompletionHidesIt) {
    input.selected.Raise(&enemy);
    EXPECT_EQ(panel.unit.Get(), &enemy) << "a unit of any team";
    input.selected.Raise(nullptr);
    EXPECT_FALSE(panel.shown);
    // Shown again first, so that the hiding checked below can come only from the completed turn.
    input.selected.Raise(&own);
    turns.turnComplete.Raise(core::TurnEventArgs{0});
    EXPECT_FALSE(panel.shown);
}

TEST_F(UnitInfo, CleanUpStopsListening) {
    controller.CleanUp();
    // The same event shows the panel in the first test; here it must stay at its initial hidden
    // state.
    input.selected.Raise(&own);
    EXPECT_FALSE(panel.shown);
}

}  // namespace
