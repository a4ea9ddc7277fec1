#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "battle_scene.h"
#include "services/rooms/network.h"
#include "stage/world/scenes.h"
#include "support/relay_battle_stages.h"

namespace {

using battle_scene::Battle;
namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

constexpr int kMultiplayer = 2;

constexpr int kCaptureTheBase = 0;

struct Client {
    stage::Stage* stage = nullptr;
    services::Network* net = nullptr;
    std::optional<Battle> battle;
    /// Turn events other than the completion, which only the acting client raises.
    std::string log;
};

/// Three players, one team each, with the turn order a room object of the master.
class NetworkBattle : public testing_support::RelayBattleStages {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            Client& c = clients.emplace_back();
            c.stage = &AddStage();
            battle_scene::AddContent(*c.stage);
            c.stage->GetScenes().LoadFromText("battle",
                                              battle_scene::SceneText(kMultiplayer, kCaptureTheBase),
                                              stage::LoadMode::Single, "battle.json");
            auto* config = helpers::GameConfigHelper::Instance(*c.stage);
            config->SetPlayerTypes(
                {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None});
            config->SetPlayerTeamId(i);
            c.net = &Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Forest", 4);
        }
        BringTeamsAndTurnOrder(kFrameLimit);
        for (Client& c : clients) {
            c.battle.emplace(*c.stage);
            auto write = [&c](const char* what) {
                return [&c, what](const core::TurnEventArgs& a) {
                    c.log += std::string(c.log.empty() ? "" : " ") + what + std::to_string(a.ActiveTeamId);
                };
            };
            c.battle->turns->OnTurnBegin().Add(write("B"));
            c.battle->turns->OnPreTurnEnd().Add(write("P"));
            c.battle->turns->OnTurnEnd().Add(write("E"));
            c.battle->turns->OnRoundEnd().Add(
                [&c](const core::RoundEventArgs& a) { c.log += " R" + std::to_string(a.RoundsCompleted); });
            c.battle->Start();
        }
    }

    static constexpr int kFrameLimit = 100;
    void TickUntil(const std::function<bool()>& condition) { RelayStages::TickUntil(condition, kFrameLimit); }
    bool Agree(int team) {
        for (Client& c : clients)
            if (c.battle->turns->GetActiveTeamId() != team)
                return false;
        return true;
    }

    std::deque<Client> clients;
};

TEST_F(NetworkBattle, EveryClientAgreesOnTheActiveTeamAfterEachTurn) {
    ASSERT_TRUE(Agree(0));
    const int expected[] = {1, 2, 0, 1, 2, 0, 1};
    for (int next : expected) {
        const int active = clients[0].battle->turns->GetActiveTeamId();
        // The player of the active team acts; the others follow the hand-over.
        clients[static_cast<std::size_t>(active)].battle->PlayTurn();
        TickUntil([&] { return Agree(next); });
    }
    for (Client& c : clients) {
        EXPECT_EQ(c.battle->turns->GetRoundsCompleted(), 2);
        EXPECT_EQ(c.log, clients[0].log);  // the same events in the same order
        EXPECT_EQ(c.stage->Log().ErrorCount(), 0u) << testing::PrintToString(c.stage->Log().Errors());
    }
    EXPECT_EQ(clients[0].log.substr(0, 26), "B0 P0 E0 B1 P1 E1 B2 P2 E2");
}

TEST_F(NetworkBattle, BadHandOversAreDropped) {
    // Team 0 has the turn: only its player may hand it on, and only to a team slot.
    auto* view = clients[0].battle->turns->Owner().GetComponent<services::NetworkView>();
    view->Rpc("RpcNextTurn", services::RpcTarget::Others, 9);
    view->Rpc("RpcHandleRoundEnd", services::RpcTarget::Others, 0, -3);
    auto* intruder = clients[1].battle->turns->Owner().GetComponent<services::NetworkView>();
    intruder->Rpc("RpcNextTurn", services::RpcTarget::Others, 1);
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_TRUE(Agree(0));
    const auto& master = clients[0].stage->Log().Errors();
    ASSERT_EQ(master.size(), 1u);
    EXPECT_NE(master[0].find("from player " + std::to_string(clients[1].net->LocalActor()) +
                             ", who does not act for team 0"),
              std::string::npos)
        << master[0];
    const auto& errors = clients[2].stage->Log().Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("\"RpcNextTurn\" names team 9"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("-3 rounds"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("who does not act for team 0"), std::string::npos) << errors[2];
    EXPECT_EQ(clients[1].stage->Log().ErrorCount(), 2u);  // the range faults of player 0's calls
}

}  // namespace

namespace {

TEST_F(NetworkBattle, HumanTeamsGoToTheirPlayersAndAPlayerWhoseTeamIsOutLeaves) {
    // The master builds a team for the third player and hands it over.
    clients[0].net->Instantiate("Network Team 3");
    TickUntil([&] { return clients[2].stage->FindObjectsOfType<helpers::TeamHelper>(true).size() == 4; });
    helpers::TeamHelper& built = clients[0].battle->Team(3);
    EXPECT_TRUE(built.IsMine());
    built.TransferOwner(3);  // an AI team stays where it is
    EXPECT_TRUE(built.IsMine());
    built.SetPlayerType(PlayerTypeId::Human);
    built.SetTeamId(2);  // the seat of the third player to join
    built.TransferOwner(2);
    EXPECT_FALSE(built.IsMine());
    TickUntil([&] { return clients[2].battle->Team(3).IsMine(); });
    EXPECT_FALSE(clients[1].battle->Team(3).IsMine());

    // Team 2 is taken out: its player leaves the room; the room is told once.
    clients[2].battle->turns->DeactivateTeam(2);
    clients[2].battle->turns->DeactivateTeam(2);
    TickUntil([&] { return clients[0].net->Room()->players.size() == 2; });
    EXPECT_FALSE(clients[2].net->InRoom());
    EXPECT_FALSE(Room(0).WaitForMasterValidation());  // not the master's team
    for (Client& c : clients)
        EXPECT_EQ(c.stage->Log().ErrorCount(), 0u) << testing::PrintToString(c.stage->Log().Errors());
}

}  // namespace
