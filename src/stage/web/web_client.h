#pragma once
/// Runs web requests without threads of its own: each `Update` moves every transfer on
/// as far as it can without waiting, then ends the requests that are finished. (libcurl
/// looks up host names, not numeric addresses, on a short-lived thread of its own.)
///
/// A request made between two updates ends at the earliest in the second, so callers
/// always see the answer in a later frame. Requests end in the order their answers came,
/// those finishing in the same update in the order they were made; requests that share
/// a queue name keep the order they were made in.

#include <memory>
#include <string>

#include "stage/web/web_request.h"

namespace base {
class Log;
}

namespace stage {

class WebClient {
public:
    /// `log` takes the errors that handlers of `OnComplete` throw; it must outlive the client.
    explicit WebClient(base::Log& log);
    /// Ends what is still running with the error "cancelled", raising `OnComplete`.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    std::shared_ptr<WebRequest> Send(WebMethod method, std::string url, WebRequestOptions options = {});
    std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                     WebRequestOptions options = {});

    /// Moves transfers on and ends finished requests. `realSeconds` is a steady clock
    /// (the stage's unscaled time) that timeouts are measured by.
    void Update(double realSeconds);
    /// Ends every request that has not ended yet with the error "cancelled: WHY", now.
    void CancelAll(std::string_view why);
    /// Requests made and not yet ended.
    std::size_t PendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stage
