/*
 * Checks the rules behind the match setup screen, which are static functions over plain values and
 * need no controller or fakes. Most tests build four slots with the helper below and ask whether
 * the teams are valid, which slot should take the player's toggle and which toggles can be
 * pressed. The rest cover the difficulty toggles and the list of allowed units. Input the rules
 * cannot interpret, such as a slot without a type or an unknown unit name, has to end in a
 * KestraneException.
 */
#include "core/menus/match_setup_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/kestrane_exception.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::ExpertiseSetting;
using core::MatchSetupRules;
using core::PlayerTypeId;
using core::TeamSlot;
using core::ToggleState;

constexpr PlayerTypeId H = PlayerTypeId::Human;
constexpr PlayerTypeId A = PlayerTypeId::AI;
constexpr PlayerTypeId N = PlayerTypeId::None;

/// Four slots with player-team toggles; `player` is the slot whose toggle is on.
std::vector<TeamSlot> Slots(std::array<PlayerTypeId, 4> types, int player) {
    std::vector<TeamSlot> slots;
    // A `player` outside 0 to 3, such as -1, matches no slot and so leaves every player toggle
    // off.
    for (int t = 0; t < 4; ++t)
        slots.push_back(TeamSlot{types[static_cast<std::size_t>(t)], true, t == player});
    return slots;
}

TEST(MatchSetupRules, TeamsAreValidWithTwoPlayedSlotsAndThePlayerOnAHumanOne) {
    struct Case {
        const char* what;
        std::array<PlayerTypeId, 4> types;
        int player;
        bool valid;
    };
    // Two conditions are varied separately: at least two slots that are not None, and the player
    // toggle on a Human slot. In the fifth case two slots are played, but toggle 0 sits on an AI,
    // so the teams are invalid.
    const Case cases[] = {
        {"person against the AI", {H, A, N, N}, 0, true},
        {"two people and two AIs, the player on the second person", {A, H, A, H}, 3, true},
        {"only one slot played", {H, N, N, N}, 0, false},
        {"two AIs and no person", {A, A, N, N}, -1, false},
        {"two AIs, the player toggle left on an AI slot", {A, A, N, N}, 0, false},
        {"a person whose player toggle is off", {H, A, N, N}, -1, false},
    };
    for (const Case& c : cases) {
        const std::vector<TeamSlot> slots = Slots(c.types, c.player);
        EXPECT_EQ(MatchSetupRules::ValidateTeams(slots), c.valid) << c.what;
        // On the last page the answer equals the team check; off it, even valid teams cannot play.
        EXPECT_EQ(MatchSetupRules::CanPlay(true, slots), c.valid) << c.what;
        EXPECT_FALSE(MatchSetupRules::CanPlay(false, slots)) << c.what << ": not on the last page";
    }
    // Slot 2 is None and is not counted, which leaves three teams, two of them human. The player's
    // team is a zero-based slot index, here 3, or -1 when no toggle is on.
    const std::vector<TeamSlot> slots = Slots({A, H, N, H}, 3);
    EXPECT_EQ(MatchSetupRules::GetTeamCount(slots), 3);
    EXPECT_EQ(MatchSetupRules::GetHumanTeamCount(slots), 2);
    EXPECT_EQ(MatchSetupRules::GetPlayerTeam(slots), 3);
    EXPECT_EQ(MatchSetupRules::GetPlayerTeam(Slots({H, A, N, N}, -1)), -1);
}

TEST(MatchSetupRules, ASlotWithNoToggleOnOrNoPlayerToggleIsHandledAsTheScreenNeeds) {
    std::vector<TeamSlot> slots = Slots({H, A, N, N}, 0);
    // Empties the optional type, as for a slot where no type toggle is on. Asking for slot 1 still
    // works because its own type is set, while counting has to read slot 2 and throws.
    slots[2].type.reset();
    EXPECT_EQ(MatchSetupRules::GetTeamType(slots, 1), A);
    try {
        MatchSetupRules::GetTeamCount(slots);
        // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
        // because the message is checked as well.
        FAIL() << "a slot without a toggle on was counted";
    } catch (const core::KestraneException& e) {
        EXPECT_STREQ(e.what(), "No active toggles.");
    }
    // Four slots have indexes 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(MatchSetupRules::GetTeamType(slots, 4), core::KestraneException);

    // Without player-team toggles no slot holds the player's team.
    std::vector<TeamSlot> bare = {{H, false, false}, {A, false, false}};
    EXPECT_FALSE(MatchSetupRules::ValidatePlayerTeamSet(bare));
    // Slot 0 is human, but it has no player toggle that could be switched on, so nothing is
    // offered.
    EXPECT_EQ(MatchSetupRules::TryPlayerTeamSet(bare), std::nullopt);
    // One empty optional per slot means there is no toggle to set, which differs from a toggle
    // that is off and cannot be pressed.
    EXPECT_EQ(MatchSetupRules::PlayerTeamToggles(bare, 0), (std::vector<std::optional<ToggleState>>(2)));
}

TEST(MatchSetupRules, PlayerTeamTogglesFollowTheHumanSlots) {
    // The player's slot 0 turns AI: its toggle goes off, and the first person's slot
    // is offered to be switched on.
    const std::vector<TeamSlot> slots = Slots({A, A, H, H}, 0);
    EXPECT_FALSE(MatchSetupRules::ValidatePlayerTeamSet(slots));
    EXPECT_EQ(MatchSetupRules::TryPlayerTeamSet(slots), 2);
    // The first value follows the slot type, true for Human, and the second marks the slot passed
    // in. With 2 as the player's slot, slot 3 can therefore be pressed but is off.
    const std::vector<std::optional<ToggleState>> expected = {
        ToggleState{false, false}, ToggleState{false, false}, ToggleState{true, true},
        ToggleState{true, false}};
    EXPECT_EQ(MatchSetupRules::PlayerTeamToggles(slots, 2), expected);
    // A valid player team is left alone.
    EXPECT_EQ(MatchSetupRules::TryPlayerTeamSet(Slots({A, A, H, H}, 3)), std::nullopt);
}

TEST(MatchSetupRules, DifficultyTogglesArePressableOnlyForAnAISlot) {
    const std::array<ExpertiseSetting, 3> toggles = {ExpertiseSetting::Friendly, ExpertiseSetting::Normal,
                                                     ExpertiseSetting::Elite};
    EXPECT_EQ(MatchSetupRules::DifficultyToggles(A, ExpertiseSetting::Normal, toggles),
              (std::vector<ToggleState>{{true, false}, {true, true}, {true, false}}));
    // For these types the chosen setting is not shown either: Normal is off just like the other
    // two.
    for (PlayerTypeId other : {H, N})
        EXPECT_EQ(MatchSetupRules::DifficultyToggles(other, ExpertiseSetting::Normal, toggles),
                  (std::vector<ToggleState>(3, ToggleState{false, false})));
}

TEST(MatchSetupRules, UnitKindTogglesWriteTheirNameOrTheEmptyTextInPlace) {
    // Five entries against three toggles: positions 0 to 2 are rewritten and the last two must
    // survive unchanged. Toggle 1 is off, so `Gunner` leaves the empty text in its place and later
    // names do not move up.
    const std::vector<std::string> current(5, "Rifleman");
    const std::array<std::string, 3> names = {"Rifleman", "Gunner", "Flamer"};
    const std::vector<bool> on = {true, false, true};
    EXPECT_EQ(MatchSetupRules::AllowedUnitNames(current, names, on),
              (std::vector<std::string>{"Rifleman", "", "Flamer", "Rifleman", "Rifleman"}));

    const std::array<std::string, 1> unknown = {"Tank"};
    const std::vector<bool> yes = {true};
    // The list has ample room here, so it is the name itself that is rejected.
    EXPECT_THROW(MatchSetupRules::AllowedUnitNames(current, unknown, yes), core::KestraneException);
    // Three toggles need three positions to write to, and the current list has two.
    EXPECT_THROW(MatchSetupRules::AllowedUnitNames({"Rifleman", "Gunner"}, names, on),
                 core::KestraneException);
}

}  // namespace
