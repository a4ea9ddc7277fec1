/*
 * Plays turns of a two-team game on two clients joined through a relay and checks that both hand
 * the turn over alike. SetUp builds the same battle on each client's own stage, gives client i
 * team i, and starts the game by hand. A turn action run on the owner's client reaches the other
 * one as a remote call, and each client's turn events land in its text log. The tests tick until
 * the clients agree on the active team, or for a fixed number of frames where nothing may happen,
 * and then compare the logs.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "core/multiplayer/i_multiplayer_room_helper.h"
#include "core/turn_actions/i_move_turn_action_helper.h"
#include "core/turn_actions/i_spawn_turn_action_helper.h"
#include "helpers/turn_actions/team_turn_action_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "session_scene.h"
#include "stage/world/scenes.h"
#include "support/relay_battle_stages.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

// One player's end of the game. The pointers go to objects of that client's own stage; `log`
// gathers its turn events as letter and team id, so "B0 C0 E0 B1" reads: team 0's turn began,
// completed and ended, then team 1's began.
struct Client {
    stage::Stage* stage = nullptr;
    services::Network* net = nullptr;
    helpers::TurnControllerHelper* turns = nullptr;
    std::string log;
};

/// Two players, one team each, joined through the relay; the turn order is the
/// master's room object. The teams carry the real turn actions.
class NetworkTurnActions : public testing_support::RelayBattleStages {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            Client& c = clients.emplace_back();
            c.stage = &AddStage();
            session_scene::AddContent(*c.stage);
            for (int id = 0; id < 2; ++id)
                c.stage->GetContent().AddText("templates/Network Team " + std::to_string(id) + ".json",
                                              R"({"object": )" + session_scene::TeamObject(id, true) + "}");
            c.stage->GetScenes().LoadFromText("battle", battle_scene::SceneText(2, 0),
                                              stage::LoadMode::Single, "battle.json");
            auto* config = helpers::GameConfigHelper::Instance(*c.stage);
            config->SetPlayerTypes(
                {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::None});
            config->SetPlayerTeamId(i);
            c.net = &Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Forest", 4);
        }
        // Has to come before the second loop, which looks up each client's turn controller and
        // teams and uses them at once.
        BringTeamsAndTurnOrder(kFrameLimit);
        for (Client& c : clients) {
            c.turns = c.stage->FindObjectOfType<helpers::TurnControllerHelper>(true);
            auto write = [&c](const char* what) {
                return [&c, what](const core::TurnEventArgs& a) {
                    c.log += std::string(c.log.empty() ? "" : " ") + what + std::to_string(a.ActiveTeamId);
                };
            };
            // Hooked up before the start-up calls below, so that the opening turn's B0 is in the
            // log as well.
            c.turns->OnTurnBegin().Add(write("B"));
            c.turns->OnTurnComplete().Add(write("C"));
            c.turns->OnTurnEnd().Add(write("E"));
            // What the game manager does once the build is complete.
            auto* config = helpers::GameConfigHelper::Instance(*c.stage);
            auto* game = c.stage->FindObjectOfType<helpers::GameControllerHelper>(true);
            c.turns->Enable();
            std::vector<base::Ref<core::ITeamHelper>> teams;
            for (auto* team : c.stage->FindObjectsOfType<helpers::TeamHelper>(true))
                teams.emplace_back(team);
            c.turns->CreateTeams(teams, config->GetPlayerTypes());
            c.turns->SetPlayerTeamId(config->GetPlayerTeam());
            c.turns->Init();
            game->Enable();
            game->Initialise();
            game->StartGame();
            c.turns->InitTurn();
        }
    }

    static constexpr int kFrameLimit = 300;
    void TickUntil(const std::function<bool()>& condition) { RelayStages::TickUntil(condition, kFrameLimit); }
    // Returns this client's own copy of the team, since each stage holds both. Throws when there
    // is none, so callers can chain on the result without a null check.
    helpers::TeamHelper& Team(Client& c, int id) {
        for (auto* team : c.stage->FindObjectsOfType<helpers::TeamHelper>(true))
            if (team->GetTeamId() == id)
                return *team;
        throw std::logic_error("no team");
    }
    // False as long as one client still names another team, so waiting on it waits for the slower
    // client.
    bool Agree(int team) {
        for (Client& c : clients)
            if (c.turns->GetActiveTeamId() != team)
                return false;
        return true;
    }

    // The event handlers keep references to these elements, so the elements must stay put; a deque
    // does not move them when it grows at the end.
    std::deque<Client> clients;
};

TEST_F(NetworkTurnActions, AMoveAndADeploymentPassTheTurnOnEveryClient) {
    ASSERT_TRUE(Agree(0));
    // Player 0 moves team 0's unit: committed here and, by the team's call, there.
    auto* unit = Team(clients[0], 0).Owner().FindChild("Unit")->GetComponent<session_scene::WalkingUnit>();
    Team(clients[0], 0).GetMoveTurnActionHelper()->StartAutoNavigate(unit, {2, 0, 0});
    TickUntil([&] { return Agree(1); });
    EXPECT_EQ(clients[0].log, "B0 C0 E0 B1");
    EXPECT_EQ(clients[1].log, "B0 C0 E0 B1");

    // Player 1 deploys for team 1.
    helpers::TeamHelper& team1 = Team(clients[1], 1);
    team1.GetSpawnTurnActionHelper()->SpawnUnit(&team1, nullptr, {1, 0, 1}, "Rifleman", {});
    TickUntil([&] { return Agree(0); });
    EXPECT_EQ(clients[0].log, "B0 C0 E0 B1 C1 E1 B0");
    EXPECT_EQ(clients[1].log, clients[0].log);
    for (Client& c : clients)
        EXPECT_EQ(c.stage->Log().ErrorCount(), 0u) << testing::PrintToString(c.stage->Log().Errors());
}

TEST_F(NetworkTurnActions, OnlyTheOwnerOfTheActiveTeamCommitsAndAForgedCommitIsDropped) {
    // Player 1 does not own team 0: its commit of team 0's turn does nothing anywhere.
    Team(clients[1], 0).Owner().GetComponent<helpers::TeamTurnActionHelper>()->CompleteTurn();
    // Player 1 forges team 0's call on the team's view.
    Team(clients[1], 0)
        .Owner()
        .GetComponent<services::NetworkView>()
        ->Rpc("RpcCompleteTurn", services::RpcTarget::Others);
    // A call that must have no effect gives nothing to wait for, so a fixed ten frames give it
    // time to arrive.
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(clients[0].log, "B0");
    EXPECT_EQ(clients[1].log, "B0");
    // One error only: the forged call is the one that reached client 0 and was refused there. An
    // ASSERT, because the next line reads the first entry.
    ASSERT_EQ(clients[0].stage->Log().ErrorCount(), 1u);
    EXPECT_NE(clients[0].stage->Log().Errors()[0].find("does not own the team"), std::string::npos);
}

TEST_F(NetworkTurnActions, TheHandOverWaitsWhileTheRoomWaitsForItsMaster) {
    clients[0].net->SetRoomProperties({{"wc", true}});
    // Lets the property reach the other client before the turn is ended.
    for (int i = 0; i < 5; ++i)
        Tick();
    auto* action = Team(clients[0], 0).Owner().GetComponent<helpers::TeamTurnActionHelper>();
    action->CompleteTurn();
    action->EndTurn();
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_TRUE(Agree(0));
    clients[0].net->SetRoomProperties({{"wc", false}});
    TickUntil([&] { return Agree(1); });
    // A second hand-over would wrap round to team 0 in these frames and fail the check below.
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_TRUE(Agree(1));  // handed over once
    EXPECT_EQ(clients[1].log, "B0 C0 E0 B1");
}

}  // namespace

namespace {

TEST_F(NetworkTurnActions, AMoveCallNamingNoUnitIsDropped) {
    // Client 0 owns team 0, so the ownership check does not come into it: the call is dropped for
    // its argument, the id of the team's own view.
    services::NetworkView* team0 = Team(clients[0], 0).Owner().GetComponent<services::NetworkView>();
    // A team's view holds no unit. (A destination that is not finite is refused by
    // the network before it is sent.)
    team0->Rpc("RpcStartAutoNavigate", services::RpcTarget::Others, team0->ViewId(),
               std::array{1.0f, 0.0f, 0.0f});
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(clients[1].log, "B0");
    ASSERT_EQ(clients[1].stage->Log().ErrorCount(), 1u);
    EXPECT_NE(clients[1].stage->Log().Errors()[0].find("holds no unit"), std::string::npos);
}

}  // namespace
