#pragma once
/// Client stages in one room of the in-process relay, for tests of what networked
/// components agree on: the caller makes each stage (its scene set up), the stages join
/// the room in turn (the first makes it), and all of them are ticked together, one
/// simulated frame at a time.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "server/in_process_relay.h"
#include "services/rooms/network.h"
#include "services/rooms/network_view.h"
#include "stage/world/stage.h"
#include "support/room_join.h"

namespace testing_support {

class RelayClients {
public:
    struct Client {
        std::unique_ptr<stage::Stage> stage;
        services::Network* net = nullptr;
    };

    RelayClients(const std::vector<std::string>& players,
                 const std::function<std::unique_ptr<stage::Stage>()>& makeStage) {
        for (const std::string& player : players) {
            Client& c = clients.emplace_back();
            c.stage = makeStage();
            c.net = &c.stage->Get<services::Network>();
            JoinRelayRoom(*c.net, relay, player, clients.size() == 1,
                          [this](const auto& until) { TickUntil(until); });
        }
        Tick(2);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            for (Client& c : clients)
                c.stage->Tick(1.0f / 60);
    }
    void TickUntil(const std::function<bool()>& condition, int limit = 60 * 30) {
        for (int i = 0; i < limit && !condition(); ++i)
            Tick();
        ASSERT_TRUE(condition());
    }
    /// The component of type T on the object of that view on one client, or null.
    template <class T>
    T* On(std::size_t client, int viewId) {
        services::NetworkView* view = clients[client].net->FindView(viewId);
        return view ? view->GetComponent<T>() : nullptr;
    }
    stage::Stage& StageOf(std::size_t client) { return *clients[client].stage; }

    base::Log relayLog;
    server::InProcessRelay relay{relayLog};
    std::deque<Client> clients;
};

}  // namespace testing_support
