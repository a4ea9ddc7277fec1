/*
 * Runs the same vehicle action on two clients in one room and checks that the boat sent out by the
 * master is the same networked unit on the other client. Each client has its own stage loaded from
 * the same scene text, and the battles are built only after both have joined and the teams and
 * turn order are there. The tests then advance until the two stages agree, and read each client's
 * log to see which remote calls were refused.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "helpers/battle/battle_scene.h"
#include "helpers/non_player_actions/path_motion_action.h"
#include "helpers/unit/unit_arena.h"
#include "helpers/unit/unit_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/scenes.h"
#include "support/relay_battle_stages.h"

namespace {

namespace core = varnholt::kestrane::core;
namespace helpers = varnholt::kestrane::core::stage_helpers;
using core::PlayerTypeId;

constexpr int kMultiplayer = 2;
constexpr int kLastManStanding = 1;

/// A vehicle action of the scene, networked by its scene view: a boat every 3 seconds
/// after the last run, along one 20-long road at 8 a second.
const char* kTraffic = R"(
  {"name": "Templates", "active": false, "children": [{"name": "Boat", "template": "units/Boat"}]},
  {"name": "Traffic", "components": [{"type": "NetworkView"},
    {"type": "PathMotionAction", "fields": {"timeInterval": 3, "targetTime": 0, "requiresTarget": false,
      "unitTemplate": "Templates/Boat", "pathPoints": ["Traffic/From", "Traffic/To"]}}],
   "children": [{"name": "From", "position": [-10, 0, 3]}, {"name": "To", "position": [10, 0, 3]}]},)";

// One player's side of the game. The stage belongs to the fixture's base and the action to that
// stage, so both pointers are only borrowed.
struct Client {
    stage::Stage* stage = nullptr;
    // Stays empty until teams and turn order have arrived, as the battle is built from a stage
    // that has them.
    std::optional<battle_scene::Battle> battle;
    helpers::PathMotionAction* traffic = nullptr;
    int timerEnds = 0;
};

// Two human players hold teams 0 and 1 and the other two seats stay empty. The tests take the
// first client to join as the master.
class PathMotionNetworkTest : public testing_support::RelayBattleStages {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            Client& c = clients.emplace_back();
            c.stage = &AddStage();
            battle_scene::AddContent(*c.stage);
            core::testing_support::AddUnitTemplates(*c.stage);
            c.stage->GetContent().AddText("templates/units/Network Boat.json",
                                          R"({"extends": "units/Boat", "object": {"name": "Network Boat",
                                              "components": [{"type": "NetworkView"}]}})");
            c.stage->GetScenes().LoadFromText(
                "battle", battle_scene::SceneText(kMultiplayer, kLastManStanding, kTraffic),
                stage::LoadMode::Single, "battle.json");
            auto* config = helpers::GameConfigHelper::Instance(*c.stage);
            config->SetPlayerTypes(
                {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::None});
            // The client's index is also its team, set before it joins the room.
            config->SetPlayerTeamId(i);
            Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Road", "Forest", 2);
        }
        BringTeamsAndTurnOrder(300);
        // A second loop, because no battle may be built before both clients are in the room.
        for (Client& c : clients) {
            c.battle.emplace(*c.stage);
            c.traffic = c.stage->FindObjectOfType<helpers::PathMotionAction>();
            c.traffic->OnTimerEnd.Add([&c] { ++c.timerEnds; });
            c.battle->Start();
        }
    }
    // The tests look for the boat under the same name on both clients, whether it was sent out
    // there or arrived over the network.
    std::vector<helpers::UnitHelper*> Boats(Client& c) {
        std::vector<helpers::UnitHelper*> boats;
        for (auto* unit : c.stage->FindObjectsOfType<helpers::UnitHelper>())
            if (unit->GetName() == "Boat")
                boats.push_back(unit);
        return boats;
    }

    // The timer handlers hold references to the elements, which must therefore stay in place; a
    // deque does not move them when others are added at the end.
    std::deque<Client> clients;
};

TEST_F(PathMotionNetworkTest, TheMasterSendsTheVehicleAndTheOtherClientFollows) {
    Client& master = clients[0];
    Client& other = clients[1];
    // 4 seconds cover the countdown of 3 and leave time for the boat to reach the other client. If
    // the wait runs out, the check of the lead unit fails.
    TickUntil([&] { return Boats(master).size() == 1 && Boats(other).size() == 1; }, 60 * 4);
    ASSERT_TRUE(other.traffic->GetLeadUnit());
    EXPECT_EQ(other.traffic->GetLeadUnit()->GetNetworkId(), master.traffic->GetLeadUnit()->GetNetworkId());
    EXPECT_TRUE(other.traffic->IsActionRunning());
    EXPECT_EQ(master.timerEnds, 1);
    EXPECT_GE(other.timerEnds,
              1);  // the master's call, and its own countdown when the streamed time reached 0

    TickUntil([&] { return Boats(master).empty() && Boats(other).empty(); }, 60 * 4);
    // The end of the run may reach the other client after its boat has gone, so it gets up to a
    // second more.
    TickUntil([&] { return !other.traffic->IsActionRunning(); }, 60);
    for (Client& c : clients)
        EXPECT_EQ(c.stage->Log().ErrorCount(), 0u) << testing::PrintToString(c.stage->Log().Errors());
}

// A refused call leaves one error in the log of the client that received it, and nothing else
// changes.
TEST_F(PathMotionNetworkTest, CallsNotFromTheMasterAndUnknownVehiclesAreDropped) {
    Client& master = clients[0];
    Client& other = clients[1];
    TickUntil([&] { return Boats(master).size() == 1; }, 60 * 4);
    // Sent in the wrong direction: the master receives an end that only a master may call, and has
    // to keep its run going.
    other.traffic->Owner().GetComponent<services::NetworkView>()->Rpc("RpcEndAction",
                                                                      services::RpcTarget::Others);
    // The sender is right this time, but the other client knows no unit with this id.
    master.traffic->Owner().GetComponent<services::NetworkView>()->Rpc("RpcStartActionTarget",
                                                                       services::RpcTarget::Others, 987654);
    // Five frames let both calls arrive yet are far fewer than the 150 of a run, so an action that
    // had stopped by then would have been stopped by the call.
    Tick(5);
    EXPECT_TRUE(master.traffic->IsActionRunning());
    ASSERT_EQ(master.stage->Log().Errors().size(), 1u);
    EXPECT_NE(master.stage->Log().Errors()[0].find("RpcEndAction did not come from the master client"),
              std::string::npos);
    ASSERT_EQ(other.stage->Log().Errors().size(), 1u);
    EXPECT_NE(other.stage->Log().Errors()[0].find("RpcStartActionTarget names 987654"), std::string::npos);
}

}  // namespace
