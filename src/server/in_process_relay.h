#pragma once
/// A relay in the same program as its clients: several stages of one process meet in
/// its rooms through transports it hands out. The relay handles a message when it is
/// sent; what it answers waits in the receiving transport until that client polls, so
/// every answer arrives in a later frame of its client. Used by the game's offline
/// test matches and by tests that run several clients at once.

#include <memory>

#include "base/log.h"
#include "server/relay.h"
#include "services/wire/transport.h"

namespace server {

class InProcessRelay {
public:
    explicit InProcessRelay(base::Log& log, RelayLimits limits = {});
    ~InProcessRelay();
    InProcessRelay(const InProcessRelay&) = delete;
    InProcessRelay& operator=(const InProcessRelay&) = delete;

    /// A new transport to this relay; it connects when opened. It may outlive the
    /// relay: it then reports that the connection closed.
    std::unique_ptr<wire::Transport> Connect();

    Relay& GetRelay();

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace server
