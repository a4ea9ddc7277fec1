// The rules of a kit powerup button against stand-ins of the turn order, the player
// input, the panel, the button's look and the powerup: when it may be pressed, what a
// press puts on and takes off which unit, and how the cooldown runs over the rounds.

#include "core/views/kit_powerup_button_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "core/powerups/i_powerup_helper.h"
#include "core/views/i_game_kit_powerup_view_helper.h"
#include "core/views/i_kit_powerup_button_helper.h"
#include "core/views/i_unit_info_view_helper.h"
#include "support/battle_fakes.h"
#include "support/player_input_mock.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::PlayerInputModeId;
using testing::NiceMock;
using testing::Return;

/// The powerup: the bonus it has put on each unit.
class Powerup : public base::Trackable, public core::IPowerupHelper {
public:
    core::PowerupMetadata metadata;
    // Keyed by the unit's address. An absent key means no bonus was ever applied, while 0 means
    // one was removed; reading with square brackets inserts a 0 and blurs that difference.
    std::map<core::IUnitHelper*, float> bonus;
    std::map<core::IUnitHelper*, bool> preview;
    void ShowPreview(base::Ref<core::IUnitHelper> unit) override { preview[unit.Get()] = true; }
    void HidePreview(base::Ref<core::IUnitHelper> unit) override { preview[unit.Get()] = false; }
    core::PowerupMetadata GetMetadata() override { return metadata; }
    std::vector<std::uint8_t> GetImageBytes() override { return {}; }
    // Dereferences the parse result unchecked, so each record must carry a category that names an
    // input mode, as Move, Combat and Tool do here.
    PlayerInputModeId GetInputCategory() override { return *core::ParsePlayerInputModeId(metadata.Category); }
    void ApplyBonus(base::Ref<core::IUnitHelper> unit) override {
        // Assigns rather than adds, so a bonus applied twice to one unit still reads 0.5.
        bonus[unit.Get()] = metadata.ModifierValue;
    }
    void RemoveBonus(base::Ref<core::IUnitHelper> unit) override { bonus[unit.Get()] = 0; }
};

/// The button's look and its presses, with its controller.
class Button : public base::Trackable, public core::IKitPowerupButtonHelper {
public:
    enum class Look { Ready, Selected, Cooldown };
    core::KitPowerupButtonController controller;
    // Null means a slot without a powerup. The button does not own the object; the fixture does.
    Powerup* powerup = nullptr;
    bool enabled = false;
    Look look = Look::Ready;
    // Empty while the default look is shown, since SetDefaultView clears it; a number here
    // therefore belongs to a cooldown.
    std::optional<int> shownCooldown;
    // Keeps each change in order, so a second notice for one press would be seen as well.
    std::vector<bool> selections;

    int GetId() override { return controller.GetId(); }
    void SetId(int id) override { controller.SetId(id); }
    void Enable() override { enabled = true; }
    void Disable() override { enabled = false; }
    void SetDefaultView() override {
        look = Look::Ready;
        shownCooldown.reset();
    }
    void StartCooldown() override { SetCooldownView(); }
    // Changes the look alone; the number of rounds arrives separately through UpdateCooldownView.
    void SetCooldownView() override { look = Look::Cooldown; }
    void UpdateCooldownView(int cooldown) override { shownCooldown = cooldown; }
    void SetSelectedView() override { look = Look::Selected; }
    bool IsSelected() override { return controller.IsSelected(); }
    base::Ref<core::IPowerupHelper> GetPowerup() override { return powerup; }
    core::Vector3 GetGUIPositionXYZ() override { return {}; }
    void UpdatePowerup(const core::PowerupMetadata&) override {}
    void DestroyPowerup() override {}
    void HandlePowerupSelectionChanged(bool selected) override { selections.push_back(selected); }
    core::PowerupButtonSelectionChangedHandler& OnSelectionChanged() override { return selectionChanged; }
    /// A press, taken only while enabled, as the real button does.
    void Press() {
        if (enabled)
            controller.HandlePowerupButtonClicked();
    }
    core::PowerupButtonSelectionChangedHandler selectionChanged;
};

class Panel : public base::Trackable, public core::IGameKitPowerupViewHelper {
public:
    // Plain pointers to buttons the fixture owns, in the order Add made them.
    std::vector<Button*> buttons;
    std::vector<base::Ref<core::IKitPowerupButtonHelper>> GetPowerupButtonsAll() override {
        return {buttons.begin(), buttons.end()};
    }
    base::Ref<core::IKitPowerupButtonHelper> GetPowerupButton(int i) override { return buttons.at(i); }
    std::vector<base::Ref<core::IKitPowerupButtonHelper>> GetByPowerupsByType(
        const std::string& type) override {
        std::vector<base::Ref<core::IKitPowerupButtonHelper>> found;
        // Slots without a powerup are skipped before their type is read. A button that asks for
        // its own type finds itself in the result too.
        for (Button* b : buttons)
            if (b->powerup && b->powerup->metadata.Type == type)
                found.emplace_back(b);
        return found;
    }
    void Enable() override {}
    void Disable() override {}
    bool IsEnabled() override { return true; }
    void Activate() override {}
    void Deactivate() override {}
};

class UnitInfo : public base::Trackable, public core::IUnitInfoViewHelper {
public:
    // Each refresh of the unit panel is kept, so the last entry is the unit whose stats are on
    // display.
    std::vector<core::IUnitHelper*> filled;
    void Show() override {}
    void Hide() override {}
    void SetUnitInfo(base::Ref<core::IUnitHelper> unit) override { filled.push_back(unit.Get()); }
};

core::PowerupMetadata Record(const std::string& type, const std::string& category, int cooldown) {
    core::PowerupMetadata m;
    m.Id = type;
    m.Type = type;
    m.Category = category;
    m.Cooldown = cooldown;
    m.ModifierValue = 0.5f;
    return m;
}

class KitPowerupButtonTest : public testing::Test {
protected:
    void SetUp() override {
        for (int id : {0, 1}) {
            teams[id].Behave(id, id == 0 ? core::PlayerTypeId::Human : core::PlayerTypeId::AI);
            ON_CALL(teamsHelper, GetTeam(id)).WillByDefault(Return(base::Ref<core::ITeamHelper>(&teams[id])));
        }
        // The mock hands out references to the fixture's own events, so raising one of those
        // reaches the controllers just as the player input would.
        ON_CALL(input, OnPlayerSelectedTeamUnit()).WillByDefault(testing::ReturnRef(selectedTeamUnit));
        ON_CALL(input, OnPlayerInputChanged()).WillByDefault(testing::ReturnRef(inputChanged));
        // Read at each call, so a test changes the active mode by assigning to the variable.
        ON_CALL(input, GetActiveInputModeId()).WillByDefault(testing::ReturnPointee(&mode));
        unitA.teamId = unitB.teamId = 0;
    }
    /// A button with a powerup of that record, wired as the scene wires it.
    Button& Add(const core::PowerupMetadata& record) {
        // Held through unique_ptr, so pointers to earlier powerups and buttons, and the references
        // Add returned, stay good when the vectors grow.
        auto& powerup = powerups.emplace_back(std::make_unique<Powerup>());
        powerup->metadata = record;
        auto& button = buttons.emplace_back(std::make_unique<Button>());
        button->powerup = powerup.get();
        button->controller.SetPowerupButton(button.get());
        button->controller.SetPowerupGameGUIHelper(&panel);
        button->controller.SetTurnControllerHelper(&turns);
        button->controller.SetTeamsHelper(&teamsHelper);
        button->controller.SetPlayerInputHelper(&input);
        button->controller.SetUnitInfoViewHelper(&info);
        // Comes after all the setters, so every helper is in place when the controller starts; the
        // button joins the panel just after.
        button->controller.Initialise();
        panel.buttons.push_back(button.get());
        return *button;
    }
    void Turn(core::TurnEventHandler& event, int team) { event.Raise(core::TurnEventArgs{team}); }
    /// The unit is held into the mode, as the player input tells it.
    void Pick(core::IUnitHelper& unit, PlayerInputModeId into) {
        // The order matters: the unit is picked while no mode is active, then the mode is stored,
        // then announced, so a handler asking for the active mode gets the one in the event.
        mode = PlayerInputModeId::None;
        selectedTeamUnit.Raise(&unit);
        mode = into;
        inputChanged.Raise(into);
    }
    // Plays the end of a team's turn in the game's order: completion, end, then the round. The
    // round number stays 1, so nothing here may depend on it.
    void EndTurnAndRound(int team) {
        Turn(turns.turnComplete, team);
        Turn(turns.turnEnd, team);
        turns.roundEnd.Raise(core::RoundEventArgs{1});
    }

    NiceMock<battle_fakes::MockTeam> teams[2];
    NiceMock<battle_fakes::MockTeamsHelper> teamsHelper;
    NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    NiceMock<testing_support::MockPlayerInput> input;
    core::PlayerSelectedTeamUnitEventHandler selectedTeamUnit;
    core::PlayerInputChangedEventHandler inputChanged;
    PlayerInputModeId mode = PlayerInputModeId::None;
    Panel panel;
    UnitInfo info;
    battle_fakes::UnitStub<base::Trackable> unitA, unitB;
    std::vector<std::unique_ptr<Powerup>> powerups;
    // Declared last, so the buttons and their controllers are destroyed before the powerups, the
    // panel and the events they use.
    std::vector<std::unique_ptr<Button>> buttons;
};

TEST_F(KitPowerupButtonTest, AMovePowerupIsOfferedInTheMoveModeAndItsBonusOnlyWhileThere) {
    Button& move = Add(Record("MoveRangeBoostHelper", "Move", 2));
    Turn(turns.turnBegin, 0);
    // Raised on its own instead of through Pick, to look at the moment between the choice of a
    // unit and the opening of an order.
    selectedTeamUnit.Raise(&unitA);
    EXPECT_FALSE(move.enabled) << "no order open yet";
    mode = PlayerInputModeId::Move;
    inputChanged.Raise(PlayerInputModeId::Move);
    ASSERT_TRUE(move.enabled);

    move.Press();
    // The bonus is put on at the press itself, before any order is confirmed, so the player can
    // see its effect first.
    EXPECT_EQ(move.powerup->bonus[&unitA], 0.5f);
    EXPECT_EQ(move.look, Button::Look::Selected);
    EXPECT_EQ(info.filled.back(), &unitA) << "the panel shows the boosted stats";
    EXPECT_EQ(move.selections, std::vector<bool>{true});

    // Switching the unit to Combat takes the bonus back and the button away.
    mode = PlayerInputModeId::Combat;
    // No second press is made: the change of mode alone has to take the bonus off and clear the
    // selection.
    inputChanged.Raise(PlayerInputModeId::Combat);
    EXPECT_EQ(move.powerup->bonus[&unitA], 0);
    EXPECT_FALSE(move.enabled);
    EXPECT_FALSE(move.IsSelected());
    EXPECT_EQ(move.look, Button::Look::Ready);
}

TEST_F(KitPowerupButtonTest, TheBonusLastsThroughTheOrderAndTheCooldownCountsDownByRounds) {
    Button& aim = Add(Record("CombatAccuracyBoostHelper", "Combat", 2));
    Turn(turns.turnBegin, 0);
    Pick(unitA, PlayerInputModeId::Combat);
    aim.Press();

    // The turn completes (the attack is about to run): the input controller's reset,
    // heard after the button, changes the mode to None; the bonus stays.
    Turn(turns.turnComplete, 0);
    inputChanged.Raise(PlayerInputModeId::None);
    EXPECT_EQ(aim.powerup->bonus[&unitA], 0.5f);
    EXPECT_FALSE(aim.powerup->preview[&unitA]);
    EXPECT_EQ(aim.look, Button::Look::Cooldown);
    EXPECT_EQ(aim.shownCooldown, 2);

    // The turn ends after the attack: the bonus comes off, the cooldown starts again.
    Turn(turns.turnEnd, 0);
    EXPECT_EQ(aim.powerup->bonus[&unitA], 0);
    // The count is still the full 2, because ending a turn takes nothing off it. The rounds do: 2
    // becomes 1 at the first round's end and 0 at the second, when the button is ready again.
    EXPECT_EQ(aim.shownCooldown, 2);
    EXPECT_FALSE(aim.enabled);

    // The AI's turn: no touch reaches the button.
    Turn(turns.turnBegin, 1);
    // The same pick would enable a ready button in the human team's turn.
    Pick(unitA, PlayerInputModeId::Combat);
    EXPECT_FALSE(aim.enabled);
    Turn(turns.turnEnd, 1);

    turns.roundEnd.Raise(core::RoundEventArgs{1});
    EXPECT_EQ(aim.shownCooldown, 1);
    EXPECT_EQ(aim.look, Button::Look::Cooldown);
    Turn(turns.turnBegin, 0);
    Pick(unitA, PlayerInputModeId::Combat);
    EXPECT_FALSE(aim.enabled) << "still cooling down";
    // This turn completes and ends without a press, so the cooldown must not start over; the
    // round's end takes it from 1 to 0.
    EndTurnAndRound(0);
    EXPECT_EQ(aim.look, Button::Look::Ready);
    Turn(turns.turnBegin, 0);
    Pick(unitA, PlayerInputModeId::Combat);
    EXPECT_TRUE(aim.enabled);
}

TEST_F(KitPowerupButtonTest, ABonusComesOffTheUnitThatGotItAfterAnotherUnitIsPicked) {
    // A cooldown of 0 keeps the waiting rounds out of this test.
    Button& aim = Add(Record("CombatAccuracyBoostHelper", "Combat", 0));
    Turn(turns.turnBegin, 0);
    Pick(unitA, PlayerInputModeId::Combat);
    aim.Press();
    // A click on another unit of the team while the first is still under input.
    selectedTeamUnit.Raise(&unitB);
    ASSERT_TRUE(aim.enabled);
    // The button is still selected from the first unit, so this press switches it off. The bonus
    // has to come off the unit that received it and not off the one picked last.
    aim.Press();
    EXPECT_EQ(aim.powerup->bonus[&unitA], 0) << "the bonus stayed on the first unit";
    // Uses count because square brackets would create the entry, and the point is that the second
    // unit was never touched.
    EXPECT_EQ(aim.powerup->bonus.count(&unitB), 0u);
}

TEST_F(KitPowerupButtonTest, SameTypeButtonsBlockEachOtherAndAToolCoolsDownAtItsPress) {
    Button& first = Add(Record("CombatDamageBoostHelper", "Combat", 1));
    Button& second = Add(Record("CombatDamageBoostHelper", "Combat", 1));
    Button& flare = Add(Record("FlareBoostHelper", "Tool", 3));
    Button& empty = Add(Record("CombatRangeBoostHelper", "Combat", 0));
    // Taken away after the wiring, so the controller has to ask for the powerup when it needs it
    // and cope with null.
    empty.powerup = nullptr;
    Turn(turns.turnBegin, 0);
    mode = PlayerInputModeId::None;
    selectedTeamUnit.Raise(&unitA);
    EXPECT_TRUE(flare.enabled) << "a tool is offered right after the pick";
    mode = PlayerInputModeId::Combat;
    inputChanged.Raise(PlayerInputModeId::Combat);
    EXPECT_FALSE(flare.enabled) << "and goes at the next mode change";
    EXPECT_FALSE(empty.enabled) << "a button without a powerup stays disabled";

    // The two buttons share a type, so selecting one blocks the other, and pressing it again gives
    // the other back.
    first.Press();
    EXPECT_FALSE(second.enabled);
    first.Press();
    EXPECT_TRUE(second.enabled);

    Pick(unitA, PlayerInputModeId::None);
    mode = PlayerInputModeId::None;
    // The mode event at the end of Pick withdraws the tool, so the unit is picked once more to
    // have the flare on offer for the press.
    selectedTeamUnit.Raise(&unitA);
    flare.Press();
    // No turn completes here: a tool takes effect at once, so its cooldown starts with the press
    // and shows the full 3 rounds.
    EXPECT_EQ(flare.look, Button::Look::Cooldown);
    EXPECT_EQ(flare.shownCooldown, 3);
}

}  // namespace
