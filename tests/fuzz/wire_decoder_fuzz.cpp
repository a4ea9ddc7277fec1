// Feeds arbitrary bytes to the message decoders and to a relay whose client is in a
// room with objects. Nothing may crash; whatever decodes must encode to bytes that decode to the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "server/relay.h"
#include "services/wire/codec.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

template <class Decoded, class DecodeFn>
void RoundTrip(const Decoded& decoded, DecodeFn decode) {
    if (!decoded) {
        Check(!decoded.error.empty());
        return;
    }
    // Bytes, not values, are compared: a NaN is not equal to itself.
    const wire::Bytes again = wire::Encode(*decoded.message);
    auto second = decode(again);
    Check(second && wire::Encode(*second.message) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    RoundTrip(wire::DecodeClientMessage(bytes),
              [](const wire::Bytes& b) { return wire::DecodeClientMessage(b); });
    RoundTrip(wire::DecodeRelayMessage(bytes),
              [](const wire::Bytes& b) { return wire::DecodeRelayMessage(b); });

    base::Log log;
    log.ClearSinks();
    server::Relay relay(log);
    std::size_t answers = 0;
    const auto counting = [&answers](wire::Bytes) { ++answers; };
    const server::ConnectionId host = relay.Accept(counting);
    const server::ConnectionId guest = relay.Accept(counting);
    relay.Handle(host, wire::Hello{1, wire::kProtocolVersion, "host", ""});
    relay.Handle(host, wire::CreateRoom{2, "room", "", {}, {{"inf", std::string("{}")}}});
    relay.Handle(host,
                 wire::Instantiate{3, wire::ViewRecord{wire::kViewsPerActor + 1, "Network Unit", 1, 1}});
    relay.Handle(guest, wire::Hello{1, wire::kProtocolVersion, "guest", ""});
    relay.Handle(guest, wire::JoinRoom{2, "room"});
    relay.Receive(guest, bytes);
    relay.Receive(host, bytes);
    Check(answers > 0);
    return 0;
}
