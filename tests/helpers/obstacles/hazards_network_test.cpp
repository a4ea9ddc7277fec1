/*
 * Runs two complete stages against one in-process relay and checks which client decides about a
 * crate, a barrel, a tornado and a unit. The fixture joins the clients one after the other and
 * then advances them frame by frame in the same loop. A test spawns an object through one client's
 * network, finds its counterpart on the other by view id, and ticks a few frames so that calls can
 * cross before it compares the two. Damage and destinations have to agree on both sides, and calls
 * from a client that does not own the object must leave its state unchanged.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "helpers/hazards/destroyed_obstacle_helper.h"
#include "helpers/hazards/tornado_motion_helper.h"
#include "helpers/obstacles/destructible_obstacle_helper.h"
#include "obstacle_arena.h"
#include "server/in_process_relay.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "support/room_join.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using obstacle_arena::kFrame;
using obstacle_arena::TestUnit;

/// Two clients of one room on the same arena; the first is the master.
class HazardNetworkTest : public testing::Test {
protected:
    // The stage is owned here, while net points to a service obtained from that stage and is valid
    // no longer than it.
    struct Client {
        std::unique_ptr<::stage::Stage> stage;
        services::Network* net = nullptr;
    };

    // The layers, templates and manager are in place before a client joins, so networked objects
    // can be built as soon as they arrive. The flag passed to the join is true for the first
    // client alone. Clients that are already in the room keep ticking while the next one joins,
    // because the callback ticks the whole list.
    HazardNetworkTest() {
        for (const char* name : {"Ann", "Bo"}) {
            Client& c = clients.emplace_back();
            c.stage = std::make_unique<::stage::Stage>();
            c.stage->Log().ClearSinks();
            obstacle_arena::BuildArena(*c.stage);
            c.stage->CreateObject("Obstacles").AddComponent("ObstacleManagerHelper");
            c.net = &c.stage->Get<services::Network>();
            ::testing_support::JoinRelayRoom(*c.net, relay, name, clients.size() == 1,
                                             [this](const auto& until) { TickUntil(until); });
        }
        Tick(2);
    }

    // Advances the clients alternately, one frame each, so neither stage runs ahead of the other
    // by more than a frame.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            for (Client& c : clients)
                c.stage->Tick(kFrame);
    }
    // Gives up after 600 frames, which is 10 s of stage time at 60 frames a second. The condition
    // is evaluated again after the loop, so it must be repeatable. The assertion returns from this
    // function alone; the caller goes on running after a failure.
    void TickUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i)
            Tick();
        ASSERT_TRUE(condition());
    }
    // Finds one client's copy of a networked object. The result is null when the view is gone or
    // has no such component, and the crate test uses that null to prove removal.
    template <class T>
    T* Twin(std::size_t client, int viewId) {
        services::NetworkView* view = clients[client].net->FindView(viewId);
        return view ? view->GetComponent<T>() : nullptr;
    }
    void ExpectNoErrors() {
        for (Client& c : clients)
            EXPECT_EQ(c.stage->Log().ErrorCount(), 0u) << obstacle_arena::ErrorsText(*c.stage);
    }

    // The order of these members matters: the relay is built on the log, and members are destroyed
    // in reverse, so the clients go first while the relay and its log still exist. The deque keeps
    // references to earlier clients valid while more are appended.
    base::Log relayLog;
    server::InProcessRelay relay{relayLog};
    std::deque<Client> clients;
};

TEST_F(HazardNetworkTest, OnlyTheOwnersHitsCountAndBothClientsSeeTheCrateGo) {
    auto& mine = *clients[0]
                      .net->InstantiateRoomObject("test/network_crate", {2, 0, 0})
                      .GetComponent<DestructibleObstacleHelper>();
    const int id = mine.GetNetworkId();
    Tick(3);
    // Both copies share the view id, which makes it the key from one client's crate to the
    // other's.
    auto* theirs = Twin<DestructibleObstacleHelper>(1, id);
    ASSERT_NE(theirs, nullptr);

    theirs->ApplyDamage(1000);  // not the owner: a local hit decides nothing
    Tick(3);
    EXPECT_FLOAT_EQ(theirs->GetHealth(), 100);
    EXPECT_FLOAT_EQ(mine.GetHealth(), 100);

    // The crate's resistivity of 0.5 halves the hit: 100 - 40 x 0.5 = 80, and the other client has
    // to show the same figure.
    mine.ApplyDamage(40);
    Tick(3);
    EXPECT_FLOAT_EQ(mine.GetHealth(), 80);
    EXPECT_FLOAT_EQ(theirs->GetHealth(), 80);
    // Half of 400 is 200, more than the 80 left, so this hit destroys the crate.
    mine.ApplyDamage(400);
    Tick(3);
    // Looked up afresh by id, since mine and theirs refer to crates that should have been removed
    // by now.
    EXPECT_EQ(Twin<DestructibleObstacleHelper>(0, id), nullptr);
    EXPECT_EQ(Twin<DestructibleObstacleHelper>(1, id), nullptr);
    // The wreck template has no NetworkView, so each client has to raise a wreck of its own.
    for (Client& c : clients)
        EXPECT_NE(c.stage->FindObjectOfType<DestroyedObstacleHelper>(true), nullptr);
    ExpectNoErrors();
}

TEST_F(HazardNetworkTest, ABarrelTheOwnerBlowsUpHurtsTheSameUnitOnBothClients) {
    auto& unit = *clients[0].net->Instantiate("test/network_unit", {3, 0, 4}).GetComponent<TestUnit>();
    // The barrel template holds an ExplosiveObstacleHelper, so this lookup relies on GetComponent
    // matching a base type as well.
    auto& barrel = *clients[0]
                        .net->InstantiateRoomObject("test/network_barrel", {0, 1, 0})
                        .GetComponent<DestructibleObstacleHelper>();
    Tick(3);
    auto* theirUnit = Twin<TestUnit>(1, unit.GetNetworkId());
    ASSERT_NE(theirUnit, nullptr);
    barrel.ApplyDamage(150);
    // 45 frames are 0.75 s, enough for the 0.5 s fuse and for the calls between the clients.
    Tick(45);
    // The unit's aim point (3, 1, 4) is 5 away from the barrel at (0, 1, 0), so the blast deals
    // 100 x 100 / 25 = 400. A blast counted twice on a client would show 800.
    EXPECT_FLOAT_EQ(unit.damageTaken, 400);
    EXPECT_FLOAT_EQ(theirUnit->damageTaken, 400);
    ExpectNoErrors();
}

TEST_F(HazardNetworkTest, TheMasterDecidesTheTornadoAndBothClientsSeeTheSameStorm) {
    // Bo's unit stands next to where the master raises the storm.
    auto& unit = *clients[1].net->Instantiate("test/network_unit", {1, 0, 1}).GetComponent<TestUnit>();
    Tick(3);
    // The master's copy of a unit that the second client created; the storm is decided on the side
    // that does not own its victim.
    TestUnit* onMaster = Twin<TestUnit>(0, unit.GetNetworkId());
    ASSERT_NE(onMaster, nullptr);
    auto& mine = *clients[0]
                      .net->InstantiateRoomObject("test/network_tornado", {0, 0, 0})
                      .GetComponent<TornadoMotionHelper>();
    const int id = mine.Owner().GetComponent<services::NetworkView>()->ViewId();
    Tick(3);
    auto* theirs = Twin<TornadoMotionHelper>(1, id);
    ASSERT_NE(theirs, nullptr);

    // Flung once, on both clients, by the master's decision.
    for (TestUnit* copy : {onMaster, &unit}) {
        EXPECT_FALSE(copy->GetComponent<::stage::Rigidbody>()->IsKinematic());
        // Exactly 200 on each copy: a client that applied a fling of its own on top of the
        // master's would show 400.
        EXPECT_FLOAT_EQ(copy->damageTaken, 200);
    }

    // Its path is drawn on the master alone: both follow the same destinations.
    std::size_t changes = 0;
    Vector3 last = mine.Controller().GetDestination();
    // 2400 frames, or 40 s, leave time for several destinations to be reached and replaced.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Tick();
        if (mine.Controller().GetDestination() != last) {
            ++changes;
            last = mine.Controller().GetDestination();
        }
    }
    // A destination drawn in the loop's last frame still has to reach the other client before the
    // two can be compared.
    Tick(3);
    // Without at least two changes the equality below could hold merely because the starting
    // destination was never replaced.
    EXPECT_GE(changes, 2u);
    EXPECT_EQ(theirs->Controller().GetDestination(), mine.Controller().GetDestination());
    // Destinations must be equal, but positions may differ by up to 0.5, because the other client
    // learns of a new destination some frames after it is drawn.
    EXPECT_LT(glm::distance(theirs->GetTransform().Position(), mine.GetTransform().Position()), 0.5f);
    EXPECT_FLOAT_EQ(onMaster->damageTaken, 200);
    EXPECT_FLOAT_EQ(unit.damageTaken, 200);
    ExpectNoErrors();
}

TEST_F(HazardNetworkTest, CallsThatOnlyTheOwnerMaySendAreLoggedAndDropped) {
    auto& tornado = *clients[0]
                         .net->InstantiateRoomObject("test/network_tornado", {0, 0, 0})
                         .GetComponent<TornadoMotionHelper>();
    auto& crate = *clients[0]
                       .net->InstantiateRoomObject("test/network_crate", {2, 0, 0})
                       .GetComponent<DestructibleObstacleHelper>();
    Tick(3);
    auto* theirTornado =
        Twin<TornadoMotionHelper>(1, tornado.Owner().GetComponent<services::NetworkView>()->ViewId());
    auto* theirCrate = Twin<DestructibleObstacleHelper>(1, crate.GetNetworkId());
    ASSERT_NE(theirTornado, nullptr);
    ASSERT_NE(theirCrate, nullptr);
    const Vector3 before = tornado.Controller().GetDestination();

    // From the client that does not act for them, to the one that does.
    theirTornado->Owner().GetComponent<services::NetworkView>()->Rpc(
        "RpcSetDestination", services::RpcTarget::Others, Vector3{9, 0, 9});
    theirCrate->Owner().GetComponent<services::NetworkView>()->Rpc("RpcApplyDamage",
                                                                   services::RpcTarget::Others, 50.0f);
    Tick(3);
    // Neither call may have had an effect on the owner's side: the destination is unchanged and
    // the crate keeps its full 100 rather than dropping to 75.
    EXPECT_EQ(tornado.Controller().GetDestination(), before);
    EXPECT_FLOAT_EQ(crate.GetHealth(), 100);
    // One logged error for each of the two refused calls, on the client that received them.
    EXPECT_EQ(clients[0].stage->Log().ErrorCount(), 2u) << obstacle_arena::ErrorsText(*clients[0].stage);

    // On the receiving side: a destination the tornado could never draw, a negative hit,
    // and calls that no player sent (the sender is checked, not only the arguments).
    theirTornado->RpcSetDestination({500, 0, 0});
    theirCrate->RpcApplyDamage(-5);
    // This point lies within the template's clamps of -15 to 15, unlike the 500 above, so that
    // bound cannot be what refuses it.
    theirTornado->RpcSetDestination({5, 0, 5});
    theirCrate->RpcApplyDamage(50);
    EXPECT_FLOAT_EQ(theirCrate->GetHealth(), 100);
    EXPECT_NE(theirTornado->Controller().GetDestination(), (Vector3{5, 0, 5}));
    // These four direct calls log one error each on the second client; the two calls it sent
    // earlier were logged by the receiver.
    EXPECT_EQ(clients[1].stage->Log().ErrorCount(), 4u) << obstacle_arena::ErrorsText(*clients[1].stage);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
