#include <gtest/gtest.h>

#include <string>

#include "battle_scene.h"
#include "core/kestrane_exception.h"
#include "helpers/kestrane_exception.h"
#include "helpers/morale/team_morale_meter_manager_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/teams/team_type_helpers.h"
#include "stage/input/input.h"
#include "stage/world/scenes.h"

namespace {

using battle_scene::Battle;
using battle_scene::TestBase;
using battle_scene::TestUnit;
namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

// The mode numbers must match the "gameMode" fields in TurnOrderTemplate, and the game type must
// not be 2, for which SceneText leaves out the turn order and teams.
constexpr int kMatch = 1;
constexpr int kCaptureTheBase = 0, kLastManStanding = 1, kMaintainMorale = 2;

// Battle keeps a reference to the stage and raw pointers into it, so `stage` is declared before
// `battle` and outlives it.
class BattleTest : public testing::Test {
protected:
    // The templates go in first because the scene text refers to "Turn Order" by name. Battle is
    // built last: its constructor looks up the configuration and both controllers and throws if
    // one is absent.
    void Load(int gameType, int gameMode, const std::string& extra = "") {
        battle_scene::AddContent(stage);
        stage.GetScenes().LoadFromText("battle", battle_scene::SceneText(gameType, gameMode, extra),
                                       stage::LoadMode::Single, "battle.json");
        battle.emplace(stage);
    }
    /// Writes every turn event as "B0", "C0", "P0", "E0", and round ends as "R<rounds>".
    void Record() {
        // The returned handler copies `what`, a pointer to a string literal, so it stays valid
        // after Record has returned.
        auto write = [this](const char* what) {
            return
                [this, what](const core::TurnEventArgs& a) { Write(what + std::to_string(a.ActiveTeamId)); };
        };
        battle->turns->OnTurnBegin().Add(write("B"));
        battle->turns->OnTurnComplete().Add(write("C"));
        battle->turns->OnPreTurnEnd().Add(write("P"));
        battle->turns->OnTurnEnd().Add(write("E"));
        battle->turns->OnRoundEnd().Add(
            [this](const core::RoundEventArgs& a) { Write("R" + std::to_string(a.RoundsCompleted)); });
    }
    void Write(const std::string& entry) { log += (log.empty() ? "" : " ") + entry; }
    // A frame is a sixtieth of a second, so Tick(60) advances the battle by one second.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            stage.Tick(1.0f / 60);
    }
    TestBase& BaseOf(int team) {
        return *battle->Team(team).Owner().FindChild("Base")->GetComponent<TestBase>();
    }
    // Null once the unit's object is gone, whereas BaseOf dereferences unchecked and needs the
    // base to exist.
    TestUnit* UnitOf(int team) {
        stage::Object* unit = battle->Team(team).Owner().FindChild("Unit");
        return unit ? unit->GetComponent<TestUnit>() : nullptr;
    }

    stage::Stage stage;
    std::optional<Battle> battle;
    std::string log;
};

TEST_F(BattleTest, FourTeamsPlayTurnsToAWinner) {
    Load(kMatch, kCaptureTheBase);
    // Recording starts before Start, so the opening "B0" is part of the expected log.
    Record();
    std::string out;
    for (int id = 0; id < 4; ++id)
        battle->Team(id).OnTeamDeactivated().Add(
            [&out](base::Ref<core::ITeamHelper> team) { out += std::to_string(team->GetTeamId()); });
    int ended = 0;
    battle->game->OnGameEnded().Add([&ended](const core::GameEventArgs& args) {
        EXPECT_EQ(args.id.size(), 36u);
        ++ended;
    });
    battle->Start();
    EXPECT_TRUE(battle->Team(0).GetHumanTeamHelper());
    EXPECT_FALSE(battle->Team(1).GetHumanTeamHelper());
    EXPECT_NE(battle->Team(1).Owner().GetComponentInChildren<helpers::AITeamTypeHelper>(), nullptr);
    Tick();

    // Writing `owner` raises no capture event. The loss is noticed when EndTurn calls
    // CheckForGameEnd, which runs before NextTurn, so team 1 is already out when the next team is
    // chosen and the turn goes from 0 to 2.
    battle->PlayTurn([&] { BaseOf(1).owner = 0; });  // team 0 takes team 1's only base
    EXPECT_FALSE(battle->Team(1).IsActiveInGame());
    EXPECT_EQ(battle->Team(1).Owner().GetComponent<battle_scene::TestTurnAction>()->allUnitsGone, 1);
    Tick(30);
    battle->PlayTurn([&] { UnitOf(3)->DestroyUnit(); });  // team 2 wipes out team 3
    Tick(30);
    EXPECT_EQ(battle->turns->GetActiveTeamId(), 0);
    EXPECT_TRUE(battle->game->IsRunning());
    battle->PlayTurn([&] { BaseOf(2).owner = 0; });
    Tick();

    // Team 1 is skipped after the first turn and team 3 after the second, so play wraps to team 0
    // and the first round closes with R1. The winning turn still raises its end and round events,
    // but no further "B" follows.
    EXPECT_EQ(log, "B0 C0 P0 E0 B2 C2 P2 E2 R1 B0 C0 P0 E0 R2");
    EXPECT_EQ(out, "132");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(battle->game->IsRunning());
    EXPECT_EQ(battle->turns->GetWinningTeam(), &battle->Team(0));
    EXPECT_EQ(battle->turns->GetActiveTeamId(), -1);
    // The last round event carried 2, yet the stored count stays at 1 because the game ended with
    // that turn.
    EXPECT_EQ(battle->turns->GetRoundsCompleted(), 1);
    // 1 + 30 + 30 frames ran while the game was on; the Tick after the win adds nothing.
    EXPECT_NEAR(battle->game->GetGameTime(), 61 / 60.0f, 1e-4f);
    EXPECT_EQ(UnitOf(1), nullptr);  // destroyed with its team
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

TEST_F(BattleTest, LastManStandingCountsUnitsOnly) {
    Load(kMatch, kLastManStanding);
    battle->config->SetPlayerTypes(
        {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None});
    // An object outlives the Destroy call (TestUnit::DestroyUnit still looks up its parent
    // afterwards), so a frame runs before Start reaches Init, which cares about bases in some
    // modes.
    for (auto* base : stage.FindObjectsOfType<TestBase>())
        stage.Destroy(base->Owner());
    Tick();
    battle->Start();  // an arena without bases is fine for this mode
    battle->PlayTurn();
    EXPECT_TRUE(battle->Team(0).IsActiveInGame());
    EXPECT_TRUE(battle->Team(1).IsActiveInGame());
    EXPECT_EQ(battle->turns->GetActiveTeamId(), 1);
    battle->PlayTurn([&] { UnitOf(0)->DestroyUnit(); });
    EXPECT_FALSE(battle->game->IsRunning());  // the player's team is out
    EXPECT_EQ(battle->turns->GetWinningTeam(), &battle->Team(1));

    // The same arena under capture the base has nothing to play for.
    battle->config->SetGameMode(core::GameModeId::CaptureTheBase);
    // Init takes the mode from the configuration at the time of the call; the same baseless stage
    // passed it under last man standing.
    EXPECT_THROW(battle->turns->Init(), helpers::KestraneException);
}

TEST_F(BattleTest, ACampaignWonByThePlayerIsRecordedInTheProfile) {
    constexpr int kCampaign = 0, kCampaignMode = 3;
    Load(kCampaign, kCampaignMode,
         R"({"name": "Profile", "components": [{"type": "TestUserData"}]},
            {"name": "Arena", "components": [{"type": "TestArena"}]},)");
    auto* user = stage.FindObjectOfType<battle_scene::TestUserData>();
    auto* arena = stage.FindObjectOfType<battle_scene::TestArena>();
    ON_CALL(*arena, GetArenaIndex).WillByDefault(testing::Return(4));
    battle->config->SetCampaignId(2);
    battle->config->SetMapType(core::MapTypeId::Premium);
    battle->config->SetPlayerTypes(
        {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None});
    // The expected arguments come from three places: campaign 2 from the configuration, index 4
    // from the arena double, and the map type from the configuration. Expectations have to be set
    // before the turn that triggers them.
    EXPECT_CALL(*user, CompleteMission(2, 4, core::MapTypeId::Premium));
    EXPECT_CALL(*user, HandleGameEnded());
    core::GameEventArgs ended;
    battle->game->OnGameEnded().Add([&ended](const core::GameEventArgs& args) { ended = args; });
    battle->Start();
    battle->PlayTurn([&] { BaseOf(1).owner = 0; });
    EXPECT_FALSE(battle->game->IsRunning());
    EXPECT_EQ(ended.campaignId, 2);
    EXPECT_EQ(ended.id, battle->game->GetCurrentGameId());
    // Settles the won game's expectations here, so that its calls cannot be mixed up with those of
    // the lost game below.
    testing::Mock::VerifyAndClearExpectations(user);

    // Lost: the profile hears of the end, and no mission is recorded.
    for (int id : {0, 1})
        BaseOf(id).owner = id;
    // Replays on the same scene without a second Battle::Start. InitTurn has to come before
    // PlayTurn, which looks up the active team and would throw if that were still -1 after the
    // win.
    battle->Team(1).ActivateInGame();
    battle->game->StartGame();
    battle->turns->InitTurn();
    // Without an argument list the expectation covers any arguments, so any recorded mission fails
    // the test.
    EXPECT_CALL(*user, CompleteMission).Times(0);
    EXPECT_CALL(*user, HandleGameEnded());
    battle->PlayTurn([&] { UnitOf(0)->DestroyUnit(); });
    EXPECT_FALSE(battle->game->IsRunning());
}

TEST_F(BattleTest, TurnEventsGoOnlyToTheActiveTeam) {
    Load(kMatch, kCaptureTheBase);
    battle->Start();
    // Attached after Start, so the log holds only what the calls below raise.
    Record();
    battle->turns->HandleTurnBegin(2);  // team 0 is active
    battle->turns->HandleTurnBegin(-1);
    battle->turns->HandleTurnEnd(0);
    battle->turns->HandleRoundEnd(3, 4);  // whatever the team
    battle->turns->SetActiveTeamId(2);    // no checks
    // The calls for teams 2 and -1 leave no entry. The round event carries one more than the count
    // passed in, 4 + 1 = 5, and setting the active team announces B2 without ending team 0's turn.
    EXPECT_EQ(log, "E0 R5 B2");

    // The D key ends the turn here and now, without a turn action.
    log.clear();
    battle->turns->Restart(0);
    stage.Get<stage::Input>().Feed(stage::KeyEvent{stage::Key::D, true});
    Tick();
    // No "C0", because the key bypasses CompleteTurn. The log was cleared before Restart, so the
    // lack of a "B0" also shows that Restart announces no turn.
    EXPECT_EQ(log, "P0 E0 B1");

    // Every unit of the scene, one that belongs to no team too.
    stage::Object& stray = stage.CreateObject("Stray");
    // With no team above it, Awake adds the unit to no team. The total is 4 + 1 = 5, while team
    // 0's own unit and its three enemies make 4.
    stray.AddComponent<TestUnit>();
    EXPECT_EQ(battle->turns->GetUnitsAll().size(), 5u);
    EXPECT_EQ(battle->turns->GetTeamUnits(0).size() + battle->turns->GetEnemyUnits(0).size(), 4u);

    // A team already out is left alone.
    battle->turns->DeactivateTeam(1);
    battle->turns->DeactivateTeam(2);
    battle->turns->DeactivateTeam(3);
    ASSERT_EQ(battle->turns->GetWinningTeam(), &battle->Team(0));
    battle->Team(1).ActivateInGame();
    // Two teams are in again at this point, but a call for a team that is already out must neither
    // disturb the winner nor touch team 1.
    battle->turns->DeactivateTeam(2);
    EXPECT_EQ(battle->turns->GetWinningTeam(), &battle->Team(0));
    EXPECT_TRUE(battle->Team(1).IsActiveInGame());
}

TEST_F(BattleTest, MoraleDrainsFromTheTeamOnTurnAndFlowsToTheOthers) {
    Load(kMatch, kMaintainMorale);
    // The teams in play are all AI, since a human turn would open with a spell without drain and
    // spoil the arithmetic.
    battle->config->SetPlayerTypes(
        {PlayerTypeId::AI, PlayerTypeId::AI, PlayerTypeId::AI, PlayerTypeId::None});
    auto* morale = stage.FindObjectOfType<helpers::TeamMoraleMeterManagerHelper>(true);
    battle->Start();
    ASSERT_TRUE(morale->IsActive());
    Tick(600);  // ten seconds of team 0's turn
    // The drain is 2 points a second: 100 - 10 * 2 = 80. The 20 points lost are shared by the two
    // other teams in play, 10 apiece.
    EXPECT_NEAR(morale->GetTeamMorale(0), 80, 0.05f);
    EXPECT_NEAR(morale->GetTeamMorale(1), 110, 0.05f);
    EXPECT_NEAR(morale->GetTeamMorale(2), 110, 0.05f);
    EXPECT_NEAR(morale->GetTeamMorale(3), 100, 0.05f);  // no team: no change

    // A team that leaves hands its morale on to those still in.
    battle->turns->DeactivateTeam(2);
    Tick();
    // Team 2's 110 points split into 55 for each remaining team. The tolerance is wider because
    // the extra frame also drains about 0.03 from team 0.
    EXPECT_NEAR(morale->GetTeamMorale(0), 80 + 55, 0.1f);
    EXPECT_NEAR(morale->GetTeamMorale(1), 110 + 55, 0.1f);
    EXPECT_EQ(morale->GetTeamMorale(2), 0);

    // Team 0 runs dry on its own turn and is out at once; it was the player's team, so the game ends.
    Tick(60 * 68);
    // About 135 points at 2 a second last 67.5 seconds, so the 68 seconds ticked are just enough.
    EXPECT_FALSE(battle->Team(0).IsActiveInGame());
    EXPECT_FALSE(battle->game->IsRunning());  // the player's team (the first) is out
    // The scene has meters for teams 0 to 3 only.
    EXPECT_THROW(morale->GetTeamMoraleMeter(7), helpers::KestraneException);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u) << testing::PrintToString(stage.Log().Errors());
}

TEST_F(BattleTest, AHumanTurnBeginsWithGrace) {
    Load(kMatch, kMaintainMorale);
    battle->config->SetPlayerTypes(
        {PlayerTypeId::Human, PlayerTypeId::AI, PlayerTypeId::None, PlayerTypeId::None});
    auto* morale = stage.FindObjectOfType<helpers::TeamMoraleMeterManagerHelper>(true);
    battle->Start();
    Tick(180);  // three seconds of thought drain nothing
    EXPECT_EQ(morale->GetTeamMorale(0), 100);
    battle->turns->TurnComplete();  // committed: the drain runs while the action plays out
    Tick(60);
    // One second of drain costs 2 points, and team 1 gets them whole as the only other team in
    // play.
    EXPECT_NEAR(morale->GetTeamMorale(0), 98, 0.05f);
    EXPECT_NEAR(morale->GetTeamMorale(1), 102, 0.05f);

    // Between turns no team has the turn: nothing flows anywhere.
    battle->turns->Restart(-1);
    Tick(60);
    EXPECT_NEAR(morale->GetTeamMorale(0), 98, 0.05f);
}

TEST_F(BattleTest, TeamsAnswerForTheirUnitsAndResources) {
    Load(kMatch, kCaptureTheBase);
    helpers::TeamHelper& team = battle->Team(0);
    // Created beneath the team's object, so that Awake finds the team and joins it; no Start is
    // needed for that.
    stage::Object& extra = stage.CreateObject("Gunner", team.Owner());
    TestUnit& gunner = extra.AddComponent<TestUnit>();
    gunner.name = "Gunner";
    EXPECT_EQ(team.GetUnitsByName("Gunner").size(), 1u);
    EXPECT_EQ(team.GetUnitsByName("gunner").size(), 0u);
    EXPECT_EQ(team.GetTeamPosition(), (core::Vector3{1, 0, 2}));  // its base
    EXPECT_FALSE(team.IsMine() == false);

    UnitOf(0)->DestroyUnit();
    // DestroyUnit has already notified the team once. The repeated call must not report the team
    // as wiped out while the gunner remains.
    team.HandleUnitDestroyed();  // one unit left: nothing
    auto* action = team.Owner().GetComponent<battle_scene::TestTurnAction>();
    EXPECT_EQ(action->allUnitsGone, 0);
    team.Destroy();  // skips the unit already gone
    EXPECT_EQ(gunner.destroyed, 1);
    EXPECT_EQ(action->allUnitsGone, 1);

    try {
        team.AddResourceDelta("oil", 5);
        FAIL() << "no such resource";
    } catch (const helpers::KestraneException& e) {
        EXPECT_STREQ(e.what(), "Team Resource not found for resource: oil");
    }
    // TeamObject gives the team no component for move actions, and asking for one throws instead
    // of returning null.
    EXPECT_THROW(team.GetMoveTurnActionHelper(), helpers::KestraneException);

    // A team object without a unit spawner is a broken scene.
    stage.GetScenes().LoadFromText(
        "broken", R"({"objects": [{"name": "Lone Team", "components": [{"type": "TeamHelper"}]}]})",
        stage::LoadMode::Additive, "broken.json");
    // The failure ends up in the stage's log and does not escape LoadFromText. ASSERT is used
    // because the next line indexes the first error.
    ASSERT_EQ(stage.Log().ErrorCount(), 1u);
    EXPECT_NE(stage.Log().Errors()[0].find("A Team Helper must have a Unit Spawn Helper component."),
              std::string::npos);
}

TEST_F(BattleTest, TheConfigurationIsKeptOnceAndResetByInit) {
    Load(kMatch, kCaptureTheBase);
    helpers::GameConfigHelper& config = *battle->config;
    config.SetTeamDifficulty(1, core::ExpertiseSetting::Elite);
    config.Init();
    EXPECT_EQ(config.GetCampaignId(), -1);
    EXPECT_EQ(config.GetMissionId(), -1);
    EXPECT_EQ(config.GetMapSceneName(), "");
    EXPECT_EQ(config.GetMapType(), core::MapTypeId::None);
    EXPECT_TRUE(config.UnitIsAllowed("Flamer"));
    EXPECT_FALSE(config.UnitIsAllowed("flamer"));
    // Init clears the campaign, mission and map choices but leaves team difficulties alone.
    EXPECT_EQ(config.GetExpertiseConfig(1).expertise, core::ExpertiseSetting::Elite);  // kept
    EXPECT_EQ(config.GetPlayerTeam(), 0);
    config.SetTeam(3, PlayerTypeId::AI);
    EXPECT_EQ(config.GetPlayerTypes()[3], PlayerTypeId::AI);
    // Valid team ids run from 0 to 3, one for each configured player type.
    EXPECT_THROW(config.SetTeam(4, PlayerTypeId::AI), helpers::KestraneException);
    EXPECT_THROW(config.SetTeam(-1, PlayerTypeId::AI), helpers::KestraneException);
    EXPECT_EQ(helpers::GameConfigHelper::GetMapNetworkId(0, core::MapTypeId::Free), "Free_0");
    EXPECT_EQ(helpers::GameConfigHelper::GetMapNetworkId(7, core::MapTypeId::Premium), "Premium_7");

    // A later scene's configuration gives way to the kept one, which survives the load.
    stage.GetScenes().LoadFromText(
        "menu", R"({"objects": [{"name": "Second Config", "components": [{"type": "GameConfigHelper"}]}]})",
        stage::LoadMode::Single, "menu.json");
    Tick();
    // Compares addresses, so an equal copy would not pass. After this load only the configuration
    // is used, because the controllers in `battle` belong to the scene that was replaced.
    EXPECT_EQ(helpers::GameConfigHelper::Instance(stage), &config);
    EXPECT_EQ(stage.FindObjectsOfType<helpers::GameConfigHelper>().size(), 1u);
    EXPECT_EQ(helpers::ReferenceRegisterHelper::Instance(stage)->GetGameConfigHelper(), &config);
}

}  // namespace
