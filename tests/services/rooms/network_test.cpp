/*
 * Runs several complete clients in one process against one in-process relay and checks that their
 * copies of a room agree. Each client is a stage of its own with its own network service and
 * transport, and the tests act on one client, tick all stages, then compare copies by view id.
 * Stages are ticked in the order they were added, so a client early in a frame cannot see what a
 * later one sends during its tick until the next frame. Refused actions are counted in the log of
 * the client concerned, apart from the relay's log. The last two tests use no relay: one runs
 * offline, the other over a transport that never answers.
 */
#include "services/rooms/network.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>

#include "base/random.h"
#include "server/in_process_relay.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace {

using services::Network;
using services::NetworkView;
using services::RequestResult;
using services::RpcTarget;

/// A networked unit for the tests: it records what reaches it.
class TestSoldier : public stage::Component {
public:
    // The strings are the names a remote call is looked up by, so a new remote method has to be
    // listed here as well as written.
    static void Describe(stage::Schema<TestSoldier>& schema) {
        schema.Field("health", &TestSoldier::health)
            .Remote("RpcApplyDamage", &TestSoldier::RpcApplyDamage)
            .Remote("RpcSetTeam", &TestSoldier::RpcSetTeam)
            .Remote("RpcInitMove", &TestSoldier::RpcInitMove)
            .Remote("RpcFail", &TestSoldier::RpcFail);
    }
    // Notes what the view already knew when this component woke. Afterwards -2 means that no view
    // was attached and -3 that Awake did not run, so neither can be mistaken for an id taken from
    // a view.
    void Awake() override {
        const NetworkView* view = GetComponent<NetworkView>();
        awakeView = view ? view->ViewId() : -2;
        awakeMine = view && view->IsMine();
    }
    void RpcApplyDamage(float damage) { health -= damage; }
    void RpcSetTeam(int value) { team = value; }
    void RpcInitMove(std::array<float, 3> to) { destination = to; }
    // Shows that an exception thrown by a call ends as one logged error on the receiver and does
    // not escape its tick.
    void RpcFail() { throw std::runtime_error("the call failed"); }

    float health = 100;
    // Stays at -1 until a team call arrives; the tests send teams from 0 up, so -1 proves that no
    // call was applied.
    int team = -1;
    std::array<float, 3> destination{};
    wire::ViewId awakeView = -3;
    bool awakeMine = false;
};
// Initialising this constant registers the type under the name that the templates below use.
const bool soldierRegistered = stage::RegisterComponent<TestSoldier>("TestSoldier");

/// A second component that takes one of the same calls.
class TestMover : public stage::Component {
public:
    // Lists the same name as TestSoldier on purpose: one call has to reach both components of a
    // unit.
    static void Describe(stage::Schema<TestMover>& schema) {
        schema.Remote("RpcInitMove", &TestMover::RpcInitMove);
    }
    void RpcInitMove(std::array<float, 3> to) { destination = to; }
    std::array<float, 3> destination{};
};
const bool moverRegistered = stage::RegisterComponent<TestMover>("TestMover");

// The local unit and its networked twin, which adds the view, as the game's content does.
constexpr const char* kUnitTemplate = R"({"object": {"name": "Unit", "components": [
    {"type": "TestSoldier"}, {"type": "TestMover", "enabled": false}]}})";
// The rate of 10 is what the streaming test counts against. The view is added by the extending
// template, yet it must have its id before the inherited TestSoldier wakes.
constexpr const char* kNetworkUnitTemplate = R"({"extends": "Unit", "object": {"name": "Network Unit",
    "components": [{"type": "NetworkView", "fields": {"streamRate": 10}}]}})";
constexpr const char* kHiddenTemplate = R"({"object": {"name": "Hidden", "active": false, "components": [
    {"type": "NetworkView"}, {"type": "TestSoldier"}]}})";

void AddTemplates(stage::Stage& stage) {
    // Instantiate takes the name from the path, not from the object: "Network Hidden" makes an
    // object that its template calls "Hidden". Each client gets all three templates, because a
    // twin is built in the client's own stage.
    stage.GetContent().AddText("templates/Unit.json", kUnitTemplate);
    stage.GetContent().AddText("templates/Network Unit.json", kNetworkUnitTemplate);
    stage.GetContent().AddText("templates/Network Hidden.json", kHiddenTemplate);
}

// The pointer leads into the stage, so it lives exactly as long as the stage. Moving a Client
// keeps it valid, since the stage itself stays on the heap.
struct Client {
    std::unique_ptr<stage::Stage> stage;
    Network* net = nullptr;
};

class NetworkTest : public testing::Test {
protected:
    // Members are destroyed in reverse order: the clients go first, while the relay they are
    // connected to still exists, and the relay goes before the log it was given.
    base::Log relayLog;
    server::InProcessRelay relay{relayLog};
    std::deque<Client> clients;  // references stay valid as clients join

    // Adds a client with its own stage and, unless told otherwise, ticks everyone until the relay
    // has greeted it. Passing false leaves the client unconnected, for tests that look at the
    // connecting itself. The user id is derived from the nickname, so "Ann" becomes "id-Ann".
    Client& Add(std::string nickname, bool connect = true) {
        Client c;
        c.stage = std::make_unique<stage::Stage>();
        AddTemplates(*c.stage);
        c.net = &c.stage->Get<Network>();
        c.net->SetTransport(relay.Connect());
        clients.push_back(std::move(c));
        Client& added = clients.back();
        if (connect) {
            bool done = false;
            added.net->Connect({nickname, "id-" + nickname}, [&done](const RequestResult& r) {
                EXPECT_TRUE(r.ok) << r.error;
                done = true;
            });
            TickUntil([&] { return done; });
        }
        return added;
    }

    // One frame for every client, in the order they were added.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            for (Client& c : clients)
                c.stage->Tick(1.0f / 60);
    }
    // Waits at most 100 frames, about 1.7 seconds of stage time. The condition is tested before
    // the first tick, so one that already holds costs no frame. The fatal assertion leaves just
    // this helper; the calling test goes on.
    void TickUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 100 && !condition(); ++i)
            Tick();
        ASSERT_TRUE(condition());
    }

    /// Ann creates "Room"; the others join it.
    void Gather(std::initializer_list<const char*> names) {
        // Clients come in one at a time, each waiting until it has joined. In a test that starts
        // with this call, index 0 is therefore the creator and master, and the other indexes
        // follow the order of the names.
        bool first = true;
        for (const char* name : names) {
            Client& c = Add(name);
            bool joined = false;
            auto done = [&joined](const RequestResult& r) {
                EXPECT_TRUE(r.ok) << r.error;
                joined = true;
            };
            // Both "inf" and "C0" are named for the lobby, but just "C0" gets a value; the lobby
            // test depends on that difference.
            if (first)
                c.net->CreateRoom("Room", "Forest", {4, true, true, {"inf", "C0"}},
                                  {{"C0", std::string("Room")}}, done);
            else
                c.net->JoinRoom("Room", done);
            TickUntil([&] { return joined; });
            first = false;
        }
        // Gives the clients that were already there time to hear of the last one to join.
        Tick(2);
    }

    Network& Net(std::size_t i) { return *clients[i].net; }
    stage::Stage& StageOf(std::size_t i) { return *clients[i].stage; }
    // Null when this client has no such view, which is what a test sees after a destroy or before
    // the object has arrived.
    TestSoldier* Soldier(std::size_t i, wire::ViewId view) {
        NetworkView* v = Net(i).FindView(view);
        return v ? v->GetComponent<TestSoldier>() : nullptr;
    }
    // The count runs on through the whole test, so a check in the middle needs an earlier count to
    // compare with, or must include the earlier errors.
    std::size_t Errors(std::size_t i) { return StageOf(i).Log().ErrorCount(); }
};

TEST_F(NetworkTest, RequestsAnswerInALaterFrameInOrderEvenAtTimeScaleZero) {
    Client& ann = Add("Ann", false);
    ann.stage->GetClock().SetTimeScale(0);
    std::vector<std::string> answers;
    const auto record = [&answers](std::string name) {
        // The name is copied into the callback, because the parameter is gone by the time the
        // answer comes.
        return [&answers, name](const RequestResult& r) {
            answers.push_back(name + (r.ok ? " ok" : " failed"));
        };
    };
    ann.net->Connect({"Ann", ""}, record("connect"));
    ann.net->CreateRoom("Early", "", {}, {}, record("create"));  // not connected yet
    ann.net->LeaveRoom(record("leave"));                         // not in a room
    EXPECT_TRUE(answers.empty()) << "nothing is answered inside the call";
    Tick();
    // The last two requests are bound to fail, but their answers have to queue behind the connect,
    // which needs the relay. Hence a few spare frames and not a fixed number.
    for (int i = 0; i < 5 && answers.size() < 3; ++i)
        Tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"connect ok", "create failed", "leave failed"}));

    ann.net->CreateRoom("Room", "", {}, {}, record("create"));
    ann.net->JoinRoom("Other", record("join"));  // already in a room, by then
    Tick();
    Tick();
    EXPECT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[3], "create ok");
    EXPECT_EQ(answers[4], "join failed");
    EXPECT_TRUE(ann.net->IsMasterClient());

    // A refused greeting leaves the client disconnected, free to try again.
    Client& nameless = Add("", false);
    std::optional<RequestResult> greeting;
    // A nickname of 500 characters is more than the relay takes, so the greeting comes back as a
    // bad value.
    nameless.net->Connect({std::string(500, 'n'), ""}, [&greeting](const RequestResult& r) { greeting = r; });
    TickUntil([&] { return greeting.has_value(); });
    EXPECT_EQ(greeting->code, wire::ErrorCode::BadValue);
    EXPECT_EQ(nameless.net->State(), services::ConnectionState::Disconnected);
    // Without this the next wait would end at once on the old answer.
    greeting.reset();
    nameless.net->Connect({"Short", ""}, [&greeting](const RequestResult& r) { greeting = r; });
    TickUntil([&] { return greeting.has_value(); });
    EXPECT_TRUE(greeting->ok) << greeting->error;

    // A request that the relay refuses is answered with its error.
    Client& bo = Add("Bo");
    std::optional<RequestResult> refused;
    bo.net->JoinRoom("Nowhere", [&refused](const RequestResult& r) { refused = r; });
    TickUntil([&] { return refused.has_value(); });
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->code, wire::ErrorCode::RoomNotFound);
}

TEST_F(NetworkTest, TheCreatorHearsOfItsRoomBeforeItJoinsAndOfEveryRefusal) {
    Client& ann = Add("Ann");
    Client& bo = Add("Bo");
    std::vector<std::string> heard;
    for (Client* c : {&ann, &bo}) {
        const std::string who = c == &ann ? "Ann " : "Bo ";
        // The prefix is captured by value, since it goes out of scope at the end of each pass
        // while the handlers stay on the clients.
        c->net->OnCreatedRoom.Add([&heard, who] { heard.push_back(who + "created"); });
        c->net->OnCreateRoomFailed.Add(
            [&heard, who](const std::string& why) { heard.push_back(who + "failed: " + why); });
        c->net->OnJoinedRoom.Add([&heard, who] { heard.push_back(who + "joined"); });
    }
    ann.net->CreateRoom("Room", "", {}, {});
    TickUntil([&] { return ann.net->InRoom(); });
    bo.net->CreateRoom("Room", "", {}, {});  // the name is taken
    // Three entries by now: Ann created, Ann joined, Bo failed.
    TickUntil([&] { return heard.size() == 3; });
    bo.net->JoinRoom("Room");  // a join is no creation
    TickUntil([&] { return bo.net->InRoom(); });
    ann.net->CreateRoom("Second", "", {}, {});  // refused before it is sent: already in a room
    TickUntil([&] { return heard.size() == 5; });
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[0], "Ann created");
    EXPECT_EQ(heard[1], "Ann joined");
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The rest of the line is the relay's wording, whereas the last entry is refused by the client
    // itself and is compared in full.
    EXPECT_EQ(heard[2].rfind("Bo failed: ", 0), 0u) << heard[2];
    EXPECT_EQ(heard[3], "Bo joined");
    EXPECT_EQ(heard[4], "Ann failed: already in a room");
}

TEST_F(NetworkTest, AnInstantiatedObjectAppearsOnEveryClientWithOneId) {
    Gather({"Ann", "Bo", "Cy"});
    stage::Object& made = Net(0).Instantiate("Network Unit", {1, 2, 3});
    // Read before any tick: the object, its id and its owner are complete when Instantiate
    // returns, without an answer from the relay.
    const NetworkView* view = made.GetComponent<NetworkView>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->ViewId(), wire::kNoView);
    EXPECT_TRUE(view->IsMine());
    EXPECT_EQ(view->OwnerActor(), Net(0).LocalActor());
    EXPECT_EQ(made.GetComponent<TestSoldier>()->awakeView, view->ViewId()) << "the view wakes first";
    EXPECT_TRUE(made.GetComponent<TestSoldier>()->awakeMine);
    Tick(2);
    // Bo's and Cy's twins carry the same id and the position given by Ann, but belong to neither
    // of them, already at the moment they wake.
    for (std::size_t i : {1u, 2u}) {
        NetworkView* twin = Net(i).FindView(view->ViewId());
        ASSERT_NE(twin, nullptr) << "client " << i;
        EXPECT_FALSE(twin->IsMine());
        EXPECT_FALSE(twin->GetComponent<TestSoldier>()->awakeMine);
        EXPECT_EQ(twin->GetComponent<TestSoldier>()->awakeView, view->ViewId());
        EXPECT_EQ(twin->GetTransform().Position(), stage::Vec3(1, 2, 3));
        EXPECT_EQ(twin->TemplateName(), "Network Unit");
    }
    // Ids are unique in the room, whoever makes them.
    const wire::ViewId other = Net(1).Instantiate("Network Unit").GetComponent<NetworkView>()->ViewId();
    // Bo's id is compared before any tick, so his client must have picked it without asking, and
    // still without a clash.
    EXPECT_NE(other, view->ViewId());

    // Copied first, because the view goes with the object that is destroyed next.
    const wire::ViewId id = view->ViewId();
    Net(0).Destroy(made);
    Tick(2);
    for (std::size_t i : {0u, 1u, 2u})
        EXPECT_EQ(Net(i).FindView(id), nullptr) << "client " << i;
    // Bo's unit stays: the destroy names one object, not everything made from the template.
    EXPECT_NE(Net(2).FindView(other), nullptr);
    for (std::size_t i : {0u, 1u, 2u})
        EXPECT_EQ(Errors(i), 0u);
}

TEST_F(NetworkTest, RemoteCallsReachTheComponentsThatListThemByName) {
    Gather({"Ann", "Bo", "Cy"});
    NetworkView& unit = *Net(0).Instantiate("Network Unit").GetComponent<NetworkView>();
    NetworkView& hidden = *Net(0).Instantiate("Network Hidden").GetComponent<NetworkView>();
    Tick(2);

    unit.Rpc("RpcApplyDamage", RpcTarget::All, 10.0f);
    EXPECT_EQ(unit.GetComponent<TestSoldier>()->health, 90) << "a call for all runs here at once";
    unit.Rpc("RpcSetTeam", RpcTarget::OthersBuffered, 2);
    // The target leaves out the caller, buffered or not, so Ann's own copy keeps its -1.
    EXPECT_EQ(unit.GetComponent<TestSoldier>()->team, -1);
    // Both components that list the call get it, the disabled one too.
    unit.Rpc("RpcInitMove", RpcTarget::Others, std::array<float, 3>{4, 5, 6});
    // An inactive object still receives calls.
    hidden.Rpc("RpcApplyDamage", RpcTarget::Others, 25.0f);
    Tick(2);
    for (std::size_t i : {1u, 2u}) {
        TestSoldier* soldier = Soldier(i, unit.ViewId());
        ASSERT_NE(soldier, nullptr);
        // The one call for all ran once on each client: 100 - 10 = 90. A second delivery would
        // show as 80.
        EXPECT_EQ(soldier->health, 90);
        EXPECT_EQ(soldier->team, 2);
        EXPECT_EQ(soldier->destination, (std::array<float, 3>{4, 5, 6}));
        EXPECT_EQ(soldier->GetComponent<TestMover>()->destination, (std::array<float, 3>{4, 5, 6}));
        // The soldier is found and called on an object that was made inactive: 100 - 25 = 75.
        EXPECT_EQ(Soldier(i, hidden.ViewId())->health, 75);
        EXPECT_EQ(Errors(i), 0u);
    }

    // Calls from a non-owner are relayed too.
    Net(2).FindView(unit.ViewId())->Rpc("RpcApplyDamage", RpcTarget::Others, 1.0f);
    Tick(2);
    // Cy's call took 1 from Ann's copy, 90 to 89, and from Bo's, while Cy's own copy was left out
    // and stays at 90.
    EXPECT_EQ(unit.GetComponent<TestSoldier>()->health, 89);

    // Unknown names, wrong types, failing calls and non-finite numbers are logged and dropped.
    const std::size_t before = Errors(1);
    unit.Rpc("RpcNobodyListens", RpcTarget::Others);
    unit.Rpc("RpcSetTeam", RpcTarget::Others, std::string("two"));
    unit.Rpc("RpcFail", RpcTarget::Others);
    unit.Rpc("RpcApplyDamage", RpcTarget::Others, std::numeric_limits<float>::quiet_NaN());
    // None of these four calls is for the caller, so the first three cannot fail on Ann's side;
    // they fail where they arrive.
    EXPECT_EQ(Errors(0), 1u) << "the non-finite call is refused before it is sent";
    Tick(2);
    // One error each for the unknown name, the string given for a number and the exception. A
    // later call is still handled after an earlier one has failed.
    EXPECT_EQ(Errors(1), before + 3);
    EXPECT_EQ(Soldier(1, unit.ViewId())->team, 2);
    // Had the non-finite number come through, health would not be a number any more, since NaN
    // spreads through subtraction.
    EXPECT_EQ(Soldier(1, unit.ViewId())->health, 89);
    // Names and argument types are matched by the receiving client, so these mistakes are no
    // errors to the relay.
    EXPECT_EQ(relayLog.ErrorCount(), 0u);
}

TEST_F(NetworkTest, OwnershipMovesAndOnlyTheOwnerActs) {
    Gather({"Ann", "Bo", "Cy"});
    NetworkView& unit = *Net(0).Instantiate("Network Unit").GetComponent<NetworkView>();
    Tick(2);
    const wire::ActorId bo = Net(1).LocalActor();
    std::vector<wire::ActorId> seenByCy;
    // Attached to Cy's copy, who neither gives nor receives the unit, to show that bystanders are
    // told as well.
    Net(2).FindView(unit.ViewId())->OnOwnerChanged.Add([&seenByCy](wire::ActorId a) {
        seenByCy.push_back(a);
    });

    unit.TransferOwnership(bo);
    EXPECT_EQ(unit.OwnerActor(), bo) << "the writer sees its change at once";
    EXPECT_FALSE(unit.IsMine());
    Tick(2);
    EXPECT_TRUE(Net(1).FindView(unit.ViewId())->IsMine());
    // Exactly one notice for one transfer.
    EXPECT_EQ(seenByCy, std::vector{bo});

    // Someone who does not own it cannot give it away or destroy it.
    NetworkView& cysCopy = *Net(2).FindView(unit.ViewId());
    // Cy's client refuses both attempts itself: each adds an error to its own log, and after two
    // frames the unit still exists everywhere it is looked for, with Bo as owner.
    cysCopy.TransferOwnership(Net(2).LocalActor());
    Net(2).Destroy(cysCopy.Owner());
    EXPECT_EQ(Errors(2), 2u);
    Tick(2);
    EXPECT_NE(Net(0).FindView(unit.ViewId()), nullptr);
    EXPECT_EQ(Net(2).FindView(unit.ViewId())->OwnerActor(), bo);

    // The new owner streams; the others read.
    NetworkView& bosCopy = *Net(1).FindView(unit.ViewId());
    bosCopy.SetStreamValue(120.5f);
    Tick(2);
    EXPECT_EQ(unit.StreamValue(), 120.5f);
    EXPECT_EQ(Net(2).FindView(unit.ViewId())->StreamValue(), 120.5f);

    // Giving it to the room makes the master act for it; a value written just before goes out first.
    bosCopy.SetStreamValue(7);
    bosCopy.TransferOwnership(wire::kRoomActor);
    Tick(2);
    // The owner is now the room and not a player, so the view counts as Ann's because she is the
    // master. That is also what entitles her to destroy it below.
    EXPECT_TRUE(Net(0).FindView(unit.ViewId())->IsMine());
    // Ten sends a second means one in six frames, and just two frames had passed since the write
    // before. The 7 gets through because the transfer sends it first; afterwards Bo could not
    // write it.
    EXPECT_EQ(Net(2).FindView(unit.ViewId())->StreamValue(), 7);
    EXPECT_FALSE(Net(1).FindView(unit.ViewId())->IsMine());
    const wire::ViewId id = unit.ViewId();
    Net(0).Destroy(unit.Owner());
    Tick(2);
    EXPECT_EQ(Net(1).FindView(id), nullptr);
    EXPECT_EQ(relayLog.ErrorCount(), 0u);
}

TEST_F(NetworkTest, PropertiesAreSeenByTheWriterAtOnceAndAgreeEverywhere) {
    Gather({"Ann", "Bo", "Cy"});
    Net(1).SetLocalPlayerProperties({{"tmsState", std::int32_t{1}}});
    EXPECT_EQ(Net(1).LocalPlayer()->properties.at("tmsState"), base::Value(std::int32_t{1}));
    // An empty value removes its key. "C0" was set when Gather created the room, so there is
    // something to remove here.
    Net(0).SetRoomProperties({{"wc", true}, {"C0", std::monostate{}}});
    EXPECT_EQ(Net(0).Room()->properties.at("wc"), base::Value(true));
    EXPECT_FALSE(Net(0).Room()->properties.contains("C0"));
    // Two writes at nearly the same moment: the one the relay takes last wins everywhere.
    Net(1).SetRoomProperties({{"inf", std::string("from Bo")}});
    Net(2).SetRoomProperties({{"inf", std::string("from Cy")}});
    Tick(3);
    // After three frames the copies must match, including on Bo, whose own write showed on his
    // side first and may since have been replaced.
    for (std::size_t i : {0u, 1u, 2u}) {
        const services::RoomInfo& room = *Net(i).Room();
        // Compared with Cy's copy and not with a fixed text: the test demands agreement, whichever
        // of the two writes won.
        EXPECT_EQ(room.properties.at("inf"), Net(2).Room()->properties.at("inf")) << "client " << i;
        EXPECT_EQ(room.properties.at("wc"), base::Value(true));
        EXPECT_FALSE(room.properties.contains("C0"));
        EXPECT_EQ(Net(i).FindPlayer(Net(1).LocalActor())->properties.at("tmsState"),
                  base::Value(std::int32_t{1}));
    }
}

TEST_F(NetworkTest, WritesInstantiationsAndCallsArriveInTheOrderTheyWereMade) {
    Gather({"Ann", "Bo"});
    std::vector<std::string> seen;
    // Runs on Bo's client and notes which views exist at the very moment a change is announced.
    // The changes must contain "step", since looking up a missing key throws; both writes below
    // carry it.
    Net(1).OnRoomPropertiesChanged.Add([&](const wire::Properties& changes) {
        const auto& step = changes.at("step");
        std::string line = "step " + std::to_string(std::get<std::int32_t>(step));
        for (NetworkView* view : Net(1).Views())
            line += ", unit of team " + std::to_string(view->GetComponent<TestSoldier>()->team);
        seen.push_back(line);
    });
    Net(0).SetRoomProperties({{"step", std::int32_t{1}}});
    NetworkView& unit = *Net(0).Instantiate("Network Unit").GetComponent<NetworkView>();
    unit.Rpc("RpcSetTeam", RpcTarget::Others, 5);
    Net(0).SetRoomProperties({{"step", std::int32_t{2}}});
    Tick(2);
    // At step 1 there was no unit. At step 2 it existed and its team was already 5, so both the
    // instantiation and the call took effect between the two writes. A late call would have shown
    // team -1.
    EXPECT_EQ(seen, (std::vector<std::string>{"step 1", "step 2, unit of team 5"}));
}

TEST_F(NetworkTest, AStreamedValueIsSentAtItsRate) {
    Gather({"Ann", "Bo"});
    NetworkView& timer = *Net(0).Instantiate("Network Unit").GetComponent<NetworkView>();
    timer.SetStreamValue(180);
    Tick(2);
    NetworkView& copy = *Net(1).FindView(timer.ViewId());
    EXPECT_EQ(copy.StreamValue(), 180);
    // Written every frame, sent ten times a second: the reader lags by at most a tenth.
    std::vector<float> received;
    // Sixty frames make one second, in which the value falls evenly from 180 to 179.
    for (int frame = 1; frame <= 60; ++frame) {
        timer.SetStreamValue(180.0f - frame / 60.0f);
        Tick();
        // Keeps a value when it differs from the last one kept. The first entry may still be the
        // 180 sent before the loop, which together with frame rounding explains the range of 9 to
        // 12 around the expected ten.
        if (received.empty() || received.back() != copy.StreamValue())
            received.push_back(copy.StreamValue());
    }
    EXPECT_GE(received.size(), 9u);
    EXPECT_LE(received.size(), 12u);
    // The value falls by 0.1 in a tenth of a second; the extra 0.01 covers rounding.
    EXPECT_NEAR(copy.StreamValue(), 179.0f, 0.11f);
    // Others may not write it.
    copy.SetStreamValue(3);
    EXPECT_EQ(Errors(1), 1u);
    // A player who joins later starts from the last value sent.
    Tick(10);
    Client& cy = Add("Cy");
    bool joined = false;
    cy.net->JoinRoom("Room", [&joined](const RequestResult& r) { joined = r.ok; });
    // Waits for the view as well as the answer, as the object need not be there yet when the join
    // is answered.
    TickUntil([&] { return joined && cy.net->FindView(timer.ViewId()); });
    EXPECT_EQ(cy.net->FindView(timer.ViewId())->StreamValue(), timer.StreamValue());
}

TEST_F(NetworkTest, TheMasterLeavingMidGameLeavesTwoClientsThatAgree) {
    Gather({"Ann", "Bo", "Cy"});
    const wire::ActorId ann = Net(0).LocalActor();
    const wire::ActorId bo = Net(1).LocalActor();
    // Belongs to the room and not to Ann, so it has to survive her leaving, unlike the unit she
    // makes next.
    NetworkView& baseView = *Net(0).InstantiateRoomObject("Network Unit").GetComponent<NetworkView>();
    // The tests below go by id, because Ann's client drops its objects when she leaves and her
    // references end with them.
    const wire::ViewId baseId = baseView.ViewId();
    const wire::ViewId annUnit = Net(0).Instantiate("Network Unit").GetComponent<NetworkView>()->ViewId();
    NetworkView& boUnitView = *Net(1).Instantiate("Network Unit").GetComponent<NetworkView>();
    const wire::ViewId boUnit = boUnitView.ViewId();
    Tick(2);
    baseView.Rpc("RpcSetTeam", RpcTarget::AllBuffered, 0);
    // Bo calls on an object he does not own. Together with Ann's call before it, this sets up the
    // replay at the end: a buffered call belongs to whoever sent it, not to the object's owner.
    Net(1).FindView(baseId)->Rpc("RpcApplyDamage", RpcTarget::AllBuffered, 5.0f);
    boUnitView.Rpc("RpcSetTeam", RpcTarget::AllBuffered, 1);
    Tick(2);

    struct Seen {
        std::vector<std::string> events;
    };
    std::vector<Seen> seen(3);
    for (std::size_t i : {1u, 2u}) {
        Network& net = Net(i);
        // Asks the client for its role inside the handler, so the change must be complete before
        // it is announced.
        net.OnMasterSwitched.Add([&seen, i, &net](const services::RoomPlayer& p) {
            seen[i].events.push_back("master " + p.nickname + (net.IsMasterClient() ? " (me)" : ""));
        });
        net.OnPlayerLeft.Add([&seen, i, &net](const services::RoomPlayer& p) {
            seen[i].events.push_back("left " + p.nickname + ", master " + std::to_string(net.MasterActor()));
        });
    }
    bool left = false;
    Net(0).LeaveRoom([&left](const RequestResult& r) { left = r.ok; });
    TickUntil([&] { return left; });
    // Ann has her answer; these frames are for the two who stay to hear of it.
    Tick(2);

    EXPECT_FALSE(Net(0).InRoom());
    EXPECT_EQ(Net(0).FindView(baseId), nullptr) << "a client that leaves drops the room's objects";
    // The new master is announced before the departure, so a handler for the departure already
    // finds Bo's actor number as master.
    EXPECT_EQ(seen[1].events,
              (std::vector<std::string>{"master Bo (me)", "left Ann, master " + std::to_string(bo)}));
    EXPECT_EQ(seen[2].events,
              (std::vector<std::string>{"master Bo", "left Ann, master " + std::to_string(bo)}));
    for (std::size_t i : {1u, 2u}) {
        Network& net = Net(i);
        EXPECT_EQ(net.MasterActor(), bo);
        EXPECT_EQ(net.Room()->players.size(), 2u);
        EXPECT_EQ(net.FindPlayer(ann), nullptr);
        EXPECT_EQ(net.FindView(annUnit), nullptr) << "the leaver's own objects go";
        ASSERT_NE(net.FindView(baseId), nullptr) << "room objects stay";
        EXPECT_EQ(net.FindView(baseId)->IsMine(), i == 1) << "the new master acts for them";
        // The departure does not undo calls already applied: team 0 from Ann and 100 - 5 = 95 from
        // Bo remain on the running clients.
        EXPECT_EQ(Soldier(i, baseId)->team, 0);
        EXPECT_EQ(Soldier(i, baseId)->health, 95);
        EXPECT_EQ(Soldier(i, boUnit)->team, 1);
    }
    // Half a second more, to catch anything that arrives late, such as a dropped unit coming back.
    // The room's object and Bo's unit are the two that remain.
    Tick(30);
    EXPECT_EQ(StageOf(1).FindObjectsOfType<TestSoldier>().size(), 2u);
    EXPECT_EQ(StageOf(2).FindObjectsOfType<TestSoldier>().size(), 2u);

    // A player who joins now is replayed only what is left: Ann's calls went with her.
    Client& dee = Add("Dee");
    bool joined = false;
    dee.net->JoinRoom("Room", [&joined](const RequestResult& r) { joined = r.ok; });
    TickUntil([&] { return joined; });
    Tick(2);
    EXPECT_EQ(dee.net->Views().size(), 2u);
    // Dee is the fourth client added, hence index 3. Her copy starts from the template, so it
    // shows just what was replayed.
    TestSoldier* replayed = Soldier(3, baseId);
    ASSERT_NE(replayed, nullptr);
    EXPECT_EQ(replayed->team, -1) << "the departed master's buffered call is gone";
    // Bo is still in the room, so his buffered call is replayed and takes 5 from 100.
    EXPECT_EQ(replayed->health, 95);
    EXPECT_EQ(Soldier(3, boUnit)->team, 1);
    for (std::size_t i : {1u, 2u, 3u})
        EXPECT_EQ(Errors(i), 0u);
}

TEST_F(NetworkTest, ClientsAgreeAfterRandomTrafficSettles) {
    Gather({"Ann", "Bo", "Cy"});
    // A fixed seed repeats the same choices on each run, so a failure can be followed step by
    // step.
    base::Random random(7);
    for (int step = 0; step < 400; ++step) {
        // The upper bound is excluded: 0, 1 or 2, one for each client.
        Network& net = Net(static_cast<std::size_t>(random.Range(0, 3)));
        // Gathered anew in each step, because objects are destroyed and change owner between steps
        // and old pointers could be stale.
        std::vector<NetworkView*> mine;
        for (NetworkView* view : net.Views())
            if (view->IsMine())
                mine.push_back(view);
        // Null when the client owns nothing at the moment; the cases that need a view then do
        // nothing.
        NetworkView* some =
            mine.empty() ? nullptr
                         : mine[static_cast<std::size_t>(random.Range(0, static_cast<int>(mine.size())))];
        const wire::ActorId someone = net.Room()->players[static_cast<std::size_t>(random.Range(0, 3))].actor;
        switch (random.Range(0, 6)) {
            case 0:
                // The second draw happens for the master alone, since the condition stops early
                // for the others. Other clients make objects of their own instead.
                if (net.IsMasterClient() && random.Range(0, 2))
                    net.InstantiateRoomObject("Network Unit");
                else
                    net.Instantiate("Network Unit");
                break;
            case 1:
                if (some)
                    net.Destroy(some->Owner());
                break;
            case 2:
                // Two times in three the view goes to one of the three players, possibly to its
                // present owner; otherwise it goes to the room, and the master acts for it.
                if (some)
                    some->TransferOwnership(random.Range(0, 3) ? someone : wire::kRoomActor);
                break;
            case 3:
                net.SetRoomProperties({{"inf", std::to_string(step)}});
                break;
            case 4:
                net.SetLocalPlayerProperties({{"step", std::int32_t{step}}});
                break;
            case 5:
                if (some)
                    some->SetStreamValue(static_cast<float>(step));
                break;
        }
        // A frame passes after about every third step, so changes by different clients overlap
        // before they have heard of each other. Those overlaps are what has to settle.
        if (random.Range(0, 3) == 0)
            Tick();
    }
    // Longer than the interval between two sends, so the last streamed values have arrived too.
    Tick(10);
    // Puts a client's whole view of the room into one text. Because it is built in iteration
    // order, the clients must agree on the order of players and views as well as on their values.
    // Each player needs a "step" by now, or the lookup throws.
    const auto summary = [this](std::size_t i) {
        std::string text = "master " + std::to_string(Net(i).MasterActor());
        for (const auto& [key, value] : Net(i).Room()->properties)
            text += " " + key + "=" +
                    (std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "?");
        for (const services::RoomPlayer& p : Net(i).Room()->players)
            text += " p" + std::to_string(p.actor) + "=" +
                    std::to_string(std::get<std::int32_t>(p.properties.at("step")));
        for (NetworkView* view : Net(i).Views())
            text += " v" + std::to_string(view->ViewId()) + ":" + std::to_string(view->OwnerActor()) + ":" +
                    std::to_string(view->StreamValue());
        return text;
    };
    // Guards against an empty success: with hardly any views left, agreement would say little.
    EXPECT_GT(Net(0).Views().size(), 3u);
    EXPECT_EQ(summary(1), summary(0));
    EXPECT_EQ(summary(2), summary(0));
    for (std::size_t i : {0u, 1u, 2u})
        EXPECT_EQ(Errors(i), 0u);
    EXPECT_EQ(relayLog.ErrorCount(), 0u);
}

TEST_F(NetworkTest, TheLobbyListsRoomsWithTheirLobbyProperties) {
    Gather({"Ann"});
    Client& lou = Add("Lou");
    bool inLobby = false;
    // The lobby has the name that Gather gives when it creates the room, so this room is in its
    // list.
    lou.net->JoinLobby("Forest", [&inLobby](const RequestResult& r) { inLobby = r.ok; });
    TickUntil([&] { return inLobby && !lou.net->RoomList().empty(); });
    // Refers into the client's list, so it is read before later ticks change that list.
    const wire::RoomListing& row = lou.net->RoomList().front();
    EXPECT_EQ(row.name, "Room");
    EXPECT_EQ(row.properties.count("C0"), 1u);
    EXPECT_EQ(row.properties.count("inf"), 0u) << "a room without \"inf\" is listed without it";

    Net(0).SetRoomState(false, false);
    Tick(2);
    // Lou did not ask again: the change reaches a client that is in the lobby by itself.
    EXPECT_TRUE(lou.net->RoomList().empty()) << "a closed room leaves the list";
}

TEST_F(NetworkTest, ALostConnectionFailsWaitingRequestsAndIsTold) {
    Gather({"Ann"});
    // A starting text, so that an empty reason can be told from no event at all.
    std::string reason = "none";
    Net(0).OnDisconnected.Add([&reason](const std::string& r) { reason = r; });
    std::optional<RequestResult> leave;
    Net(0).LeaveRoom([&leave](const RequestResult& r) { leave = r; });
    Net(0).Disconnect();
    // The state changes inside the call, but the waiting request is answered in the next frame
    // like any other.
    EXPECT_FALSE(Net(0).InRoom());
    EXPECT_FALSE(leave.has_value());
    Tick();
    ASSERT_TRUE(leave.has_value());
    // The request counts as failed although the client is out of the room, because the relay's
    // answer can no longer arrive.
    EXPECT_FALSE(leave->ok);
    // A disconnect asked for by the client itself is announced with an empty reason.
    EXPECT_EQ(reason, "");
    // Ann was alone in the room, so it disappears with her connection.
    EXPECT_EQ(relay.GetRelay().RoomCount(), 0u);
}

TEST(NetworkOffline, EverythingWorksLocallyAndSendsAreHarmless) {
    stage::Stage stage;
    AddTemplates(stage);
    Network& net = stage.Get<Network>();
    // Set before connecting. No transport is given in this test, so everything that follows has to
    // be answered by the client itself.
    net.SetOfflineMode(true);
    std::vector<std::string> answers;
    net.Connect({"Solo", ""}, [&](const RequestResult& r) { answers.push_back(r.ok ? "connect" : r.error); });
    net.CreateRoom("Local", "", {}, {},
                   [&](const RequestResult& r) { answers.push_back(r.ok ? "create" : r.error); });
    stage.Tick(1.0f / 60);
    stage.Tick(1.0f / 60);
    // The same request as before, now made after the connection was answered, so it succeeds.
    net.CreateRoom("Local", "", {}, {},
                   [&](const RequestResult& r) { answers.push_back(r.ok ? "create" : r.error); });
    stage.Tick(1.0f / 60);
    stage.Tick(1.0f / 60);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], "connect");
    EXPECT_EQ(answers[1], "not connected") << "made before the connection was answered";
    EXPECT_EQ(answers[2], "create");
    ASSERT_TRUE(net.InRoom());
    EXPECT_TRUE(net.IsMasterClient());

    NetworkView& unit = *net.Instantiate("Network Unit").GetComponent<NetworkView>();
    EXPECT_TRUE(unit.IsMine());
    unit.Rpc("RpcApplyDamage", RpcTarget::AllBuffered, 30.0f);
    unit.Rpc("RpcSetTeam", RpcTarget::Others, 3);
    unit.SetStreamValue(2);
    net.SetRoomProperties({{"wc", false}});
    net.SetLocalPlayerProperties({{"clState", std::int32_t{1}}});
    stage.Tick(1.0f / 60);
    // The call for all runs here, 100 - 30 = 70, while the one for others finds nobody and leaves
    // the team at -1.
    EXPECT_EQ(unit.GetComponent<TestSoldier>()->health, 70);
    EXPECT_EQ(unit.GetComponent<TestSoldier>()->team, -1);
    EXPECT_EQ(net.Room()->properties.at("wc"), base::Value(false));
    EXPECT_EQ(net.LocalPlayer()->properties.at("clState"), base::Value(std::int32_t{1}));
    net.Destroy(unit.Owner());
    stage.Tick(1.0f / 60);
    EXPECT_TRUE(net.Views().empty());
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

/// A transport that opens and then hears nothing.
class SilentTransport : public wire::Transport {
public:
    void Open() override { opened = true; }
    void Send(wire::Bytes) override {}
    void Close() override { closed = true; }
    // Reports neither an opened connection nor a message nor a loss, so the client's own timeout
    // is the one thing that can end the attempt.
    std::vector<wire::TransportEvent> Poll() override { return {}; }
    bool opened = false;
    bool closed = false;
};

TEST(NetworkTimeout, AConnectionThatIsNeverAnsweredFails) {
    stage::Stage stage;
    Network& net = stage.Get<Network>();
    auto transport = std::make_unique<SilentTransport>();
    // Read again after the timeout, so the test relies on the client keeping the transport object
    // once it has closed it.
    SilentTransport& silent = *transport;
    net.SetTransport(std::move(transport));
    net.SetConnectTimeout(2);
    std::optional<RequestResult> result;
    std::string reason = "none";
    net.OnDisconnected.Add([&reason](const std::string& r) { reason = r; });
    net.Connect({"Ann", ""}, [&result](const RequestResult& r) { result = r; });
    // With game time standing still, the timeout has to be measured in unscaled time.
    stage.GetClock().SetTimeScale(0);
    // Allows six seconds, three times the timeout, and stops as soon as there is an answer. The
    // upper bound of 2.3 checked below leaves room for about three frames.
    for (int i = 0; i < 60 && !result; ++i)
        stage.Tick(0.1f);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_TRUE(silent.opened && silent.closed);
    EXPECT_GE(stage.GetClock().UnscaledTime(), 2.0);
    EXPECT_LE(stage.GetClock().UnscaledTime(), 2.3);
    // Gives the disconnect event one more frame, as it may follow the answer to the request.
    stage.Tick(0.1f);
    EXPECT_NE(reason.find("did not answer"), std::string::npos) << reason;
}

}  // namespace
