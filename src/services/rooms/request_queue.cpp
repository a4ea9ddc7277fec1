/*
 * Holds requests in the order they were added: `Complete` and `FailAll` only fill in results,
 * while `Flush` alone runs callbacks and removes entries, so an unanswered entry at the front
 * holds back the answered ones behind it.
 */
#include "services/rooms/request_queue.h"

#include <exception>

namespace services {

void RequestQueue::Add(std::uint32_t request, std::string what, RequestCallback callback,
                       std::int64_t frame) {
    entries_.push_back(Entry{request, std::move(what), std::move(callback), frame, std::nullopt});
}

void RequestQueue::AddFailed(std::uint32_t request, std::string what, RequestCallback callback,
                             std::int64_t frame, RequestResult result) {
    entries_.push_back(Entry{request, std::move(what), std::move(callback), frame, std::move(result)});
}

bool RequestQueue::Complete(std::uint32_t request, RequestResult result) {
    for (Entry& e : entries_) {
        // Answered entries are skipped, so the first result stands and a repeated answer returns
        // false unless another waiting entry shares the number.
        if (e.request == request && !e.result) {
            e.result = std::move(result);
            return true;
        }
    }
    return false;
}

void RequestQueue::FailAll(wire::ErrorCode code, const std::string& reason) {
    for (Entry& e : entries_)
        if (!e.result)
            e.result = RequestResult::Failure(code, reason);
}

bool RequestQueue::Waiting(std::uint32_t request) const {
    for (const Entry& e : entries_)
        if (e.request == request && !e.result)
            return true;
    return false;
}

// With `frame` 8, an answered entry made in frame 7 is delivered, while one made in frame 8 stays.
void RequestQueue::Flush(std::int64_t frame) {
    // A callback may make new requests: they join the back and wait for a later frame.
    while (!entries_.empty() && entries_.front().result && entries_.front().frame < frame) {
        Entry entry = std::move(entries_.front());
        // Removed before its callback runs, so a callback that calls `Flush` again cannot meet the
        // same entry.
        entries_.pop_front();
        if (!entry.result->ok)
            log_.Infof("network: {} failed: {}", entry.what, entry.result->error);
        if (!entry.callback)
            continue;
        try {
            entry.callback(*entry.result);
        } catch (const std::exception& e) {
            // A standard exception ends only this callback; the loop goes on with the next entry.
            log_.Errorf("network: the answer to {} raised: {}", entry.what, e.what());
        }
    }
}

}  // namespace services
