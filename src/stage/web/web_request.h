#pragma once
/// One web request (http:, https: or file:) and, once it is done, its answer.
///
/// A request ends in success or in an error, never silently: failures to connect or read,
/// timeouts, HTTP statuses of 400 and above, cancelling and the stage quitting all end
/// it with an error that names the address. Its end is seen in a later frame than the one
/// that made it, on the main thread: `IsDone` turns true and `OnComplete` is raised.
/// A routine may `co_await` it, since it is an `Operation`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/event.h"
#include "stage/world/routine.h"

namespace stage {

enum class WebMethod { Get, Post, Put, Delete, Head };

std::string_view WebMethodName(WebMethod method);

struct WebRequestOptions {
    /// Sent as they are ("Authorization", "Bearer ..."); never logged.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Sent with POST and PUT.
    std::string body;
    /// Real seconds from the request to its answer; the stage's unscaled clock measures them.
    float timeoutSeconds = 30.0f;
    /// An answer longer than this ends the request with an error.
    std::uint64_t maxBodyBytes = 512ull << 20;
    /// When set, a successful answer's body is also written to this file atomically;
    /// a failure to write it ends the request with an error.
    std::filesystem::path saveTo;
    /// Requests that share a non-empty queue name end in the order they were made, so a
    /// later one never overtakes an earlier one. Other requests end when their answer comes.
    std::string queue;
};

class WebRequest final : public Operation {
public:
    /// Only a `WebClient` makes requests, so that every request it hands out ends.
    class Key {
        friend class WebClient;
        Key() = default;
    };
    WebRequest(Key, WebMethod method, std::string url) : method_(method), url_(std::move(url)) {}

    WebMethod Method() const { return method_; }
    const std::string& Url() const { return url_; }

    bool IsDone() const override { return done_; }
    /// The fraction of the answer received, when its length is known; 1 once done.
    float Progress() const override;
    std::uint64_t BytesReceived() const { return bytesReceived_; }
    /// The answer's announced length, when it has announced one.
    std::optional<std::uint64_t> BytesExpected() const { return bytesExpected_; }
    std::uint64_t BytesSent() const { return bytesSent_; }

    /// Done, and no error.
    bool Succeeded() const { return done_ && error_.empty(); }
    /// Why the request failed; empty while running and after success.
    const std::string& Error() const { return error_; }
    /// The HTTP status of the answer; 0 for file: addresses and when no answer came.
    long StatusCode() const { return status_; }
    /// The answer's body (also after an HTTP error status, which servers explain in it).
    const std::string& Body() const { return body_; }
    /// A header of the answer by name, in any case; the last one when repeated.
    std::optional<std::string> Header(std::string_view name) const;

    /// Ends the request with the error "cancelled" in a later frame; nothing if done.
    void Cancel() { cancelRequested_ = !done_; }
    bool CancelRequested() const { return cancelRequested_; }

    /// Raised once, when the request ends, whether it succeeded or not.
    base::Event<WebRequest&> OnComplete;

private:
    friend class WebClient;
    friend struct WebTransfer;
    WebMethod method_;
    std::string url_;
    bool done_ = false;
    bool cancelRequested_ = false;
    std::uint64_t bytesReceived_ = 0;
    std::optional<std::uint64_t> bytesExpected_;
    std::uint64_t bytesSent_ = 0;
    std::string error_;
    long status_ = 0;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> headers_;
};

}  // namespace stage
