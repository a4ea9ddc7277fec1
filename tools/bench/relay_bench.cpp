// The wire form and the relay: what one remote call costs on its way through.

#include <benchmark/benchmark.h>

#include <vector>

#include "server/relay.h"
#include "services/wire/codec.h"

namespace bench {
namespace {

wire::Call TypicalCall() {
    return wire::Call{1,
                      10001,
                      "RpcInit",
                      {base::Vec3Value{1, 2, 3}, 25.0f, 80.0f, std::int32_t{20004}},
                      wire::Target::Others,
                      true};
}

void EncodeAndDecodeACall(benchmark::State& state) {
    const wire::ClientMessage call = TypicalCall();
    for (auto _ : state) {
        const wire::Bytes bytes = wire::Encode(call);
        auto decoded = wire::DecodeClientMessage(bytes);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(EncodeAndDecodeACall);

/// A buffered call from one player of a four-player room, decoded, checked, buffered and sent to three.
void RelayACallToThreePlayers(benchmark::State& state) {
    base::Log log;
    log.ClearSinks();
    server::Relay relay(log);
    std::size_t sent = 0;
    std::vector<server::ConnectionId> players;
    for (int i = 0; i < 4; ++i) {
        const server::ConnectionId id = relay.Accept([&sent](wire::Bytes) { ++sent; });
        relay.Handle(id, wire::Hello{1, wire::kProtocolVersion, "p" + std::to_string(i), ""});
        if (i == 0)
            relay.Handle(id, wire::CreateRoom{2, "room", "", {}, {}});
        else
            relay.Handle(id, wire::JoinRoom{2, "room"});
        players.push_back(id);
    }
    relay.Handle(players[0], wire::Instantiate{3, wire::ViewRecord{10001, "Network Unit", 1, 1}});
    const wire::Bytes bytes = wire::Encode(wire::ClientMessage(TypicalCall()));
    std::size_t calls = 0;
    sent = 0;
    for (auto _ : state) {
        relay.Receive(players[0], bytes);
        // Keep the buffer at a steady size: a long game's buffer is recycled by destroys.
        if (++calls % 1000 == 0) {
            state.PauseTiming();
            relay.Handle(players[0], wire::Destroy{4, 10001});
            relay.Handle(players[0], wire::Instantiate{5, wire::ViewRecord{10001, "Network Unit", 1, 1}});
            state.ResumeTiming();
        }
    }
    if (log.ErrorCount() != 0)
        state.SkipWithError("the relay logged errors");
    // Three copies of each call, and the destroys and instantiations around them.
    state.counters["messages/call"] =
        benchmark::Counter(static_cast<double>(sent) / static_cast<double>(calls));
}
BENCHMARK(RelayACallToThreePlayers);

}  // namespace
}  // namespace bench
