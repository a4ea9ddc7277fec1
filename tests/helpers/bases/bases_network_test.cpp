/*
 * Joins two client stages to one room and checks that base owners, base numbers and a complete
 * arena build agree on both. NetworkBases sets up teams, turn order and one neutral base, then
 * calls the base's methods or sends raw remote calls; NetworkBuild has each client run its own
 * multiplayer builder. Client 0 is the master, and each Client keeps its stage, connection and
 * battle together. Tests tick the stages between sending a call and comparing its result, either
 * until a condition holds or for a few frames.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "bases_scene.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/game_builders/game_builder_helper.h"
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

// The pointers do not own what they point to. The battle is optional because it can be made only
// once the stage has its scene and teams.
struct Client {
    stage::Stage* stage = nullptr;
    services::Network* net = nullptr;
    std::optional<battle_scene::Battle> battle;
    helpers::TeamBaseHelper* base = nullptr;
    // One "from>to " entry for each capture heard, so "-1>1 " is a single change from neutral to
    // team 1 and a repeated event would show as a second entry.
    std::string captures;
};

/// Two players, each with its team, the turn order and a neutral base as room objects
/// of the master client, and a running game.
class NetworkBases : public testing_support::RelayBattleStages {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            Client& c = clients.emplace_back();
            c.stage = &AddStage(bases_scene::Options());
            bases_scene::AddContent(*c.stage);
            c.stage->GetScenes().LoadFromText("battle", battle_scene::SceneText(kMultiplayer, 0),
                                              stage::LoadMode::Single, "battle.json");
            auto* config = helpers::GameConfigHelper::Instance(*c.stage);
            config->SetPlayerTypes(
                {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::None});
            // Both clients share the same list of player types; only the team they play differs,
            // client i playing team i.
            config->SetPlayerTeamId(i);
            c.net = &Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Forest", 4);
        }
        BringTeamsAndTurnOrder(kFrameLimit);
        // Only client 0 creates the base. The other stage gets its copy through the room, so the
        // wait below runs until both stages find one.
        clients[0].net->InstantiateRoomObject("bases/Network Base", {0, 0, 0});
        TickUntil([&] {
            for (Client& c : clients)
                if (!c.stage->FindObjectOfType<helpers::TeamBaseHelper>())
                    return false;
            return true;
        });
        for (Client& c : clients) {
            c.base = c.stage->FindObjectOfType<helpers::TeamBaseHelper>();
            // Listening starts before the battle does, so no capture can be missed.
            c.base->OnBaseCaptured().Add([&c](int from, int to) {
                c.captures += std::to_string(from) + ">" + std::to_string(to) + " ";
            });
            c.battle.emplace(*c.stage);
            c.battle->Start();
        }
    }
    static constexpr int kFrameLimit = 100;
    void TickUntil(const std::function<bool()>& condition) { RelayStages::TickUntil(condition, kFrameLimit); }

    // A deque keeps references to its elements valid while more are appended; the capture
    // listeners hold a reference to their Client.
    std::deque<Client> clients;
};

TEST_F(NetworkBases, EveryClientHearsOfACaptureOnceWhicheverWordComesFirst) {
    // The master client's end-of-turn check hands the base to team 1 and tells of it;
    // its word reaches the other client before that client's own check.
    clients[0].base->SetOwner(1);
    // SetOwner has already overwritten the owner, so the previous one, -1 for neutral, is passed
    // in; it becomes the "from" of the capture event.
    clients[0].base->HandleBaseCaptured(-1);
    TickUntil([&] { return clients[1].base->GetOwner() == 1; });
    // The other client's own check then finds nothing to do, and its word changes
    // nothing on the master.
    clients[1].base->SetOwner(1);
    // No change is expected, so there is no condition to wait for; five ticks give the second
    // client's message time to arrive and do harm if it could.
    for (int i = 0; i < 5; ++i)
        Tick();
    for (Client& c : clients) {
        EXPECT_EQ(c.captures, "-1>1 ");
        EXPECT_EQ(c.base->Owner().Name(), "Team 1 Base");
        // The expected parent comes from the client's own battle, since each stage has its own
        // object for team 1.
        EXPECT_EQ(c.base->Owner().Parent(), &c.battle->Team(1).Owner());
        EXPECT_EQ(c.stage->Log().ErrorCount(), 0u) << testing::PrintToString(c.stage->Log().Errors());
    }
}

TEST_F(NetworkBases, AnOwnerOutsideTheTeamSlotsIsDropped) {
    auto* view = clients[0].base->Owner().GetComponent<services::NetworkView>();
    // Sends the call directly, without SetOwner, so that the receiver's range check is what gets
    // tested. The player type list has four slots, which puts 7 outside.
    view->Rpc("RpcSetOwner", services::RpcTarget::Others, 7);
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(clients[1].base->GetOwner(), -1);
    const auto& errors = clients[1].stage->Log().Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"RpcSetOwner\" with team 7"), std::string::npos) << errors[0];
}

TEST_F(NetworkBases, ABaseNumberNotFromTheMasterOrBelowZeroIsDropped) {
    auto* view = clients[1].base->Owner().GetComponent<services::NetworkView>();
    // The two calls are wrong in one way each: 5 is an acceptable number from the wrong sender, -2
    // comes from the master but is negative. Each reaches only the opposite client, so each log
    // must hold exactly one error.
    view->Rpc("RpcSetTeamBaseId", services::RpcTarget::Others, 5);
    auto* master = clients[0].base->Owner().GetComponent<services::NetworkView>();
    master->Rpc("RpcSetTeamBaseId", services::RpcTarget::Others, -2);
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(clients[0].base->GetTeamBaseId(), 0);
    EXPECT_EQ(clients[1].base->GetTeamBaseId(), 0);
    ASSERT_EQ(clients[0].stage->Log().ErrorCount(), 1u);
    EXPECT_NE(clients[0].stage->Log().Errors()[0].find("who is not the master client"), std::string::npos);
    ASSERT_EQ(clients[1].stage->Log().ErrorCount(), 1u);
    EXPECT_NE(clients[1].stage->Log().Errors()[0].find("with id -2"), std::string::npos);
}

/// Two players build an arena together: each its own team's units, the master the bases.
class NetworkBuild : public testing_support::RelayRoomStages {
protected:
    std::deque<Client> clients;
};

TEST_F(NetworkBuild, BothClientsCompleteTheSameBuild) {
    auto tickUntil = [this](const std::function<bool()>& condition) { TickUntil(condition, 300); };
    for (int i = 0; i < 2; ++i) {
        Client& c = clients.emplace_back();
        c.stage = &AddStage(bases_scene::Options());
        bases_scene::AddContent(*c.stage);
        // For a multiplayer game SceneText adds no turn order, so it goes in through the extra
        // objects, with the comma they must end in.
        c.stage->GetScenes().LoadFromText(
            "arena", bases_scene::SceneText(kMultiplayer, 0, 2, R"({"template": "Turn Order"},)"),
            stage::LoadMode::Single, "arena.json");
        auto* config = helpers::GameConfigHelper::Instance(*c.stage);
        config->SetPlayerTypes(
            {PlayerTypeId::Human, PlayerTypeId::Human, PlayerTypeId::None, PlayerTypeId::None});
        config->SetPlayerTeamId(i);
        c.net = &Join(static_cast<std::size_t>(i), "P" + std::to_string(i), "Battle", "Forest", 4);
    }
    // Counts and not flags: a build reported twice before the other client finishes never
    // satisfies the wait for exactly 1.
    std::vector<int> completed(2, 0);
    // The second client starts first: it must wait for the master.
    for (int i : {1, 0}) {
        Client& c = clients[static_cast<std::size_t>(i)];
        auto* builder = c.stage->FindObjectOfType<helpers::MultiplayerBuilderHelper>();
        ASSERT_NE(builder, nullptr);
        // Added before Build so that no completion is missed; i is captured by value because the
        // loop goes on to change it.
        builder->OnBuildComplete().Add([&completed, i] { ++completed[static_cast<std::size_t>(i)]; });
        c.battle.emplace(*c.stage);
        c.battle->turns->Enable();
        c.battle->turns->CreateTeams(builder->GetTeams(), c.battle->config->GetPlayerTypes());
        builder->Build(*c.battle->config);
        // This tick lets the second client run a frame of its build before the master has begun.
        Tick();
    }
    tickUntil([&] { return completed[0] == 1 && completed[1] == 1; });
    // The master numbers the bases; the other client takes its numbers.
    auto idsByPlace = [](Client& c) {
        // Keyed by whole x and z, so the clients are compared place by place even if their lists
        // differ in order. A base at x 0, z -8 has the key {0, -8}; two bases in one place would
        // share a key and leave fewer than four numbers in the set below.
        std::map<std::pair<int, int>, int> ids;
        for (const auto& base : c.battle->turns->GetBasesAll()) {
            const auto at = base->GetPosition();
            ids[{static_cast<int>(at[0]), static_cast<int>(at[2])}] = base->GetTeamBaseId();
        }
        return ids;
    };
    EXPECT_EQ(idsByPlace(clients[1]), idsByPlace(clients[0]));
    std::set<int> numbers;
    for (const auto& [place, id] : idsByPlace(clients[0]))
        numbers.insert(id);
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3}));
    for (Client& c : clients) {
        // Two units of each team and four bases (two neutral) on both clients.
        EXPECT_EQ(c.stage->FindObjectsOfType<helpers::UnitHelper>().size(), 4u);
        EXPECT_EQ(c.stage->FindObjectsOfType<helpers::TeamBaseHelper>().size(), 4u);
        // The previous check counts bases in the stage; this one counts those the turn order knows
        // of.
        EXPECT_EQ(c.battle->turns->GetBasesAll().size(), 4u);
        EXPECT_EQ(c.stage->Log().ErrorCount(), 0u) << testing::PrintToString(c.stage->Log().Errors());
    }
}

}  // namespace
