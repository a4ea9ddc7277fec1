#pragma once
/// A fixture base for tests of several clients in one room: it owns the in-process
/// relay and the clients' stages, joins each stage to the room through
/// `JoinRelayRoom`, and ticks them all, one simulated frame of 1/60 s each, in the
/// order they were added. `TickUntil` gives up (and fails the test) after a bound.
///
/// The relay is declared before the stages, so the stages go first.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "room_join.h"
#include "server/in_process_relay.h"
#include "services/rooms/network.h"
#include "stage/world/stage.h"

namespace testing_support {

class RelayStages : public testing::Test {
protected:
    static constexpr float kStageFrame = 1.0f / 60;

    /// A new client's stage, not yet in the room.
    stage::Stage& AddStage(stage::StageOptions options = {}) {
        return *stages.emplace_back(std::make_unique<stage::Stage>(std::move(options)));
    }
    /// Joins stage `index` to the room as `player`; the first stage joined makes it.
    /// Bounded by the default of `TickUntil`.
    services::Network& Join(std::size_t index, const std::string& player, const std::string& room = "Room",
                            const std::string& lobby = "", int maxPlayers = 2) {
        services::Network& net = stages[index]->Get<services::Network>();
        BeforeJoin(*stages[index]);
        JoinRelayRoom(
            net, relay, player, joined_++ == 0, [this](const auto& until) { TickUntil(until); }, room, lobby,
            maxPlayers);
        AfterJoin(index);
        return net;
    }
    /// For a fixture that brings more of multiplayer to each client.
    virtual void BeforeJoin(stage::Stage& /*stage*/) {}
    virtual void AfterJoin(std::size_t /*index*/) {}

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            for (auto& s : stages)
                s->Tick(kStageFrame);
            AfterFrame();
        }
    }
    /// Runs after every frame of all stages, for a test that watches each frame.
    virtual void AfterFrame() {}
    /// Ticks every stage until `condition` holds, at most `limit` frames.
    void TickUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i)
            Tick();
        ASSERT_TRUE(condition()) << "not reached within " << limit << " frames";
    }

    base::Log relayLog;
    server::InProcessRelay relay{relayLog};
    std::deque<std::unique_ptr<stage::Stage>> stages;

private:
    int joined_ = 0;
};

}  // namespace testing_support
