#pragma once
/// How a client reaches the relay: a connection that carries whole messages as bytes.
///
/// The client calls `Poll` once a frame on its own thread and gets what happened since
/// the last poll, in order; nothing is delivered from inside `Open` or `Send`. A
/// transport may be a socket, or an in-process link to a relay in the same program.

#include <string>
#include <vector>

#include "services/wire/records.h"

namespace wire {

struct TransportEvent {
    enum class Kind { Opened, Message, Closed };
    Kind kind = Kind::Message;
    Bytes bytes;         // Message
    std::string reason;  // Closed: why, empty when this side closed it
};

class Transport {
public:
    virtual ~Transport() = default;
    /// Starts connecting; `Opened` or `Closed` follows in a later poll.
    virtual void Open() = 0;
    /// Queues a message; ignored unless open.
    virtual void Send(Bytes message) = 0;
    /// Ends the connection; no `Closed` event follows for a close asked for here.
    virtual void Close() = 0;
    virtual std::vector<TransportEvent> Poll() = 0;
};

}  // namespace wire
