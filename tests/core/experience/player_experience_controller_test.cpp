/*
 * Checks how experience points turn into tiers and which battle events earn them. The controller
 * listens to turn, round and game events, and during a committed turn also to the combat events of
 * the active team's unit; what it earns lands in a fake profile that keeps real running totals.
 * Tests raise those events by hand and compare the points. Order matters: the active team has to
 * be in place before the turn is raised as complete, and the turn's end closes the listening
 * again.
 */
#include "core/experience/player_experience_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/experience/i_player_experience_helper.h"
#include "support/battle_fakes.h"
#include "support/profile_fakes.h"

namespace {

namespace core = varnholt::kestrane::core;
using core::PlayerExperienceController;
using core::PlayerTypeId;
using testing::NiceMock;
using testing::Return;
using testing::ReturnPointee;

// Tiers start at 0, 50, 150, 300, 500 and 750 points. Progress is the share of the current tier
// already covered: 149 points are 99 into the 100-point second tier, giving 0.99. Below zero the
// first tier's width of 50 still applies, so -10 gives -0.2 and is not clamped.
TEST(Experience, TiersAndProgressFollowThePoints) {
    struct Case {
        std::int64_t points;
        int tier;
        float progress;
    };
    const Case cases[] = {
        {0, 1, 0},   {49, 1, 0.98f}, {50, 2, 0},  {149, 2, 0.99f}, {150, 3, 0},
        {300, 4, 0}, {500, 5, 0},    {750, 6, 0}, {-10, 1, -0.2f},  // spent below nothing: still the first
                                                                    // tier
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerExperienceController::TierOf(c.points), c.tier) << c.points;
        EXPECT_NEAR(PlayerExperienceController::ProgressOf(c.points), c.progress, 1e-5f) << c.points;
    }
    EXPECT_EQ(PlayerExperienceController::TierStart(6), 750);
}

/// The profile's points and stored tier, and the change reports.
class Profile : public NiceMock<battle_fakes::MockUserData<base::Trackable>> {
public:
    // The getters read the fields at call time, so a test may change points or tier directly and
    // the controller sees it on its next call.
    Profile() {
        ON_CALL(*this, GetExperiencePoints()).WillByDefault(ReturnPointee(&points));
        ON_CALL(*this, AddExperiencePoints(testing::_)).WillByDefault([this](std::int64_t d) {
            points += d;
        });
        ON_CALL(*this, GetExperienceTier()).WillByDefault(ReturnPointee(&tier));
        ON_CALL(*this, SetExperienceTier(testing::_)).WillByDefault([this](int t) { tier = t; });
    }
    std::int64_t points = 0;
    int tier = 0;
};

// Counts the change notices; the other overrides are only there to satisfy the interface.
class ExperienceReport : public base::Trackable, public core::IPlayerExperienceHelper {
public:
    void AddExperiencePoints(std::int64_t) override {}
    float GetExperienceProgress() override { return 0; }
    int GetExperienceTier() override { return 0; }
    void HandleValueChanged() override { ++changes; }
    core::ValueChangedHandler& OnValueChanged() override { return changed; }
    int changes = 0;
    core::ValueChangedHandler changed;
};

class ExperienceTest : public testing::Test {
protected:
    // Team ids double as indexes into units, so each team's active unit is the one with the same
    // number. The fakes are set up before Initialise, which may already query them.
    void SetUp() override {
        player.Behave(0, PlayerTypeId::Human);
        other.Behave(1, PlayerTypeId::Human);  // another person's team, online
        ai.Behave(2, PlayerTypeId::AI);
        player.active = other.active = ai.active = true;
        ON_CALL(teams, GetPlayerTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(&player)));
        for (auto* team : {&player, &other, &ai})
            ON_CALL(*team, GetActiveUnitTurn())
                .WillByDefault(Return(base::Ref<core::IUnitHelper>(&units[team->teamId])));
        controller.Initialise(&report, &profile, &input, &turns, &teams, &game);
    }
    /// A turn of `team` in which `during` happens between commit and end.
    void Turn(battle_fakes::MockTeam& team, const std::function<void()>& during) {
        // Set before turnComplete is raised, because the controller needs an active team at that
        // moment to know whose unit to listen to.
        input.activeTeam = &team;
        turns.turnComplete.Raise(core::TurnEventArgs{team.teamId});
        during();
        // Ends the listening; a later event from the same unit must earn nothing.
        turns.turnEnd.Raise(core::TurnEventArgs{team.teamId});
        input.activeTeam = nullptr;
    }

    NiceMock<battle_fakes::MockTeam> player, other, ai;
    profile_fakes::FightingUnit<> units[3];
    profile_fakes::PlayerInputStub<> input;
    NiceMock<battle_fakes::MockTurnControllerHelper> turns;
    NiceMock<battle_fakes::MockTeamsHelper> teams;
    NiceMock<battle_fakes::MockGameControllerHelper> game;
    Profile profile;
    ExperienceReport report;
    // Declared last so that it is destroyed first, while the fakes it was given still exist.
    PlayerExperienceController controller;
};

// The stored tier starts at 0. At 49 points it becomes 1, and one more point reaches 50, the start
// of tier 2, where progress is back at 0.
TEST_F(ExperienceTest, AddingPointsRaisesTheStoredTierButNeverLowersIt) {
    controller.AddExperiencePoints(49);
    EXPECT_EQ(profile.tier, 1);
    controller.AddExperiencePoints(1);
    EXPECT_EQ(profile.tier, 2);
    EXPECT_EQ(report.changes, 2);
    EXPECT_FLOAT_EQ(controller.GetExperienceProgress(), 0);

    profile.tier = 9;  // an older profile's tier stays
    // The total is now 150, the first point of tier 3, while the stored 9 is left alone because it
    // is higher.
    controller.AddExperiencePoints(100);
    EXPECT_EQ(profile.tier, 9);
    EXPECT_EQ(controller.GetExperienceTier(), 3);  // computed, not stored
}

// A kill by the player's unit pays 15. So does the loss of an opposing unit in its own turn,
// whether a computer or another person leads it: 15 + 15 + 15 = 45.
TEST_F(ExperienceTest, OnlyThePlayersOwnKillsAndEnemiesLostOnTheirTurnCount) {
    Turn(player, [&] { units[0].combat.HandleTargetDestroyed(); });
    EXPECT_EQ(profile.points, 15);
    // Another human's kill is theirs, not the local player's.
    Turn(other, [&] { units[1].combat.HandleTargetDestroyed(); });
    EXPECT_EQ(profile.points, 15);
    // An enemy's acting unit destroyed by a counter-attack during its own turn.
    Turn(ai, [&] { units[2].combat.HandleUnitDestroyed(); });
    Turn(other, [&] { units[1].combat.HandleUnitDestroyed(); });
    EXPECT_EQ(profile.points, 45);
    // Outside its turn a unit's events earn nothing.
    units[0].combat.HandleTargetDestroyed();
    units[2].combat.HandleUnitDestroyed();
    EXPECT_EQ(profile.points, 45);
    // Between turns there is no active team: nothing to listen to.
    turns.turnComplete.Raise(core::TurnEventArgs{0});
    units[0].combat.HandleTargetDestroyed();
    EXPECT_EQ(profile.points, 45);
}

// A finished round pays 5 while the player's team is still in the game. A finished game pays 100
// for a win and 50 for a loss, but nothing when the team belongs to another client or when there
// is no winner.
TEST_F(ExperienceTest, RoundsAndGameEndsPayThePlayersTeam) {
    turns.roundEnd.Raise(core::RoundEventArgs{1});
    EXPECT_EQ(profile.points, 5);
    // Stays false for the rest of the test, so the game-end payments below show that a team
    // already out is still paid.
    player.active = false;
    turns.roundEnd.Raise(core::RoundEventArgs{2});
    EXPECT_EQ(profile.points, 5);

    struct Case {
        battle_fakes::MockTeam* winner;
        bool mine;
        std::int64_t gained;
    };
    const Case cases[] = {{&player, true, 100}, {&ai, true, 50}, {&player, false, 0}, {nullptr, true, 0}};
    for (const Case& c : cases) {
        ON_CALL(turns, GetWinningTeam()).WillByDefault(Return(base::Ref<core::ITeamHelper>(c.winner)));
        ON_CALL(player, IsMine()).WillByDefault(Return(c.mine));
        // Points pile up over the cases, so each case is judged by its own gain and not by the
        // total.
        const std::int64_t before = profile.points;
        game.ended.Raise(core::GameEventArgs{});
        EXPECT_EQ(profile.points - before, c.gained) << c.mine;
    }
}

// Releases in the middle of a turn, while the unit is being listened to. That covers the unit's
// subscription as well as the round and game ones; one left behind would add points here.
TEST_F(ExperienceTest, ReleasedItHearsNothing) {
    input.activeTeam = &player;
    turns.turnComplete.Raise(core::TurnEventArgs{0});
    controller.Release();
    units[0].combat.HandleTargetDestroyed();
    turns.roundEnd.Raise(core::RoundEventArgs{1});
    game.ended.Raise(core::GameEventArgs{});
    EXPECT_EQ(profile.points, 0);
}

}  // namespace
