#pragma once
/// The answers to a client's requests, handed out in the order the requests were made
/// and never in the frame that made them: an answer that comes early waits for the
/// answers of the requests before it.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "base/log.h"
#include "services/wire/records.h"

namespace services {

struct RequestResult {
    bool ok = true;
    /// Meaningful when not ok.
    wire::ErrorCode code = wire::ErrorCode::Malformed;
    std::string error;

    static RequestResult Success() { return {}; }
    static RequestResult Failure(wire::ErrorCode code, std::string error) {
        return {false, code, std::move(error)};
    }
};

using RequestCallback = std::function<void(const RequestResult&)>;

class RequestQueue {
public:
    explicit RequestQueue(base::Log& log) : log_(log) {}

    /// Registers a request made in `frame`; its callback may be empty.
    void Add(std::uint32_t request, std::string what, RequestCallback callback, std::int64_t frame);
    /// A request that has failed before it was sent.
    void AddFailed(std::uint32_t request, std::string what, RequestCallback callback, std::int64_t frame,
                   RequestResult result);
    /// False when no request of that number waits.
    bool Complete(std::uint32_t request, RequestResult result);
    void FailAll(wire::ErrorCode code, const std::string& reason);
    /// Runs the callbacks whose turn has come: complete, made before `frame`, every earlier one done.
    void Flush(std::int64_t frame);
    bool Waiting(std::uint32_t request) const;
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint32_t request = 0;
        std::string what;
        RequestCallback callback;
        std::int64_t frame = 0;
        std::optional<RequestResult> result;
    };
    base::Log& log_;
    std::deque<Entry> entries_;
};

}  // namespace services
