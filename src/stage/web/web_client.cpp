/*
 * Runs web requests on a libcurl multi handle that the caller steps. Send wraps each request in a
 * WebTransfer and appends it to one list; a refused request joins the list too, already marked
 * finished. Update applies cancellations, lets libcurl move the transfers, applies timeouts, and
 * only then hands over results. An outcome gathers in the WebTransfer first and reaches the
 * caller's WebRequest in Deliver, which raises OnComplete. Handlers may call Send from there, so
 * transfers leave the list before a handler runs.
 */
#include "stage/web/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "base/atomic_file.h"
#include "base/log.h"

namespace stage {
namespace {

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool IsFileAddress(std::string_view url) {
    constexpr std::string_view scheme = "file:";
    return url.size() >= scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

// One request on its way. libcurl holds raw pointers to this object, to errorBuffer and to
// options.body, so it lives behind a unique_ptr and its address stays the same while the list is
// rebuilt.
struct WebTransfer {
    std::shared_ptr<WebRequest> request;
    WebRequestOptions options;
    std::uint64_t madeInUpdate = 0;
    double startTime = 0;
    std::unique_ptr<CURL, EasyCleanup> easy;
    std::unique_ptr<curl_slist, ListCleanup> headers;
    bool inMulti = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    // The answer, handed to the request when it ends.
    bool finished = false;
    std::string error;
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> responseHeaders;

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<WebTransfer*>(self);
        const std::size_t bytes = size * count;
        // A body of exactly maxBodyBytes is allowed. With a limit of 10 and 8 bytes held, a chunk
        // of 3 makes 11 and stops the transfer before it is appended.
        if (t.body.size() + bytes > t.options.maxBodyBytes) {
            t.tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        t.body.append(data, bytes);
        return bytes;
    }

    static std::size_t Header(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<WebTransfer*>(self);
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            t.responseHeaders.clear();  // a new answer after a redirect or a 100 Continue
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            t.responseHeaders.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        // libcurl takes any other count as a failure, so the full length is returned even for
        // skipped or trimmed lines.
        return size * count;
    }

    static int Progress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                        curl_off_t uploaded) {
        auto& t = *static_cast<WebTransfer*>(self);
        // libcurl reports a total of 0 while the length is unknown; bytesExpected_ then stays as
        // it was.
        if (downloadTotal > 0)
            t.request->bytesExpected_ = static_cast<std::uint64_t>(downloadTotal);
        t.request->bytesReceived_ = static_cast<std::uint64_t>(std::max<curl_off_t>(downloaded, 0));
        t.request->bytesSent_ = static_cast<std::uint64_t>(std::max<curl_off_t>(uploaded, 0));
        return 0;
    }
};

struct WebClient::Impl {
    explicit Impl(base::Log& l) : log(l) {}
    base::Log& log;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<WebTransfer>> transfers;  // in the order they were made
    std::uint64_t updates = 0;
    double now = 0;
    bool closing = false;

    // Stops the transfer and records why, behind the method and address. The request itself
    // changes later, in Deliver.
    void Fail(WebTransfer& t, std::string what) {
        Detach(t);
        t.finished = true;
        t.error = fmt::format("{} {}: {}", WebMethodName(t.request->Method()), t.request->Url(), what);
    }

    void Detach(WebTransfer& t) {
        if (t.inMulti) {
            curl_multi_remove_handle(multi, t.easy.get());
            t.inMulti = false;
        }
    }

    // Turns libcurl's result into success or failure. The status and body survive an answer such
    // as 404, so the caller can read them beside the error.
    void Finish(WebTransfer& t, CURLcode code) {
        curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &t.status);
        Detach(t);
        if (code != CURLE_OK) {
            if (t.tooLarge)
                return Fail(t, fmt::format("the answer is longer than {} bytes", t.options.maxBodyBytes));
            return Fail(t, t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code));
        }
        if (t.status >= 400)
            return Fail(t, fmt::format("the server answered HTTP {}", t.status));
        // Reached only with a status below 400, so an error page does not replace the file.
        if (!t.options.saveTo.empty()) {
            if (auto error = base::WriteFileAtomically(t.options.saveTo, t.body))
                return Fail(t, *error);
        }
        t.finished = true;
    }

    // Fills in the whole answer before raising OnComplete, so handlers see the final state. A
    // std::exception from a handler is logged here, which lets the rest of the batch be delivered.
    void Deliver(WebTransfer& t) {
        WebRequest& r = *t.request;
        r.done_ = true;
        r.cancelRequested_ = false;
        r.error_ = std::move(t.error);
        r.status_ = t.status;
        r.body_ = std::move(t.body);
        r.headers_ = std::move(t.responseHeaders);
        r.bytesReceived_ = r.body_.size();
        try {
            r.OnComplete.Raise(r);
        } catch (const std::exception& e) {
            log.Errorf("web request {}: a completion handler failed: {}", r.Url(), e.what());
        }
    }

    // Sets up the easy handle and registers it; libcurl moves it on in the next Update. A failure
    // here leaves the transfer in the list, marked finished, to be delivered later.
    void Start(WebTransfer& t, WebMethod method) {
        CURL* easy = curl_easy_init();
        if (!easy)
            return Fail(t, "cannot set up a transfer");
        t.easy.reset(easy);
        curl_easy_setopt(easy, CURLOPT_URL, t.request->Url().c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
        // Only these schemes; a redirect may never lead to a local file.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "kestrane");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebTransfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebTransfer::Header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebTransfer::Progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        switch (method) {
            case WebMethod::Get:
                break;
            case WebMethod::Head:
                curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
                break;
            case WebMethod::Post:
            case WebMethod::Put:
                // The explicit size lets a body contain zero bytes. libcurl does not copy what
                // POSTFIELDS points to, so options.body must stay unchanged until the transfer is
                // over.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(t.options.body.size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.options.body.data());
                if (method == WebMethod::Put)
                    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
                break;
            case WebMethod::Delete:
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
                break;
        }
        curl_slist* list = nullptr;
        for (const auto& [name, value] : t.options.headers) {
            // A line break would start another header line, and a colon in the name would move the
            // split between name and value.
            if (name.find_first_of(":\r\n") != std::string::npos ||
                value.find_first_of("\r\n") != std::string::npos)
                return Fail(t, fmt::format("the header {:?} is malformed", name));
            curl_slist* grown = curl_slist_append(list, fmt::format("{}: {}", name, value).c_str());
            if (!grown) {
                curl_slist_free_all(list);
                return Fail(t, "out of memory for headers");
            }
            list = grown;
        }
        // libcurl reads this list during the transfer without copying it, so the transfer keeps
        // it.
        t.headers.reset(list);
        if (list)
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK)
            return Fail(t, "cannot start the transfer");
        t.inMulti = true;
    }
};

WebClient::WebClient(base::Log& log) : impl_(std::make_unique<Impl>(log)) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error("web requests: libcurl failed to start");
    impl_->multi = curl_multi_init();
    // The destructor does not run when a constructor throws, so the global start has to be undone
    // here.
    if (!impl_->multi) {
        curl_global_cleanup();
        throw std::runtime_error("web requests: libcurl failed to start");
    }
}

WebClient::~WebClient() {
    // Handlers may make requests while they hear of the end; those end as cancelled too.
    impl_->closing = true;
    // Each round delivers the current list while handlers may fill a new one; the cap ends the
    // loop if they keep doing so.
    for (int round = 0; round < 100 && !impl_->transfers.empty(); ++round)
        CancelAll("the web client was closed");
    for (auto& t : impl_->transfers)
        impl_->Detach(*t);
    curl_multi_cleanup(impl_->multi);
    curl_global_cleanup();
}

// Returns a request even when it is refused: the refusal is stored as a finished transfer, and the
// caller hears of it later, not from inside Send.
std::shared_ptr<WebRequest> WebClient::Send(WebMethod method, std::string url, WebRequestOptions options) {
    auto request = std::make_shared<WebRequest>(WebRequest::Key(), method, std::move(url));
    auto transfer = std::make_unique<WebTransfer>();
    WebTransfer& t = *transfer;
    t.request = request;
    t.options = std::move(options);
    // A request made after update 5 carries 5 and may end in update 6; one sent by a handler
    // during update 6 carries 6 and waits for update 7.
    t.madeInUpdate = impl_->updates;
    t.startTime = impl_->now;
    impl_->transfers.push_back(std::move(transfer));
    // The first check that matches decides. The timeout test is a negation so that NaN is refused
    // along with zero and negative values.
    if (impl_->closing)
        impl_->Fail(t, "cancelled: the web client was closed");
    else if (request->Url().empty())
        impl_->Fail(t, "no address was given");
    else if (IsFileAddress(request->Url()) && method != WebMethod::Get && method != WebMethod::Head)
        impl_->Fail(t, "a file: address can only be read");
    else if (!(t.options.timeoutSeconds > 0))
        impl_->Fail(t, fmt::format("the timeout {} s is not positive", t.options.timeoutSeconds));
    else
        impl_->Start(t, method);
    return request;
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequestOptions options) {
    return Send(WebMethod::Get, std::move(url), std::move(options));
}

// The body given here replaces options.body. An empty contentType adds no header, which leaves the
// type to options.headers or libcurl's default.
std::shared_ptr<WebRequest> WebClient::Post(std::string url, std::string body, std::string contentType,
                                            WebRequestOptions options) {
    options.body = std::move(body);
    if (!contentType.empty())
        options.headers.emplace_back("Content-Type", std::move(contentType));
    return Send(WebMethod::Post, std::move(url), std::move(options));
}

// The order of steps decides ties: a cancellation beats an answer arriving in the same update, and
// an answer beats a timeout. A 30 s request made after Update(10) times out in the first update
// past 40.
void WebClient::Update(double realSeconds) {
    Impl& m = *impl_;
    ++m.updates;
    m.now = realSeconds;

    for (auto& t : m.transfers)
        if (!t->finished && t->request->CancelRequested())
            m.Fail(*t, "cancelled");

    int running = 0;
    curl_multi_perform(m.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m.multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        char* self = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &self);
        // Read the result before Finish removes the handle, which frees the message.
        const CURLcode code = message->data.result;
        m.Finish(*reinterpret_cast<WebTransfer*>(self), code);
    }

    for (auto& t : m.transfers)
        if (!t->finished && m.now - t->startTime > t->options.timeoutSeconds)
            m.Fail(*t, fmt::format("no answer within {} s", t->options.timeoutSeconds));

    // Take out what ends now before raising anything: handlers may make new requests.
    std::vector<std::unique_ptr<WebTransfer>> ending;
    // Names of queues in which an earlier request stays. If A and B share a queue and only B has
    // finished, A puts the name here and B stays too; once A finishes, both end in one pass, A
    // first.
    std::set<std::string, std::less<>> waitingQueues;
    std::vector<std::unique_ptr<WebTransfer>> staying;
    for (auto& t : m.transfers) {
        const bool queued = !t->options.queue.empty();
        const bool blocked = queued && waitingQueues.contains(t->options.queue);
        if (t->finished && t->madeInUpdate < m.updates && !blocked) {
            ending.push_back(std::move(t));
        } else {
            if (queued)
                waitingQueues.insert(t->options.queue);
            staying.push_back(std::move(t));
        }
    }
    m.transfers = std::move(staying);
    for (auto& t : ending)
        m.Deliver(*t);
}

// Moves the list out first, so requests made by handlers go into a fresh list and are not
// cancelled by this call. Transfers already finished keep their own result and are delivered as
// well.
void WebClient::CancelAll(std::string_view why) {
    Impl& m = *impl_;
    std::vector<std::unique_ptr<WebTransfer>> ending = std::move(m.transfers);
    m.transfers.clear();
    for (auto& t : ending)
        if (!t->finished)
            m.Fail(*t, fmt::format("cancelled: {}", why));
    for (auto& t : ending)
        m.Deliver(*t);
}

// Includes requests that have finished but still wait for an Update or for their queue.
std::size_t WebClient::PendingCount() const {
    return impl_->transfers.size();
}

}  // namespace stage
