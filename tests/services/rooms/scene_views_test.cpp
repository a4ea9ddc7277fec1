/*
 * Runs several simulated clients against one relay and checks that network views written into a
 * scene behave the same on each client. The fixture loads the same small scene into separate
 * stages, joins them to one room, and finds views by client index and place in the scene. Calls,
 * ownership changes and stream values made on one client are looked for on the others after Tick.
 * A receiver that keeps accepted values and counts refused ones shows whether the sender was the
 * view's owner at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/rooms/network.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/schema.h"
#include "support/relay_stages.h"

namespace {

using services::Network;
using services::NetworkView;
using services::RpcTarget;

/// Takes a call only from whoever acts for its object, as the game's receivers do.
class TestOwnerOnly : public stage::Component {
public:
    static void Describe(stage::Schema<TestOwnerOnly>& schema) {
        // Rpc finds the method by this text, so it must match the name the tests send.
        schema.Remote("RpcMark", &TestOwnerOnly::RpcMark);
    }
    // Either marks or refused changes with each call, so a test can tell a refused call from one
    // that never arrived.
    void RpcMark(int value) {
        if (GetComponent<NetworkView>()->CallFromOwner())
            marks.push_back(value);
        else
            ++refused;
    }
    std::vector<int> marks;
    int refused = 0;
};
// Runs during static initialisation, before any test loads the scene; the text must equal the
// "type" in kScene.
const bool ownerOnlyRegistered = stage::RegisterComponent<TestOwnerOnly>("TestOwnerOnly");

constexpr const char* kScene = R"({"objects": [
  {"name": "Managers", "children": [
    {"name": "Pool"},
    {"name": "Turn Order", "components": [{"type": "NetworkView"}, {"type": "TestOwnerOnly"}]}]},
  {"name": "Teams", "children": [
    {"name": "Team", "components": [{"type": "NetworkView"}, {"type": "TestOwnerOnly"}]},
    {"name": "Team", "active": false, "components": [{"type": "NetworkView"}, {"type": "TestOwnerOnly"}]}]}]})";
// The order must match the objects array in View, because the tests use one index for both. The
// entries serve as labels and as the count of views, 3.
const std::vector<std::string> kPaths = {"Managers/Turn Order", "Teams/Team", "Teams/Team#2"};

class SceneViewsTest : public testing_support::RelayStages {
protected:
    // Clients are numbered in the order of these calls. The scene text goes into each stage's own
    // content, so this must come before LoadYard for that index.
    stage::Stage& NewClient() {
        stage::Stage& s = AddStage();
        s.GetContent().AddText("scenes/yard.json", kScene);
        return s;
    }
    void LoadYard(std::size_t i) { stages[i]->GetScenes().LoadNow("yard", stage::LoadMode::Additive); }
    Network& Net(std::size_t i) { return stages[i]->Get<Network>(); }

    /// The views of client i, by their place; the two teams share a name.
    NetworkView* View(std::size_t i, std::size_t which) {
        // The lookup is by scene name, so a second loaded copy can't be reached through here.
        stage::Scene* scene = stages[i]->GetScenes().Find("yard");
        if (!scene)
            return nullptr;
        stage::Object* managers = scene->RootObjects()[0];
        stage::Object* teams = scene->RootObjects()[1];
        // Picks by position, since a name could not tell the two teams apart. The value of which
        // must be 0, 1 or 2; nothing checks it.
        stage::Object* objects[] = {managers->Children()[1], teams->Children()[0], teams->Children()[1]};
        return objects[which]->GetComponent<NetworkView>();
    }
    // Needs the scene loaded on client i: View returns null otherwise, and the result is used
    // unchecked.
    TestOwnerOnly& Receiver(std::size_t i, std::size_t which) {
        return *View(i, which)->GetComponent<TestOwnerOnly>();
    }
    void ExpectNoErrors() {
        for (std::size_t i = 0; i < stages.size(); ++i)
            EXPECT_EQ(stages[i]->Log().ErrorCount(), 0u) << "client " << i;
        EXPECT_EQ(relayLog.ErrorCount(), 0u);
    }
};

TEST_F(SceneViewsTest, EveryClientGivesTheSceneViewsOneIdWhenEverItLoadedTheScene) {
    // Before the network exists, before joining, and while in the room.
    NewClient();
    LoadYard(0);
    Join(0, "Ann", "Room", "", 4);
    NewClient();
    LoadYard(1);
    // The result is dropped; the call only asks the stage for its Network between loading and
    // joining.
    Net(1);
    Join(1, "Bo", "Room", "", 4);
    NewClient();
    Join(2, "Cy", "Room", "", 4);
    LoadYard(2);

    std::vector<wire::ViewId> ids;
    for (std::size_t which = 0; which < kPaths.size(); ++which) {
        const wire::ViewId id = View(0, which)->ViewId();
        EXPECT_TRUE(wire::IsSceneView(id)) << kPaths[which];
        for (std::size_t i = 1; i < stages.size(); ++i) {
            EXPECT_EQ(View(i, which)->ViewId(), id) << kPaths[which] << " on client " << i;
            EXPECT_EQ(Net(i).FindView(id), View(i, which));
        }
        for (std::size_t i = 0; i < stages.size(); ++i) {
            EXPECT_TRUE(View(i, which)->IsRoomObject());
            EXPECT_EQ(View(i, which)->IsMine(), i == 0) << "the master acts for room objects";
        }
        ids.push_back(id);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]) << "objects of one name apart by their place";
    // Only the scene name differs between these two calls, so it must be part of what the id is
    // made from.
    EXPECT_NE(Network::SceneViewId("yard", std::vector<std::size_t>{1, 0}, 0),
              Network::SceneViewId("arena", std::vector<std::size_t>{1, 0}, 0));
    ExpectNoErrors();
}

TEST_F(SceneViewsTest, CallsOwnersAndStreamsWorkAsForMadeViews) {
    for (std::size_t i = 0; i < 3; ++i) {
        NewClient();
        LoadYard(i);
        Join(i, "P" + std::to_string(i), "Room", "", 4);
    }
    // The master speaks for the room's object; another client's word is refused.
    View(0, 0)->Rpc("RpcMark", RpcTarget::All, 1);
    // Others leaves out the sender. Clients 0 and 1 receive the 2, CallFromOwner is false there,
    // so refused goes from 0 to 1 and marks stays {1}.
    View(2, 0)->Rpc("RpcMark", RpcTarget::Others, 2);
    Tick(2);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Receiver(i, 0).marks, std::vector{1}) << "client " << i;
    EXPECT_EQ(Receiver(0, 0).refused, 1);
    EXPECT_EQ(Receiver(1, 0).refused, 1);

    // Every client hands the team to its player, as the game's build does: the master's
    // hand-over counts, the others find it done.
    const wire::ActorId bo = Net(1).LocalActor();
    View(0, 1)->TransferOwnership(bo);
    Tick(2);
    // The Tick above must come first. Client 2 never acts for this team, and its transfer passes
    // without an error only because bo is already the owner.
    for (std::size_t i = 1; i < 3; ++i)
        View(i, 1)->TransferOwnership(bo);
    Tick(2);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(View(i, 1)->OwnerActor(), bo) << "client " << i;
        EXPECT_EQ(View(i, 1)->IsMine(), i == 1);
    }
    View(1, 1)->Rpc("RpcMark", RpcTarget::Others, 3);
    View(0, 1)->Rpc("RpcMark", RpcTarget::Others, 4);
    View(1, 1)->SetStreamValue(2.5f);
    Tick(2);
    EXPECT_EQ(Receiver(2, 1).marks, std::vector{3}) << "the master no longer speaks for it";
    EXPECT_EQ(View(0, 1)->StreamValue(), 2.5f);
    EXPECT_EQ(View(2, 1)->StreamValue(), 2.5f);
    // Must stay ahead of the next step, which puts an error in client 2's log on purpose.
    ExpectNoErrors();

    // A client may not give away what it does not act for.
    View(2, 1)->TransferOwnership(Net(2).LocalActor());
    EXPECT_EQ(stages[2]->Log().ErrorCount(), 1u);
    Tick(2);
    EXPECT_EQ(View(0, 1)->OwnerActor(), bo);

    // A scene object destroyed here is gone here only; its owner leaving gives it back to the room.
    const wire::ViewId turns = View(2, 0)->ViewId();
    Net(2).Destroy(View(2, 0)->Owner());
    Tick(2);
    EXPECT_EQ(Net(2).FindView(turns), nullptr);
    EXPECT_NE(Net(1).FindView(turns), nullptr);
    Net(1).LeaveRoom();
    Tick(3);
    EXPECT_TRUE(View(0, 1)->IsRoomObject());
    EXPECT_TRUE(View(0, 1)->IsMine());
    EXPECT_NE(Net(1).FindView(View(1, 1)->ViewId()), nullptr) << "left with the room, kept with the scene";
    EXPECT_TRUE(View(1, 1)->IsRoomObject());
    // Only the relay's log is checked here, as client 2's log already holds the expected error.
    EXPECT_EQ(relayLog.ErrorCount(), 0u);
}

TEST_F(SceneViewsTest, ALateJoinerGetsOwnersAndBufferedCallsEvenBeforeItLoadsTheScene) {
    for (std::size_t i = 0; i < 2; ++i) {
        NewClient();
        LoadYard(i);
        Join(i, "P" + std::to_string(i), "Room", "", 4);
    }
    const wire::ActorId bo = Net(1).LocalActor();
    View(0, 0)->Rpc("RpcMark", RpcTarget::AllBuffered, 7);
    View(0, 2)->TransferOwnership(bo);
    // Client 1 must learn that it owns the team before it sends the 8 as its owner.
    Tick(2);
    View(1, 2)->Rpc("RpcMark", RpcTarget::OthersBuffered, 8);
    Tick(2);

    NewClient();
    Join(2, "Cy", "Room", "", 4);
    Tick(2);
    // No Tick follows, so the owner and the waiting calls must be applied during the load itself.
    // The owner has to come first: otherwise the 8 would be refused and refused would be 1.
    LoadYard(2);
    EXPECT_EQ(Receiver(2, 0).marks, std::vector{7});
    EXPECT_EQ(View(2, 2)->OwnerActor(), bo);
    EXPECT_EQ(Receiver(2, 2).marks, std::vector{8}) << "the owner's call, checked against the owner";
    EXPECT_EQ(Receiver(2, 2).refused, 0);
    ExpectNoErrors();
}

TEST_F(SceneViewsTest, ASceneLoadedTwiceNetworksItsFirstCopyAndLogsTheSecond) {
    NewClient();
    Join(0, "Ann", "Room", "", 4);
    LoadYard(0);
    // Taken after the first load, so the difference counts only what the second copy logs: 3
    // views, 3 errors.
    const std::size_t before = stages[0]->Log().ErrorCount();
    stage::Scene& second = stages[0]->GetScenes().LoadNow("yard", stage::LoadMode::Additive);
    EXPECT_EQ(stages[0]->Log().ErrorCount(), before + kPaths.size())
        << "one error for each view that meets another";
    // Reached through the returned scene, because View would find the first copy.
    EXPECT_EQ(second.RootObjects()[0]->Children()[1]->GetComponent<NetworkView>()->ViewId(), wire::kNoView);
    EXPECT_TRUE(wire::IsSceneView(View(0, 0)->ViewId()));
    EXPECT_EQ(Net(0).FindView(View(0, 0)->ViewId()), View(0, 0));
}

TEST_F(SceneViewsTest, UnloadingASceneForgetsItsViews) {
    for (std::size_t i = 0; i < 2; ++i) {
        NewClient();
        LoadYard(i);
        Join(i, "P" + std::to_string(i), "Room", "", 4);
    }
    // Collected before unloading, when View(1, which) still finds the scene.
    std::vector<wire::ViewId> ids;
    for (std::size_t which = 0; which < kPaths.size(); ++which)
        ids.push_back(View(1, which)->ViewId());
    stages[1]->GetScenes().Unload("yard");
    Tick(2);
    for (wire::ViewId id : ids)
        EXPECT_EQ(Net(1).FindView(id), nullptr);
    EXPECT_TRUE(Net(1).Views().empty());

    // What is said meanwhile waits for the scene to come back.
    View(0, 0)->Rpc("RpcMark", RpcTarget::Others, 5);
    Tick(2);
    LoadYard(1);
    EXPECT_EQ(View(1, 0)->ViewId(), ids[0]);
    // The reloaded scene has a fresh receiver, so {5} can only come from the call sent while the
    // scene was away.
    EXPECT_EQ(Receiver(1, 0).marks, std::vector{5});
    ExpectNoErrors();
}

}  // namespace
