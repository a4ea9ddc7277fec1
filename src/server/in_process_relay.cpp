/*
 * Runs a relay and its clients in one program by direct calls. A link's Send enters the relay at
 * once and returns when the message has been handled; answers go into the inboxes of the links
 * they are meant for, and Poll empties an inbox. Links hold the relay's Core weakly, so they can
 * outlive it and learn of its end at their next Poll.
 */
#include "server/in_process_relay.h"

#include <deque>
#include <optional>

namespace server {

struct InProcessRelay::Core {
    explicit Core(base::Log& log, RelayLimits limits) : relay(log, limits) {}
    Relay relay;
};

namespace {

struct Inbox {
    std::deque<wire::TransportEvent> events;
};

class InProcessLink final : public wire::Transport {
public:
    explicit InProcessLink(std::weak_ptr<InProcessRelay::Core> core)
        : core_(std::move(core)), inbox_(std::make_shared<Inbox>()) {}
    ~InProcessLink() override { Close(); }

    void Open() override {
        if (connection_)
            return;
        auto core = core_.lock();
        if (!core) {
            inbox_->events.push_back({wire::TransportEvent::Kind::Closed, {}, "the relay is not running"});
            return;
        }
        // The relay keeps this callback in its connection table, so it holds the inbox weakly: a
        // message for a destroyed link is discarded.
        std::weak_ptr<Inbox> inbox = inbox_;
        connection_ = core->relay.Accept([inbox](wire::Bytes bytes) {
            if (auto target = inbox.lock())
                target->events.push_back({wire::TransportEvent::Kind::Message, std::move(bytes), {}});
        });
        inbox_->events.push_back({wire::TransportEvent::Kind::Opened, {}, {}});
    }

    void Send(wire::Bytes message) override {
        if (!connection_)
            return;
        if (auto core = core_.lock())
            core->relay.Receive(*connection_, message);
    }

    // Events not yet polled are discarded and no Closed event is queued. With connection_ empty,
    // Open may connect again under a new id.
    void Close() override {
        if (!connection_)
            return;
        if (auto core = core_.lock())
            core->relay.Drop(*connection_);
        connection_.reset();
        inbox_->events.clear();
    }

    std::vector<wire::TransportEvent> Poll() override {
        // Closed is queued behind what the relay had already sent, so those messages are still
        // delivered first.
        if (connection_ && core_.expired()) {
            connection_.reset();
            inbox_->events.push_back({wire::TransportEvent::Kind::Closed, {}, "the relay has stopped"});
        }
        std::vector<wire::TransportEvent> events(std::make_move_iterator(inbox_->events.begin()),
                                                 std::make_move_iterator(inbox_->events.end()));
        inbox_->events.clear();
        return events;
    }

private:
    std::weak_ptr<InProcessRelay::Core> core_;
    std::shared_ptr<Inbox> inbox_;
    std::optional<ConnectionId> connection_;
};

}  // namespace

InProcessRelay::InProcessRelay(base::Log& log, RelayLimits limits)
    : core_(std::make_shared<Core>(log, limits)) {}

InProcessRelay::~InProcessRelay() = default;

std::unique_ptr<wire::Transport> InProcessRelay::Connect() {
    return std::make_unique<InProcessLink>(core_);
}

Relay& InProcessRelay::GetRelay() {
    return core_->relay;
}

}  // namespace server
