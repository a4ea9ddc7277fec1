#pragma once
/// Puts a test client's network into a room of the in-process relay: connects as
/// `player`, then makes the room (the first player) or joins it, ticking every client
/// with `tickUntil` until each answer has come. A refused request fails the test.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "server/in_process_relay.h"
#include "services/rooms/network.h"

namespace testing_support {

using TickUntilFn = std::function<void(const std::function<bool()>&)>;

inline void JoinRelayRoom(services::Network& net, server::InProcessRelay& relay, const std::string& player,
                          bool create, const TickUntilFn& tickUntil, const std::string& room = "Room",
                          const std::string& lobby = "", int maxPlayers = 2) {
    net.SetTransport(relay.Connect());
    bool answered = false;
    auto answer = [&answered, player](const services::RequestResult& r) {
        EXPECT_TRUE(r.ok) << player << ": " << r.error;
        answered = true;
    };
    net.Connect({player, ""}, answer);
    tickUntil([&] { return answered; });
    answered = false;
    if (create)
        net.CreateRoom(room, lobby, {maxPlayers, true, true, {}}, {}, answer);
    else
        net.JoinRoom(room, answer);
    tickUntil([&] { return answered; });
}

}  // namespace testing_support
