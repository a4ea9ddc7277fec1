/*
 * Runs two clients of one room side by side and checks which calls take effect on the other stage
 * and which are refused. The fixture gives each client its own stage, arena, template and network.
 * Client 0 creates and owns the units; client 1 holds twins, found through the same view id. The
 * tests tick a few frames between an action on one stage and the look at the other, and finish by
 * comparing the error counts of both logs.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "helpers/unit/spawn_effect_helper.h"
#include "helpers/unit/unit_arena.h"
#include "helpers/unit/unit_move_helper.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/navigation/nav_mesh_agent.h"
#include "support/relay_stages.h"

namespace varnholt::kestrane::core::stage_helpers {
namespace {

using ::stage::Vec3;

/// Two clients of one room on the same arena, each with its multiplayer configuration.
class UnitNetworkTest : public ::testing_support::RelayStages {
protected:
    // Borrowed pointers, filled in by the fixture's constructor and not deleted here.
    struct Client {
        ::stage::Stage* stage = nullptr;
        services::Network* net = nullptr;
        UnitHelper* rifleman = nullptr;  // the template object
    };

    // Arena, configuration and template are put on a stage before its client joins, so a unit
    // announced by the other side finds them in place.
    UnitNetworkTest() {
        for (const char* name : {"Ann", "Bo"}) {
            Client& c = clients.emplace_back();
            c.stage = &AddStage();
            c.stage->Log().ClearSinks();
            testing_support::BuildArena(*c.stage);
            c.stage->CreateObject("Config").AddComponent<testing_support::TestGameConfig>().gameType =
                GameTypeId::Multiplayer;
            c.rifleman = &testing_support::MakeTemplate(*c.stage, "Rifleman");
            // Stages and clients are added in step, so this index pairs the client with the stage
            // just made: 0 for Ann, 1 for Bo.
            c.net = &Join(clients.size() - 1, name);
        }
        Tick(2);
    }

    ::stage::Stage& StageOf(std::size_t i) { return *clients[i].stage; }
    UnitHelper* Twin(std::size_t i, int viewId) {
        // Looked up afresh on each call, so the result is null once the view is gone. That is how
        // the tests see a unit's removal without touching a dead pointer.
        services::NetworkView* view = clients[i].net->FindView(viewId);
        return view ? view->GetComponent<UnitHelper>() : nullptr;
    }

    std::deque<Client> clients;
};

TEST_F(UnitNetworkTest, AMoveOnTheOwnersStageEndsInTheSamePlaceOnTheOther) {
    UnitHelper& mine =
        UnitHelper::CreateNetworkUnit(*clients[0].rifleman, nullptr, -1, 0, {0, 0, 0}, {2, 0, -6});
    EXPECT_EQ(mine.Owner().Name(), "Network Rifleman");
    // Copied now because the id is still needed after the unit has been destroyed.
    const int id = mine.GetNetworkId();
    Tick(3);
    UnitHelper* theirs = Twin(1, id);
    ASSERT_NE(theirs, nullptr);
    EXPECT_FALSE(theirs->IsMine());
    EXPECT_TRUE(theirs->GetNavMeshAgent()->Enabled()) << "navigation switched on by the owner's call";

    // A client that does not own the unit records nothing and sends nothing.
    auto* theirMove = theirs->Owner().GetComponent<UnitMoveHelper>();
    theirMove->InitMove({9, 0, 9});
    EXPECT_EQ(theirMove->GetDestination(), (Vector3{0, 0, 0}));

    bool theirsInitiated = false;
    // The listener is added after the refused InitMove above, so the flag can only be raised by
    // the owner's move.
    theirMove->OnMoveInitiated().Add([&] { theirsInitiated = true; });
    auto* myMove = mine.Owner().GetComponent<UnitMoveHelper>();
    myMove->InitMove({-2, 0, 6});
    bool mineDone = false, theirsDone = false;
    myMove->HandleStartAutoNavigate([&mineDone] { mineDone = true; });
    TickUntil([&] { return theirsInitiated; });
    EXPECT_EQ(theirMove->GetDestination(), (Vector3{-2, 0, 6}));
    // What the move turn's own call does on the other client: start the recorded move.
    theirMove->HandleStartAutoNavigate([&theirsDone] { theirsDone = true; });
    // The two units walk on separate stages and may arrive on different frames, so both flags are
    // awaited before the positions are compared.
    TickUntil([&] { return mineDone && theirsDone; }, 1200);
    EXPECT_NEAR(glm::distance(::stage::ToVec3(mine.GetPosition()), ::stage::ToVec3(theirs->GetPosition())), 0,
                0.1f);
    EXPECT_NEAR(glm::distance(::stage::ToVec3(mine.GetPosition()), Vec3(-2, 0, 6)), 0, 0.2f);

    // Only the owner's destroy removes the unit, and then on every client.
    theirs->DestroyUnit();
    Tick(3);
    ASSERT_NE(Twin(0, id), nullptr);
    ASSERT_NE(Twin(1, id), nullptr);
    mine.DestroyUnit();
    Tick(3);
    EXPECT_EQ(Twin(0, id), nullptr);
    EXPECT_EQ(Twin(1, id), nullptr);
    for (std::size_t i : {0u, 1u})
        EXPECT_EQ(StageOf(i).Log().ErrorCount(), 0u) << testing_support::ErrorsText(StageOf(i));
}

TEST_F(UnitNetworkTest, TheOwnersDropPlaysOnEveryClientAndEachSwitchesOnNavigationWhenItLands) {
    UnitHelper& mine =
        UnitHelper::CreateNetworkSceneUnit(*clients[0].rifleman, nullptr, -1, 0, {4, 0, 4}, {4, 0, 4});
    mine.Owner().GetComponent<DefaultSpawnEffectHelper>()->StartSpawnEffect({4, 0, 4});
    const int id = mine.GetNetworkId();
    // Three frames are enough for the twin to appear but far fewer than the 48 or so that a drop
    // lasts, so the effect is still running when it is checked.
    Tick(3);
    UnitHelper* theirs = Twin(1, id);
    ASSERT_NE(theirs, nullptr);
    auto* theirEffect = theirs->Owner().GetComponent<DefaultSpawnEffectHelper>();
    EXPECT_TRUE(theirEffect->IsSpawning());
    theirs->GetNavMeshAgent()->SetEnabled(false);  // so that the landing is what switches it on
    TickUntil([&] { return !theirEffect->IsSpawning(); });
    EXPECT_TRUE(theirs->GetNavMeshAgent()->Enabled());
    EXPECT_NEAR(theirs->GetPosition()[1], 0, 0.3f);
    for (std::size_t i : {0u, 1u})
        EXPECT_EQ(StageOf(i).Log().ErrorCount(), 0u) << testing_support::ErrorsText(StageOf(i));
}

TEST_F(UnitNetworkTest, CallsFromPlayersWhoDoNotOwnTheUnitOrWithSenselessArgumentsAreDropped) {
    UnitHelper& mine =
        UnitHelper::CreateNetworkUnit(*clients[0].rifleman, nullptr, -1, 0, {0, 0, 0}, {2, 0, -6});
    Tick(3);
    services::NetworkView* myView = mine.GetLanyardView();
    services::NetworkView* theirView = clients[1].net->FindView(mine.GetNetworkId());
    ASSERT_NE(theirView, nullptr);
    auto* myMove = mine.Owner().GetComponent<UnitMoveHelper>();

    // Bo does not own the unit: he may not move it, and a negative blast is no blast.
    theirView->Rpc("RpcInitMove", services::RpcTarget::Others, std::array<float, 3>{9, 0, 9});
    theirView->Rpc("RpcTryApplyExplosionForce", services::RpcTarget::Others, -2400.0f,
                   std::array<float, 3>{0, 0, 0}, 5.0f, 8.0f);
    // The owner's own calls are checked too: no team 7, no negative speed.
    const ::stage::Object* theirParent = theirView->Owner().Parent();
    myView->Rpc("RpcSetParentTeam", services::RpcTarget::Others, 7);
    myView->Rpc("RpcSetSpeed", services::RpcTarget::Others, -3.0f);
    Tick(3);
    // The zero vector is the destination of a helper that has recorded no move; the unit itself
    // stands at (2, 0, -6).
    EXPECT_EQ(myMove->GetDestination(), (Vector3{0, 0, 0}));
    EXPECT_EQ(theirView->Owner().Parent(), theirParent);
    // One error for each refused call, logged where it arrived: Bo's two on stage 0, Ann's two on
    // stage 1.
    EXPECT_EQ(StageOf(0).Log().ErrorCount(), 2u) << testing_support::ErrorsText(StageOf(0));
    EXPECT_EQ(StageOf(1).Log().ErrorCount(), 2u) << testing_support::ErrorsText(StageOf(1));
}

}  // namespace
}  // namespace varnholt::kestrane::core::stage_helpers
