/*
 * Drives the relay directly in memory, handing encoded client messages to Receive and decoding
 * what comes back through each connection's callback. Answers are in a peer's inbox by the time
 * Send returns, so the tests need no waiting. A peer must greet the relay first, then create or
 * join a room, and its view ids are built from the actor number it gets there. Checks take
 * messages out of the inbox by type, so a later check sees what came since the last one of that
 * type, and the order of checks matters.
 */
#include "server/relay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "services/wire/codec.h"

namespace {

using namespace wire;
using server::Relay;

/// One connection to the relay that decodes what it is sent.
struct Peer {
    Relay& relay;
    server::ConnectionId id = 0;
    // Holds the messages in the order they arrived, on which the replay tests rely when they read
    // it by index.
    std::vector<RelayMessage> inbox;
    // Raised before each use, so the first request is 1; a failure with request 0 therefore
    // answers no request sent through Send.
    std::uint32_t request = 0;
    // Not kept up to date by the peer itself: it has to be set from RoomJoined before view ids are
    // built, and it keeps its value after the peer leaves.
    ActorId actor = kRoomActor;

    explicit Peer(Relay& r) : relay(r) {
        // The callback captures this, so a peer must stay at one address while its connection may
        // still be sent something.
        id = relay.Accept([this](Bytes bytes) {
            auto decoded = DecodeRelayMessage(bytes);
            // Leaves only the callback. The undecodable message is reported and stays out of the
            // inbox.
            ASSERT_TRUE(decoded) << decoded.error;
            inbox.push_back(std::move(*decoded.message));
        });
    }

    template <class M>
    void Send(M message) {
        // Overwrites the request number, which is why the tests write 0 in that field.
        message.request = ++request;
        relay.Receive(id, Encode(ClientMessage(std::move(message))));
    }

    /// Every message of type M received so far, taken out of the inbox.
    template <class M>
    std::vector<M> Take() {
        std::vector<M> taken;
        // Messages of other types stay in the inbox in their order; those that match are moved out
        // before they are erased.
        std::erase_if(inbox, [&](RelayMessage& m) {
            if (auto* match = std::get_if<M>(&m)) {
                taken.push_back(std::move(*match));
                return true;
            }
            return false;
        });
        return taken;
    }
    // A wrong count is reported without ending the test: none gives a default M, and several give
    // the first. In each case all of them leave the inbox.
    template <class M>
    M TakeOne() {
        auto all = Take<M>();
        EXPECT_EQ(all.size(), 1u) << M::kName;
        return all.empty() ? M{} : all.front();
    }
    // Takes the failures out, so each call covers the requests since the previous one. An empty
    // result means that none of those was refused.
    std::vector<ErrorCode> Errors() {
        std::vector<ErrorCode> codes;
        for (const Failed& f : Take<Failed>())
            codes.push_back(f.code);
        return codes;
    }
};

class RelayTest : public testing::Test {
protected:
    // The order of these members matters: the relay is built on the log, and the peers are
    // destroyed before the relay they refer to.
    base::Log log;
    Relay relay{log};
    // Pointers keep each peer at a fixed address while the vector grows, for the sake of its
    // callback and of the references the tests hold.
    std::vector<std::unique_ptr<Peer>> peers;

    // The greeting uses up request 1, so the next thing the peer sends is request 2. Its user id
    // is "id-" and the nickname.
    Peer& Greeted(std::string nickname) {
        peers.push_back(std::make_unique<Peer>(relay));
        Peer& p = *peers.back();
        p.Send(Hello{0, kProtocolVersion, nickname, "id-" + nickname});
        EXPECT_EQ(p.Take<Welcome>().size(), 1u);
        return p;
    }
    // The room is always called "Room", so a test can hold one such room at a time, and its
    // creator starts as master.
    Peer& Creator(std::string nickname, RoomOptions options = {}, Properties properties = {}) {
        Peer& p = Greeted(std::move(nickname));
        p.Send(CreateRoom{0, "Room", "Forest", std::move(options), std::move(properties)});
        p.actor = p.TakeOne<RoomJoined>().self;
        return p;
    }
    // Takes out just the RoomJoined. What the room replays to a newcomer stays in the inbox and
    // may have to be cleared.
    Peer& Joiner(std::string nickname) {
        Peer& p = Greeted(std::move(nickname));
        p.Send(JoinRoom{0, "Room"});
        p.actor = p.TakeOne<RoomJoined>().self;
        return p;
    }
    // Needs a peer that is already in a room. For actor 2 and n = 1 the id is 2 * kViewsPerActor +
    // 1; n = 0 is refused by the relay, which one test uses.
    static ViewRecord View(const Peer& p, int n, ActorId owner) {
        ViewRecord v;
        v.view = p.actor * kViewsPerActor + n;
        v.templateName = "Network Unit";
        v.owner = owner;
        return v;
    }
};

TEST_F(RelayTest, JoiningGivesTheRoomAsItIsAndTellsTheOthers) {
    Peer& ann = Creator("Ann", {4, true, true, {}}, {{"wc", false}});
    // Set before Bo joins, so the value must reach him as part of the room's state and not as a
    // change.
    ann.Send(SetPlayerProperties{0, ann.actor, {{"inf", std::string("{}")}}});
    Peer& bo = Greeted("Bo");
    bo.Send(JoinRoom{0, "Room"});
    const RoomJoined joined = bo.TakeOne<RoomJoined>();
    // Bo's greeting was request 1, and the answer repeats the number of the request it belongs to.
    EXPECT_EQ(joined.request, 2u);
    EXPECT_EQ(joined.master, ann.actor);
    EXPECT_NE(joined.self, ann.actor);
    // The list includes the newcomer itself, after those already there.
    ASSERT_EQ(joined.players.size(), 2u);
    EXPECT_EQ(joined.players[0].nickname, "Ann");
    EXPECT_EQ(joined.players[0].properties.at("inf"), base::Value(std::string("{}")));
    EXPECT_EQ(joined.players[1].userId, "id-Bo");
    EXPECT_EQ(joined.properties.at("wc"), base::Value(false));
    // TakeOne also shows that Ann was not told of her own entry: there is one PlayerEntered, and
    // it is Bo's.
    EXPECT_EQ(ann.TakeOne<PlayerEntered>().player.nickname, "Bo");
}

TEST_F(RelayTest, RequestsThatCannotSucceedFail) {
    // Made directly and not with Greeted, since it must not have said Hello yet.
    Peer stranger(relay);
    stranger.Send(JoinRoom{0, "Room"});
    EXPECT_EQ(stranger.Errors(), std::vector{ErrorCode::NotConnected});
    stranger.Send(Hello{0, 99, "x", ""});
    EXPECT_EQ(stranger.Errors(), std::vector{ErrorCode::BadProtocol});

    Peer& ann = Creator("Ann", {2, true, true, {}});
    Peer& bo = Greeted("Bo");
    bo.Send(CreateRoom{0, "Room", "", {}, {}});
    bo.Send(JoinRoom{0, "Nowhere"});
    // The three failures arrive in the order of their requests, and none of them stops Bo from
    // trying again.
    bo.Send(LeaveRoom{});
    EXPECT_EQ(bo.Errors(),
              (std::vector{ErrorCode::RoomExists, ErrorCode::RoomNotFound, ErrorCode::NotInRoom}));
    // Cy takes the second of two places, so Bo's next attempt meets a full room.
    Joiner("Cy");
    bo.Send(JoinRoom{0, "Room"});
    EXPECT_EQ(bo.Errors(), std::vector{ErrorCode::RoomFull});
    ann.Send(SetRoomState{0, false, false});
    Peer& di = Greeted("Di");
    di.Send(JoinRoom{0, "Room"});
    // The room is still full as well, with Ann and Cy in its two places, so being closed is
    // reported ahead of being full.
    EXPECT_EQ(di.Errors(), std::vector{ErrorCode::RoomClosed});
    EXPECT_EQ(di.Take<RoomJoined>().size(), 0u);
}

TEST_F(RelayTest, PropertyWritesReplaceListedKeysAndComeBackToEveryoneInOrder) {
    Peer& ann = Creator("Ann", {}, {{"inf", std::string("a")}, {"map", std::int32_t{3}}, {"wc", false}});
    Peer& bo = Joiner("Bo");
    // A monostate value removes its key, so "wc" disappears, while "map" is not listed and keeps
    // its 3.
    ann.Send(SetRoomProperties{0, {{"inf", std::string("a2")}, {"wc", std::monostate{}}}});
    bo.Send(SetRoomProperties{0, {{"inf", std::string("b")}}});
    // The writer gets its own change back like everybody else, so both see the two writes in the
    // same order and end with the same table.
    for (Peer* p : {&ann, &bo}) {
        auto changes = p->Take<RoomPropertiesChanged>();
        ASSERT_EQ(changes.size(), 2u);
        EXPECT_EQ(changes[0].writer, ann.actor);
        EXPECT_EQ(changes[1].properties.at("inf"), base::Value(std::string("b")));
    }
    // Refers to the live room, so the checks further down see its present state without looking it
    // up again.
    const server::Room& room = *relay.FindRoom("Room");
    EXPECT_EQ(room.Properties(), (Properties{{"inf", std::string("b")}, {"map", std::int32_t{3}}}));

    // A player writes only its own table.
    bo.Send(SetPlayerProperties{0, ann.actor, {{"clState", std::int32_t{1}}}});
    EXPECT_EQ(bo.Errors(), std::vector{ErrorCode::NotAllowed});
    // A refused write must leave no trace, neither in the table nor as a message to the others.
    EXPECT_TRUE(room.FindMember(ann.actor)->record.properties.empty());
    EXPECT_TRUE(ann.Take<PlayerPropertiesChanged>().empty());
    bo.Send(SetPlayerProperties{0, bo.actor, {{"clState", std::int32_t{1}}}});
    EXPECT_EQ(ann.TakeOne<PlayerPropertiesChanged>().actor, bo.actor);
    EXPECT_EQ(bo.Take<PlayerPropertiesChanged>().size(), 1u);

    // A value that is not a number and an empty key are both refused as BadValue, and neither is
    // stored.
    ann.Send(SetRoomProperties{0, {{"f", std::nanf("")}}});
    ann.Send(SetRoomProperties{0, {{"", std::int32_t{1}}}});
    EXPECT_EQ(ann.Errors(), (std::vector{ErrorCode::BadValue, ErrorCode::BadValue}));
    EXPECT_FALSE(room.Properties().contains("f"));
}

TEST_F(RelayTest, TheMastersDepartureNamesTheNewMasterInTheSameMessage) {
    Peer& ann = Creator("Ann");
    Peer& bo = Joiner("Bo");
    Peer& cy = Joiner("Cy");
    // Owned by the room although Ann makes it, which decides below that it stays when she leaves.
    ann.Send(Instantiate{0, View(ann, 1, kRoomActor)});
    ann.Send(LeaveRoom{});
    EXPECT_EQ(ann.Take<RoomLeft>().size(), 1u);
    for (Peer* p : {&bo, &cy}) {
        const PlayerLeft left = p->TakeOne<PlayerLeft>();
        EXPECT_EQ(left.actor, ann.actor);
        // Mastership passes to Bo, who joined before Cy.
        EXPECT_EQ(left.master, bo.actor);
        EXPECT_TRUE(left.removedViews.empty()) << "a room object outlives its creator";
    }
    // The new master acts for room objects; the others still may not.
    const ViewId base = View(ann, 1, kRoomActor).view;
    // The view exists and Cy is a member, but he is neither its owner nor the master.
    cy.Send(Destroy{0, base});
    EXPECT_EQ(cy.Errors(), std::vector{ErrorCode::NotAllowed});
    // Once the master has given the object to Cy, he may destroy it as its owner, which was
    // refused just before.
    bo.Send(TransferOwnership{0, base, cy.actor});
    EXPECT_TRUE(bo.Errors().empty());
    EXPECT_EQ(cy.TakeOne<OwnerChanged>().owner, cy.actor);
    cy.Send(Destroy{0, base});
    EXPECT_TRUE(cy.Errors().empty());
    EXPECT_EQ(bo.TakeOne<Destroyed>().view, base);
}

TEST_F(RelayTest, ALateJoinerGetsInstantiationsAndBufferedCallsInTheirOrder) {
    Peer& ann = Creator("Ann");
    Peer& bo = Joiner("Bo");
    const ViewRecord unit = View(ann, 1, ann.actor);
    const ViewRecord shell = View(bo, 1, bo.actor);
    ann.Send(Instantiate{0, unit});
    // The last field asks for the call to be buffered. The next call has it false, so it must not
    // be replayed.
    ann.Send(Call{0, unit.view, "RpcSetParentTeam", {std::int32_t{2}}, Target::Others, true});
    ann.Send(Call{0, unit.view, "RpcTransient", {}, Target::Others, false});
    bo.Send(Instantiate{0, shell});
    // Any member may call on another's view, and the buffered call keeps Bo as its sender.
    bo.Send(Call{0, unit.view, "RpcApplyDamage", {5.0f}, Target::All, true});
    bo.Send(Stream{0, shell.view, 12.5f});
    bo.Send(Call{0, shell.view, "RpcSetActive", {false}, Target::Others, true});
    // Destroying the shell takes its instantiation, its streamed value and its buffered call out
    // of what a newcomer hears.
    bo.Send(Destroy{0, shell.view});
    // The transfer is not replayed as a message of its own; the stored instantiation carries the
    // new owner instead.
    ann.Send(TransferOwnership{0, unit.view, bo.actor});
    EXPECT_TRUE(ann.Errors().empty());
    EXPECT_TRUE(bo.Errors().empty());

    // Joins by hand, because Joiner would take the RoomJoined out of the inbox and shift the
    // positions checked below.
    Peer& cy = Greeted("Cy");
    cy.Send(JoinRoom{0, "Room"});
    // Fatal, since the lines below index up to 3. A std::get for the wrong type throws and so
    // fails the test too.
    ASSERT_GE(cy.inbox.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<RoomJoined>(cy.inbox[0]));
    const auto& made = std::get<Instantiated>(cy.inbox[1]).view;
    EXPECT_EQ(made.view, unit.view);
    EXPECT_EQ(made.owner, bo.actor) << "replayed with the owner it has now";
    EXPECT_EQ(std::get<Called>(cy.inbox[2]).method, "RpcSetParentTeam");
    EXPECT_EQ(std::get<Called>(cy.inbox[3]).method, "RpcApplyDamage");
    EXPECT_EQ(std::get<Called>(cy.inbox[3]).sender, bo.actor);
    EXPECT_EQ(cy.inbox.size(), 4u) << "unbuffered calls and destroyed objects are not replayed";
}

TEST_F(RelayTest, ALeavingPlayersObjectsAndBufferedCallsGoWithIt) {
    Peer& ann = Creator("Ann");
    Peer& bo = Joiner("Bo");
    const ViewRecord base = View(ann, 1, kRoomActor);
    const ViewRecord annUnit = View(ann, 2, ann.actor);
    const ViewRecord boUnit = View(bo, 1, bo.actor);
    ann.Send(Instantiate{0, base});
    ann.Send(Instantiate{0, annUnit});
    bo.Send(Instantiate{0, boUnit});
    // Bo's call on the room's object must go when he leaves, while Ann's call of the same name
    // after it stays.
    bo.Send(Call{0, base.view, "RpcSetOwner", {std::int32_t{1}}, Target::Others, true});
    ann.Send(Call{0, base.view, "RpcSetOwner", {std::int32_t{0}}, Target::Others, true});
    // Ann stays but this call goes too, because it is bound to a view that leaves with Bo.
    ann.Send(Call{0, boUnit.view, "RpcApplyDamage", {1.0f}, Target::Others, true});
    Peer& cy = Joiner("Cy");
    // Drops what was replayed to Cy on joining, so that what follows was caused by Bo's leaving.
    cy.inbox.clear();

    bo.Send(LeaveRoom{});
    const PlayerLeft left = cy.TakeOne<PlayerLeft>();
    EXPECT_EQ(left.removedViews, std::vector{boUnit.view});
    EXPECT_EQ(left.master, ann.actor);
    const server::Room& room = *relay.FindRoom("Room");
    EXPECT_FALSE(room.Views().contains(boUnit.view));
    // Writes the whole buffer as text, "+id" for an instantiation and the method's name for a
    // call, so that one comparison checks both content and order.
    std::vector<std::string> buffered;
    for (const auto& entry : room.Buffer())
        buffered.push_back(entry.call ? entry.call->method : "+" + std::to_string(entry.view));
    EXPECT_EQ(buffered, (std::vector<std::string>{"+" + std::to_string(base.view),
                                                  "+" + std::to_string(annUnit.view), "RpcSetOwner"}));
    // The name alone does not tell whose RpcSetOwner was kept, so the sender is checked as well.
    EXPECT_EQ(room.Buffer().back().call->sender, ann.actor);

    // The last one out closes the room.
    ann.Send(LeaveRoom{});
    // The room is destroyed here, and the reference to it must not be used after this.
    cy.Send(LeaveRoom{});
    EXPECT_EQ(relay.RoomCount(), 0u);
}

TEST_F(RelayTest, OnlyThoseWhoActForAViewMayDestroyStreamOrGiveItAway) {
    Peer& ann = Creator("Ann");
    Peer& bo = Joiner("Bo");
    const ViewRecord unit = View(ann, 1, ann.actor);
    ann.Send(Instantiate{0, unit});

    bo.Send(Destroy{0, unit.view});
    bo.Send(Stream{0, unit.view, 1.0f});
    bo.Send(TransferOwnership{0, unit.view, bo.actor});
    EXPECT_EQ(bo.Errors(),
              (std::vector{ErrorCode::NotAllowed, ErrorCode::NotAllowed, ErrorCode::NotAllowed}));
    // A refused transfer brings two messages, the failure and the present owner, so that a client
    // which already changed the owner on its side can put it back.
    EXPECT_EQ(bo.TakeOne<OwnerChanged>().owner, ann.actor) << "the refused writer is told the real owner";
    EXPECT_TRUE(ann.Take<Destroyed>().empty());
    EXPECT_TRUE(ann.Take<OwnerChanged>().empty());

    // Views come only from one's own block, and a room object only from the master.
    bo.Send(Instantiate{0, View(ann, 5, bo.actor)});
    bo.Send(Instantiate{0, View(bo, 0, bo.actor)});
    bo.Send(Instantiate{0, View(bo, 1, kRoomActor)});
    bo.Send(Instantiate{0, View(bo, 2, ann.actor)});
    // The four refusals are for an id from Ann's block, number 0 of his own block, a room object
    // from someone who is not master, and an object made for another player.
    EXPECT_EQ(bo.Errors(), std::vector<ErrorCode>(4, ErrorCode::NotAllowed));

    // Calls go to the room from any member, but must be well formed.
    bo.Send(
        Call{0, unit.view, "RpcApplyDamage", {std::numeric_limits<float>::infinity()}, Target::Others, true});
    // The empty value that removes a key in a property write is not a valid argument of a call.
    bo.Send(Call{0, unit.view, "RpcApplyDamage", {std::monostate{}}, Target::Others, true});
    bo.Send(Call{0, unit.view, "", {}, Target::Others, true});
    bo.Send(Call{0, 999, "RpcApplyDamage", {1.0f}, Target::Others, true});
    EXPECT_EQ(bo.Errors(), (std::vector{ErrorCode::BadValue, ErrorCode::BadValue, ErrorCode::BadValue,
                                        ErrorCode::UnknownView}));
    bo.Send(Call{0, unit.view, "RpcApplyDamage", {1.0f}, Target::All, false});
    EXPECT_EQ(ann.TakeOne<Called>().sender, bo.actor);
    EXPECT_TRUE(bo.Take<Called>().empty()) << "the sender ran it itself";

    // The owner may give the view away, but only to a member of the room, and 77 is none.
    ann.Send(TransferOwnership{0, unit.view, 77});
    EXPECT_EQ(ann.Errors(), std::vector{ErrorCode::NotAllowed});
}

TEST_F(RelayTest, SceneViewsAreRoutedAndGuardedWithoutBeingMade) {
    Peer& ann = Creator("Ann", {4, true, true, {}});
    Peer& bo = Joiner("Bo");
    // Numbers from kFirstSceneView up are usable without an Instantiate. The room owns them until
    // the master gives one away.
    const ViewId turns = kFirstSceneView + 17;
    const ViewId team = kFirstSceneView + 18;

    // A room-owned scene view: anyone calls, only the master gives away or streams.
    bo.Send(Call{0, turns, "RpcNextTeam", {std::int32_t{1}}, Target::Others, true});
    EXPECT_EQ(ann.TakeOne<Called>().sender, bo.actor);
    bo.Send(TransferOwnership{0, team, bo.actor});
    bo.Send(Stream{0, team, 3.0f});
    EXPECT_EQ(bo.Errors(), (std::vector{ErrorCode::NotAllowed, ErrorCode::NotAllowed}));
    // As with made views, the refused writer hears who has it: still the room.
    EXPECT_EQ(bo.TakeOne<OwnerChanged>().owner, kRoomActor);
    ann.Send(TransferOwnership{0, team, bo.actor});
    EXPECT_EQ(bo.TakeOne<OwnerChanged>().owner, bo.actor);
    bo.Send(Stream{0, team, 4.0f});
    EXPECT_TRUE(bo.Errors().empty());
    ann.Send(Stream{0, team, 5.0f});
    EXPECT_EQ(ann.Errors(), std::vector{ErrorCode::NotAllowed}) << "the master no longer acts for it";

    // Nobody makes or destroys one.
    ViewRecord forged;
    forged.view = kFirstSceneView + 19;
    forged.templateName = "Network Unit";
    ann.Send(Instantiate{0, forged});
    // A scene view is not among the views that were made, so destroying it fails as unknown, while
    // making one fails as not allowed.
    ann.Send(Destroy{0, team});
    EXPECT_EQ(ann.Errors(), (std::vector{ErrorCode::NotAllowed, ErrorCode::UnknownView}));

    // A late joiner hears who has it and its value before the buffered calls.
    Peer& cy = Greeted("Cy");
    cy.Send(JoinRoom{0, "Room"});
    // The four are the RoomJoined, the owner, the streamed value and the buffered call. For the
    // view that changed hands, its owner comes before its value.
    ASSERT_EQ(cy.inbox.size(), 4u);
    EXPECT_EQ(std::get<OwnerChanged>(cy.inbox[1]).owner, bo.actor);
    // The last accepted value is 4; Ann's refused 5 was not kept.
    EXPECT_EQ(std::get<Streamed>(cy.inbox[2]).value, 4.0f);
    EXPECT_EQ(std::get<Called>(cy.inbox[3]).method, "RpcNextTeam");
    cy.inbox.clear();

    // The owner leaving hands it back to the room, and it stays.
    bo.Send(LeaveRoom{});
    EXPECT_TRUE(cy.TakeOne<PlayerLeft>().removedViews.empty());
    // The same request was refused while Bo owned the view. With the room as owner again, the
    // master may stream.
    ann.Send(Stream{0, team, 6.0f});
    EXPECT_TRUE(ann.Errors().empty());
    EXPECT_EQ(cy.TakeOne<Streamed>().value, 6.0f);
}

TEST_F(RelayTest, UnreadableMessagesAreRefusedAndTheRelayGoesOn) {
    Peer& ann = Creator("Ann");
    // The cases are no bytes at all, a first byte that names no message type, a Stream cut short
    // after its type, and a message one byte over the limit.
    const std::vector<Bytes> corrupt = {
        {},
        {0xFF},
        {static_cast<std::uint8_t>(ClientMessage(Stream{}).index()), 1, 2},
        Bytes(kMaxClientMessageBytes + 1, 0),
    };
    for (const Bytes& bytes : corrupt)
        relay.Receive(ann.id, bytes);
    const auto failures = ann.Take<Failed>();
    // One failure for each input, in the same order, so failures[2] belongs to the cut Stream and
    // failures[3] to the long message.
    ASSERT_EQ(failures.size(), corrupt.size());
    EXPECT_NE(failures[2].message.find("malformed Stream message"), std::string::npos) << failures[2].message;
    EXPECT_NE(failures[3].message.find("larger than the limit"), std::string::npos);
    for (const Failed& f : failures) {
        EXPECT_EQ(f.code, ErrorCode::Malformed);
        // No request number is taken from an unreadable message, so the failure carries 0.
        EXPECT_EQ(f.request, 0u);
    }
    // The connection keeps its place in the room after the bad input.
    ann.Send(SetRoomProperties{0, {{"ok", true}}});
    EXPECT_EQ(ann.Take<RoomPropertiesChanged>().size(), 1u);
    EXPECT_EQ(log.ErrorCount(), 0u) << "a client's fault is not the relay's error";
}

TEST_F(RelayTest, TheLobbySeesOpenVisibleRoomsWithTheirLobbyKeysOnly) {
    Peer& looker = Greeted("Lou");
    looker.Send(JoinLobby{0, "Forest"});
    EXPECT_EQ(looker.TakeOne<LobbyJoined>().lobby, "Forest");
    // The first list comes on joining the lobby even when there is no room to show. Taking it out
    // leaves the inbox ready for the updates.
    EXPECT_TRUE(looker.TakeOne<RoomList>().rooms.empty());

    // The last option names the keys shown in the lobby. "map" is not among them, so it stays
    // within the room.
    Peer& ann = Creator("Ann", {2, true, true, {"inf", "C0"}},
                        {{"C0", std::string("Room")}, {"map", std::int32_t{4}}});
    RoomListing row = looker.TakeOne<RoomList>().rooms.at(0);
    EXPECT_EQ(row.name, "Room");
    EXPECT_EQ(row.players, 1);
    EXPECT_EQ(row.properties, (Properties{{"C0", std::string("Room")}})) << "no \"inf\" yet, and no \"map\"";

    ann.Send(SetRoomProperties{0, {{"map", std::int32_t{5}}}});
    EXPECT_TRUE(looker.Take<RoomList>().empty()) << "not a lobby key";
    // A listed key that had no value so far appears in the row once it is written, and the
    // listeners are told.
    ann.Send(SetRoomProperties{0, {{"inf", std::string("{}")}}});
    EXPECT_TRUE(looker.TakeOne<RoomList>().rooms.at(0).properties.contains("inf"));

    // A second listener joining now gets the whole list.
    Peer& late = Greeted("Lee");
    late.Send(JoinLobby{0, "Forest"});
    const RoomList whole = late.TakeOne<RoomList>();
    // Set on the list that replaces what the client has, as against the updates that follow.
    EXPECT_TRUE(whole.complete);
    ASSERT_EQ(whole.rooms.size(), 1u);

    ann.Send(SetRoomState{0, false, false});
    EXPECT_FALSE(looker.TakeOne<RoomList>().rooms.at(0).open);
    ann.Send(LeaveRoom{});
    // The room closes with its last member, and the listeners get a row marked as removed instead
    // of a list without it.
    EXPECT_TRUE(looker.TakeOne<RoomList>().rooms.at(0).removed);

    // Joining a room takes the client out of its lobby.
    late.inbox.clear();
    looker.Send(CreateRoom{0, "Mine", "Forest", {}, {}});
    // Request 0, because leaving the lobby follows from creating the room and answers no request
    // of its own.
    EXPECT_EQ(looker.TakeOne<LobbyLeft>().request, 0u);
    EXPECT_EQ(late.TakeOne<RoomList>().rooms.at(0).name, "Mine");
}

TEST_F(RelayTest, ADroppedConnectionLeavesItsRoom) {
    Peer& ann = Creator("Ann");
    Peer& bo = Joiner("Bo");
    relay.Drop(ann.id);
    // The others hear the same message as after a proper leave, with the new master in it.
    EXPECT_EQ(bo.TakeOne<PlayerLeft>().master, bo.actor);
    EXPECT_EQ(relay.ConnectionCount(), 1u);
    relay.Receive(ann.id, Encode(ClientMessage(LeaveRoom{1})));  // a stale id is ignored
}

// Each call carries 1000 characters, so four fit below 4500 bytes and a fifth would pass it. Of
// six calls the last two are refused.
TEST(RelayLimitsTest, TheBufferIsBoundedInEntriesAndBytes) {
    base::Log log;
    server::RelayLimits limits;
    limits.maxBufferedBytes = 4500;
    // Built here and not taken from the fixture, because the limits are given on construction.
    Relay relay(log, limits);
    Peer ann(relay);
    ann.Send(Hello{0, kProtocolVersion, "Ann", ""});
    ann.Send(CreateRoom{0, "Room", "", {}, {}});
    ann.actor = ann.TakeOne<RoomJoined>().self;
    const ViewId unit = ann.actor * kViewsPerActor + 1;
    ann.Send(Instantiate{0, ViewRecord{unit, "Network Unit", ann.actor, ann.actor}});
    const std::string kilobyte(1000, 'x');
    for (int i = 0; i < 6; ++i)
        ann.Send(Call{0, unit, "RpcSay", {kilobyte}, Target::Others, true});
    EXPECT_EQ(ann.Errors(), (std::vector{ErrorCode::LimitReached, ErrorCode::LimitReached}));
    const server::Room& room = *relay.FindRoom("Room");
    EXPECT_EQ(room.Buffer().size(), 5u) << "the instantiation and four calls";
    EXPECT_LE(room.BufferedBytes(), 4500u);
    // Unbuffered calls still pass, and destroying the object frees its share.
    ann.Send(Call{0, unit, "RpcSay", {kilobyte}, Target::Others, false});
    ann.Send(Destroy{0, unit});
    EXPECT_TRUE(ann.Errors().empty());
    // Ann is still a member after destroying her object, so the room and the reference to it
    // remain valid.
    EXPECT_EQ(room.BufferedBytes(), 0u);
}

}  // namespace
