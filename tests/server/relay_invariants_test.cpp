// Many players doing many things in a random order, well formed or not: after every
// step each room must still hold together.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "base/random.h"
#include "server/relay.h"
#include "services/wire/codec.h"

namespace {

using namespace wire;

// What a client knows of itself, learnt from the relay's answers and not read out of the relay.
struct Player {
    server::ConnectionId id = 0;
    // Stays kRoomActor while the player is in no room. The name of the room is empty for the same
    // time.
    ActorId actor = kRoomActor;
    std::string room;
    std::uint32_t request = 0;
};

// The ASSERT leaves only this function, so the caller has to look for failures itself after the
// call.
void ExpectRoomHoldsTogether(const server::Room& room, int step) {
    SCOPED_TRACE("step " + std::to_string(step) + ", room " + room.Name());
    ASSERT_FALSE(room.Members().empty()) << "an empty room is closed";
    EXPECT_NE(room.FindMember(room.Master()), nullptr) << "the master is a member";
    std::size_t instantiations = 0;
    std::size_t bytes = 0;
    for (const server::BufferedEntry& entry : room.Buffer()) {
        EXPECT_TRUE(room.Views().contains(entry.view)) << "the buffer names only live views";
        if (entry.call) {
            EXPECT_NE(room.FindMember(entry.call->sender), nullptr) << "buffered calls of members only";
            // Only calls count towards the room's buffered bytes; instantiations are counted by
            // number instead.
            bytes += entry.bytes;
        } else {
            ++instantiations;
        }
    }
    // The buffer must hold as many instantiations as there are live views, or a late joiner would
    // miss an object or be told of one too many.
    EXPECT_EQ(instantiations, room.Views().size());
    EXPECT_EQ(bytes, room.BufferedBytes());
    for (const auto& [id, view] : room.Views()) {
        EXPECT_TRUE(view.owner == kRoomActor || room.FindMember(view.owner)) << "view " << id;
        // The creator can be worked out from the id, since each actor numbers views in its own
        // block. It need not be a member any more, because a room object outlives the player who
        // made it.
        EXPECT_EQ(ActorOfView(id), view.creator);
    }
}

TEST(RelayInvariants, RoomsHoldTogetherUnderRandomTraffic) {
    base::Log log;
    log.ClearSinks();
    server::Relay relay(log);
    // A fixed seed repeats the same traffic in each run, so the step number in a failure leads
    // back to the same state.
    base::Random random(20261229);
    std::vector<Player> players(5);
    // The relay's callbacks hold references to the inner vectors. Keeping those behind pointers
    // leaves their addresses unchanged while the outer vector grows.
    std::vector<std::unique_ptr<std::vector<Bytes>>> inboxes;
    // Also used to reconnect: the player starts anew with no room and its requests counted from 0,
    // but keeps its inbox.
    const auto connect = [&](Player& p, std::size_t index) {
        auto& inbox = *inboxes[index];
        p = Player{};
        p.id = relay.Accept([&inbox](Bytes b) { inbox.push_back(std::move(b)); });
    };
    for (std::size_t i = 0; i < players.size(); ++i) {
        inboxes.push_back(std::make_unique<std::vector<Bytes>>());
        connect(players[i], i);
    }
    const char* rooms[] = {"R0", "R1"};

    for (int step = 0; step < 20000; ++step) {
        // The upper bound of Range is excluded, so five players give an index from 0 to 4.
        const std::size_t index = static_cast<std::size_t>(random.Range(0, static_cast<int>(players.size())));
        Player& p = players[index];
        const std::uint32_t request = ++p.request;
        const ActorId anyActor = random.Range(0, 6);
        // Mostly a view that exists, so that calls, transfers and destroys reach the rules behind the lookup.
        ViewId anyView = random.Range(1, 6) * kViewsPerActor + random.Range(1, 4);
        // A player outside a room has an empty room name, finds no room and keeps the made-up id.
        // Inside a room with views, a real id is used four times in five.
        if (const server::Room* room = relay.FindRoom(p.room);
            room && !room->Views().empty() && random.Range(0, 5)) {
            auto it = room->Views().begin();
            std::advance(it, random.Range(0, static_cast<int>(room->Views().size())));
            anyView = it->first;
        }
        // Doubles as the message for the cases that choose no other. A fresh connection has not
        // greeted the relay until one of them comes up, so requests before that try the refusal of
        // strangers.
        ClientMessage message = Hello{request, kProtocolVersion, "p" + std::to_string(index), ""};
        switch (random.Range(0, 14)) {
            case 0:
                break;
            case 1:
                // Three places for five players, so joins also meet a full room.
                message = CreateRoom{request, rooms[random.Range(0, 2)], "L", {3, true, true, {"inf"}}, {}};
                break;
            case 2:
                message = JoinRoom{request, rooms[random.Range(0, 2)]};
                break;
            case 3:
                message = LeaveRoom{request};
                break;
            case 4:
                // Few numbers are drawn, 0 to 3, so ids often repeat, and 0 is one the relay
                // refuses.
                message = Instantiate{
                    request, ViewRecord{p.actor * kViewsPerActor + random.Range(0, 4), "Network Unit",
                                        random.Range(0, 2) ? p.actor : kRoomActor, p.actor}};
                break;
            case 5:
                message = Destroy{request, anyView};
                break;
            case 6:
                message = Call{
                    request, anyView, "RpcX", {std::int32_t{step}}, Target::Others, random.Range(0, 2) == 1};
                break;
            case 7:
                message = TransferOwnership{request, anyView, anyActor};
                break;
            case 8:
                message = SetRoomProperties{request, {{"inf", std::to_string(step)}}};
                break;
            case 9:
                message = SetPlayerProperties{request, anyActor, {{"k", true}}};
                break;
            case 10:
                message = Stream{request, anyView, static_cast<float>(step)};
                break;
            case 11:
                message = JoinLobby{request, "L"};
                break;
            case 12:
                message = SetRoomState{request, random.Range(0, 10) != 0, true};
                break;
            case 13:
                // Three times in four this sends the default Hello; otherwise the connection drops
                // without leaving its room first.
                if (random.Range(0, 4) != 0)
                    break;
                relay.Drop(p.id);
                connect(p, index);
                // Skips the sending and the checks. What the drop caused is checked at the end of
                // the next step that does not drop a player.
                continue;
        }
        Bytes bytes = Encode(message);
        // One message in twenty is cut to between 1 byte and one less than its length, which is
        // why it needs at least 2.
        if (random.Range(0, 20) == 0 && bytes.size() > 1)
            bytes.resize(static_cast<std::size_t>(random.Range(1, static_cast<int>(bytes.size()))));
        relay.Receive(p.id, bytes);
        // Learn our actor number from what the relay said.
        for (const Bytes& b : *inboxes[index]) {
            auto decoded = DecodeRelayMessage(b);
            ASSERT_TRUE(decoded) << decoded.error;
            if (auto* joined = std::get_if<RoomJoined>(&*decoded.message)) {
                p.actor = joined->self;
                p.room = joined->name;
            } else if (std::holds_alternative<RoomLeft>(*decoded.message)) {
                p.actor = kRoomActor;
                p.room.clear();
            }
        }
        // Emptied after each step, or an old RoomJoined would be read again later and bring back
        // an outdated actor.
        for (auto& inbox : inboxes)
            inbox->clear();
        for (const char* name : rooms)
            if (const server::Room* room = relay.FindRoom(name))
                ExpectRoomHoldsTogether(*room, step);
        // Stops at the first broken step; the steps after it would repeat the failure many times
        // over.
        if (HasFatalFailure() || HasFailure())
            return;
    }
    EXPECT_EQ(log.ErrorCount(), 0u);
}

}  // namespace
