/*
 * Plays one networked unit on two stages joined by a relay and compares what each client ends up
 * with. A unit created on its owner's stage appears on the other after some ticks under the same
 * view id, and On finds a given client's copy by that id. One test follows an attack from target
 * to kill and promotion; the other sends calls that the receiving client must refuse and log.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "combat_arena.h"
#include "helpers/combat/unit_command_helper.h"
#include "helpers/destruction/unit_destruct_helper.h"
#include "support/relay_stages.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

/// Two players of one room; each owns one gunner.
class UnitCombatNetworkTest : public ::testing_support::RelayStages {
protected:
    struct Client {
        ::stage::Stage* stage = nullptr;
        services::Network* net = nullptr;
        UnitHelper* gunner = nullptr;
    };

    // Each stage has its templates and its multiplayer config before it joins the room, so it is
    // ready to build the units the other player creates. One stage is added per client, so the
    // client's index is also the index Join takes.
    UnitCombatNetworkTest() {
        for (const char* name : {"Ann", "Bo"}) {
            Client& c = clients.emplace_back();
            c.stage = &AddStage();
            c.stage->Log().ClearSinks();
            testing_support::BuildCombatArena(*c.stage);
            c.stage->CreateObject("Config").AddComponent<testing_support::TestGameConfig>().gameType =
                GameTypeId::Multiplayer;
            c.gunner = &testing_support::MakeTemplate(*c.stage, "Gunner");
            c.net = &Join(clients.size() - 1, name);
        }
        Tick(2);
    }

    void TickUntil(const std::function<bool()>& condition, int limit = 2000) {
        RelayStages::TickUntil(condition, limit);
    }
    // Returns null while the client has no object for that id, which is how the tests wait for a
    // unit to appear or vanish. Wait for the copy before dereferencing the result.
    template <class T>
    T* On(std::size_t client, int viewId) {
        services::NetworkView* view = clients[client].net->FindView(viewId);
        return view ? view->GetComponent<T>() : nullptr;
    }

    // Appending to a deque leaves references to its existing elements valid.
    std::deque<Client> clients;
};

TEST_F(UnitCombatNetworkTest, TheOwnersAttackReachesTheOtherStageAndBothAgree) {
    UnitHelper& attacker = UnitHelper::CreateNetworkUnit(*clients[0].gunner, nullptr, -1, 0, {}, {0, 0, -8});
    UnitHelper& defender = UnitHelper::CreateNetworkUnit(*clients[1].gunner, nullptr, -1, 0, {}, {6, 0, 6});
    const int a = attacker.GetNetworkId(), d = defender.GetNetworkId();
    TickUntil([&] { return On<UnitHelper>(1, a) && On<UnitHelper>(0, d); });
    Tick(2);
    // Only the owner pools; the other client keeps an empty pool.
    EXPECT_EQ(On<UnitCombatHelper>(0, a)->GetProjectilePool().size(), 2u);
    EXPECT_TRUE(On<UnitCombatHelper>(1, a)->GetProjectilePool().empty());

    // Health is lowered by hand on both stages, from 100 to 10. The first hit of 8 then leaves 2
    // and the second kills.
    On<UnitDestructHelper>(1, d)->SubtractHealth(90);  // the defender's owner weakens it...
    On<UnitDestructHelper>(0, d)->SubtractHealth(90);  // ...as every client already knows

    auto* mine = On<UnitCombatHelper>(0, a);
    auto* theirs = On<UnitCombatHelper>(1, a);
    int theirShots = 0;
    theirs->OnProjectileEmit.Add([&](auto) { ++theirShots; });
    // Set on the owner's copy alone. The wait ends when the other client's copy points at its own
    // defender object, which shows that the target travels as an id and not as a pointer.
    mine->SetTarget(base::Ref<ITargetableHelper>(On<UnitHelper>(0, d)));
    TickUntil([&] { return theirs->GetCurrentTarget().Get() == On<UnitHelper>(1, d); });

    // The turn's combat starts the attack on every client; only the owner fires.
    bool mineDone = false, theirsDone = false;
    // There is no combat manager here, so the test starts the attack on both stages itself. Both
    // callbacks must arrive, even on the client that fires nothing.
    mine->HandleStartAttack(mine->GetCurrentTarget(), 0, [&] { mineDone = true; });
    theirs->HandleStartAttack(theirs->GetCurrentTarget(), 0, [&] { theirsDone = true; });
    TickUntil([&] { return mineDone && theirsDone; });
    EXPECT_EQ(theirShots, 0);

    // Two hits of 8 took the last 10; both clients destroy the defender once, and the
    // owner's promotion of the killer reaches the other client.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(On<UnitDestructHelper>(i, d)->GetHealth(), 0) << i;
        EXPECT_TRUE(On<UnitDestructHelper>(i, d)->IsDestroyed()) << i;
        EXPECT_EQ(On<UnitCommandHelper>(i, a)->GetUnitRank(), UnitRank::Rank2) << i;
    }
    // Destroyed units stay findable for a while, which lets the loop above read their state; here
    // both copies must finally go.
    TickUntil([&] { return !On<UnitHelper>(0, d) && !On<UnitHelper>(1, d); });
    EXPECT_EQ(testing_support::ErrorsText(*clients[0].stage), "");
    EXPECT_EQ(testing_support::ErrorsText(*clients[1].stage), "");
}

// Two calls go each way and each receiver is expected to refuse both, hence two errors in each
// log. The owner's calls carry bad values, and the other player's come from a client that does not
// own the unit.
TEST_F(UnitCombatNetworkTest, CallsThatMakeNoSenseOrComeFromAnotherPlayerAreDropped) {
    UnitHelper& unit = UnitHelper::CreateNetworkUnit(*clients[0].gunner, nullptr, -1, 0, {}, {0, 0, -8});
    const int id = unit.GetNetworkId();
    TickUntil([&] { return On<UnitHelper>(1, id) != nullptr; });
    services::NetworkView* view = unit.GetLanyardView();
    // Sent straight through the view to the others, so the owner's own rank and health are not
    // touched by these two calls.
    view->Rpc("RpcSetUnitRank", services::RpcTarget::OthersBuffered, 7);
    view->Rpc("RpcApplyDamage", services::RpcTarget::OthersBuffered, -50.0f);
    // The other player does not act for the unit: its rank and health calls are refused.
    services::NetworkView* theirView = On<UnitHelper>(1, id)->GetLanyardView();
    theirView->Rpc("RpcSetUnitRank", services::RpcTarget::OthersBuffered, 3);
    theirView->Rpc("RpcHandleDestroy", services::RpcTarget::OthersBuffered);
    // A fixed number of ticks, because the rank and health are expected to stay as they were and
    // give no change to wait for.
    Tick(4);
    EXPECT_EQ(On<UnitCommandHelper>(1, id)->GetUnitRank(), UnitRank::Rank1);
    EXPECT_EQ(On<UnitDestructHelper>(1, id)->GetHealth(), 100);
    EXPECT_EQ(On<UnitCommandHelper>(0, id)->GetUnitRank(), UnitRank::Rank1);
    EXPECT_FALSE(On<UnitDestructHelper>(0, id)->IsDestroyed());
    EXPECT_EQ(clients[1].stage->Log().Errors().size(), 2u) << testing_support::ErrorsText(*clients[1].stage);
    EXPECT_EQ(clients[0].stage->Log().Errors().size(), 2u) << testing_support::ErrorsText(*clients[0].stage);
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
