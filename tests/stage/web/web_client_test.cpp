/*
 * Drives a WebClient frame by frame against file addresses and a local TestHttpServer, and checks
 * how requests end: their bodies, errors, progress, order and cancelling. Server and client share
 * the test's thread, so neither moves unless Frame runs; it polls the server first and then
 * updates the client with a clock derived from the frame count. Sockets need real time, so the
 * HTTP tests mostly wait on a condition through FramesUntil, while the file tests expect an answer
 * after exactly one Frame.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "base/atomic_file.h"
#include "base/log.h"
#include "stage/web/test_http_server.h"
#include "stage/web/web_client.h"
#include "support/temp_folder.h"

namespace stage {
namespace {

using testing_support::TestHttpServer;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class WebClientTest : public testing::Test {
protected:
    // Clearing the sinks does not stop the log from keeping errors:
    // AThrowingHandlerIsLoggedAndTheRestStillRun still reads ErrorCount and Errors afterwards.
    WebClientTest() { log.ClearSinks(); }

    /// One frame: the server serves what is ready, then the client moves on 1/60 s.
    void Frame() {
        // Tests that use only file addresses never call Serve, so there may be no server.
        if (server)
            server->Poll(1);
        ++frames;
        // Dividing the count instead of adding 1/60 each time keeps rounding errors from piling
        // up: frame 120 is exactly 2.0, which the timeout test relies on.
        now = frames / 60.0;
        client.Update(now);
    }
    /// Frames until `done` holds; I/O needs real time, so the bound is generous.
    template <class Done>
    bool FramesUntil(Done done, int maxFrames = 3000) {
        // 3000 frames advance the client's clock by 50 s, but the server waits at most about 1 ms
        // in each, so giving up takes a few seconds of real time. `done` is asked once more after
        // the last frame.
        for (int i = 0; i < maxFrames && !done(); ++i)
            Frame();
        return done();
    }
    // Waits for the requests to end, whether well or badly; the caller checks Succeeded itself.
    bool FinishAll(const std::vector<std::shared_ptr<WebRequest>>& requests) {
        return FramesUntil([&] {
            for (const auto& r : requests)
                if (!r->IsDone())
                    return false;
            return true;
        });
    }
    void Serve(TestHttpServer::Handler handler) {
        server = std::make_unique<TestHttpServer>(std::move(handler));
    }

    // Members are destroyed in reverse order, so `log` has to stand before `client`, which is
    // built with it and must go first.
    base::Log log;
    WebClient client{log};
    int frames = 0;
    double now = 0;
    std::unique_ptr<TestHttpServer> server;
    testing_support::TempFolder folder;
};

TEST_F(WebClientTest, FileAddressesAnswerThroughTheSameCallsInALaterFrame) {
    const auto path = folder / "AssetBundleVersion.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the client reads it.
    std::ofstream(path) << R"({"Version": 7})";
    auto found = client.Get("file://" + path.string());
    const std::string missingUrl = "file://" + (folder / "missing.json").string();
    auto missing = client.Get(missingUrl);
    auto written = client.Post("file://" + path.string(), "x", "text/plain");
    // Nothing is answered inside Get, even for a file. That gives the caller time to add its
    // handlers before the first Frame.
    EXPECT_FALSE(found->IsDone());
    EXPECT_EQ(found->Progress(), 0.0f);

    int completions = 0;
    found->OnComplete.Add([&](WebRequest& r) {
        ++completions;
        EXPECT_EQ(&r, found.get());
    });
    Frame();
    ASSERT_TRUE(found->IsDone());
    EXPECT_TRUE(found->Succeeded()) << found->Error();
    EXPECT_EQ(found->Body(), R"({"Version": 7})");
    EXPECT_EQ(found->Progress(), 1.0f);
    // There is no HTTP status for a file address, so the code stays 0 although the request
    // succeeded.
    EXPECT_EQ(found->StatusCode(), 0);
    EXPECT_EQ(completions, 1);

    ASSERT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_TRUE(Contains(missing->Error(), missingUrl)) << missing->Error();
    ASSERT_TRUE(written->IsDone());
    EXPECT_TRUE(Contains(written->Error(), "can only be read")) << written->Error();
    EXPECT_EQ(base::ReadFile(path), R"({"Version": 7})");
    EXPECT_EQ(client.PendingCount(), 0u);
    // A further frame must not report the same end twice.
    Frame();
    EXPECT_EQ(completions, 1);
}

TEST_F(WebClientTest, HttpRequestsCarryMethodHeadersAndBody) {
    Serve([](const TestHttpServer::Request& r) {
        TestHttpServer::Response response;
        response.body = r.method + " " + r.path + " " + r.body;
        response.headers = {{"X-Reply", "yes"}};
        return response;
    });
    WebRequestOptions options;
    options.headers = {{"X-Token", "abc"}};
    auto get = client.Get(server->Url("/items?id=3"), options);
    auto post = client.Post(server->Url("/save"), R"({"a":1})", "application/json");
    WebRequestOptions putOptions;
    putOptions.body = "replaced";
    auto put = client.Send(WebMethod::Put, server->Url("/slot"), putOptions);
    auto del = client.Send(WebMethod::Delete, server->Url("/slot"));
    ASSERT_TRUE(FinishAll({get, post, put, del}));

    // The four requests are in flight together, so the test waits for all of them and makes no
    // assumption about which is answered first.
    for (const auto& r : {get, post, put, del}) {
        EXPECT_TRUE(r->Succeeded()) << r->Error();
        EXPECT_EQ(r->StatusCode(), 200);
        // The server sent "X-Reply"; looking it up in lower case shows that the case of the name
        // does not matter.
        EXPECT_EQ(r->Header("x-reply"), "yes");
    }
    // The trailing space comes from the handler, which joins method, path and an empty body.
    EXPECT_EQ(get->Body(), "GET /items?id=3 ");
    EXPECT_EQ(post->Body(), R"(POST /save {"a":1})");
    EXPECT_EQ(put->Body(), "PUT /slot replaced");
    EXPECT_EQ(del->Body(), "DELETE /slot ");
    ASSERT_EQ(server->Received().size(), 4u);
    // Requests are told apart by path because their order of arrival is not fixed. The server
    // stores header names in lower case, hence "x-token".
    for (const auto& seen : server->Received()) {
        if (seen.path == "/items?id=3") {
            EXPECT_EQ(seen.headers.at("x-token"), "abc");
        }
        if (seen.path == "/save") {
            EXPECT_EQ(seen.headers.at("content-type"), "application/json");
        }
    }
}

TEST_F(WebClientTest, FailuresEndInErrorsThatNameTheAddress) {
    Serve([](const TestHttpServer::Request& r) {
        TestHttpServer::Response response;
        if (r.path == "/missing") {
            response.status = 404;
            response.body = "no such map";
        } else if (r.path == "/to-file") {
            response.status = 302;
            // A web address must not lead the client to a local file: this redirect has to fail,
            // with an error that names the address first asked for.
            response.headers = {{"Location", "file:///etc/hostname"}};
        } else if (r.path == "/big") {
            // 5000 bytes are well over the limit of 1000 that `small` sets for this request.
            response.body = std::string(5000, 'x');
        }
        return response;
    });
    // A port that nothing listens on: bind one, then close it.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // `sin_port` is still 0 from the initialisation, so the system picks a free port, and
    // getsockname reads it back for the address below.
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";

    WebRequestOptions small;
    small.maxBodyBytes = 1000;
    struct Case {
        std::shared_ptr<WebRequest> request;
        std::string says;
    };
    // The requests start while the list is built. Some fail in the network and others for the
    // address or header alone, yet all are expected to report through the same Error call after
    // some frames.
    std::vector<Case> cases = {
        {client.Get(server->Url("/missing")), "HTTP 404"},
        {client.Get(server->Url("/to-file")), server->Url("/to-file")},
        {client.Get(server->Url("/big"), small), "longer than 1000 bytes"},
        {client.Get(refusedUrl), refusedUrl},
        {client.Get("gopher://127.0.0.1/x"), "gopher://127.0.0.1/x"},
        {client.Get(""), "no address"},
        {client.Get(server->Url("/h"), {.headers = {{"Bad\r\nHeader", "x"}}}), "malformed"},
    };
    std::vector<std::shared_ptr<WebRequest>> all;
    for (const auto& c : cases)
        all.push_back(c.request);
    ASSERT_TRUE(FinishAll(all));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request->Url());
        EXPECT_FALSE(c.request->Succeeded());
        EXPECT_TRUE(Contains(c.request->Error(), c.says)) << c.request->Error();
        // Whatever the cause, the message has to carry the address as well as the reason.
        EXPECT_TRUE(Contains(c.request->Error(), c.request->Url())) << c.request->Error();
    }
    // A 404 counts as a failure, but its status and body remain readable.
    EXPECT_EQ(cases[0].request->StatusCode(), 404);
    EXPECT_EQ(cases[0].request->Body(), "no such map");
}

TEST_F(WebClientTest, ASilentServerTimesOutByTheFrameClock) {
    Serve([](const TestHttpServer::Request&) { return TestHttpServer::Response{.hold = true}; });
    WebRequestOptions options;
    options.timeoutSeconds = 2.0f;
    auto request = client.Get(server->Url("/slow"), options);
    // Making sure the server has the request shows that the timeout covers a missing answer, not a
    // missing connection. The bound of 100 frames leaves room before frame 120.
    ASSERT_TRUE(FramesUntil([&] { return server->Received().size() == 1; }, 100));
    while (frames < 120)  // up to the frame 2 s after the request
        Frame();
    // The request was made at time 0. At frame 120 exactly 2.0 s have passed, which is not yet too
    // long; frame 121, at about 2.017 s, ends it.
    EXPECT_FALSE(request->IsDone());
    Frame();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(Contains(request->Error(), "no answer within 2 s")) << request->Error();
    EXPECT_TRUE(Contains(request->Error(), server->Url("/slow"))) << request->Error();
}

TEST_F(WebClientTest, ProgressCountsBytesAndTheFraction) {
    Serve([](const TestHttpServer::Request&) {
        return TestHttpServer::Response{.body = std::string(1000, 'b'), .sendFirst = 400};
    });
    auto request = client.Get(server->Url("/bundle"));
    // The server sends no more than 400 body bytes before Release, so the count cannot run past
    // the value awaited here. Header bytes are not counted.
    ASSERT_TRUE(FramesUntil([&] { return request->BytesReceived() == 400; }));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->BytesExpected(), 1000u);
    // 400 received of the 1000 announced in Content-Length gives 0.4.
    EXPECT_FLOAT_EQ(request->Progress(), 0.4f);
    server->Release();
    ASSERT_TRUE(FramesUntil([&] { return request->IsDone(); }));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->BytesReceived(), 1000u);
    EXPECT_EQ(request->Progress(), 1.0f);
}

TEST_F(WebClientTest, AQueueKeepsOrderWhileOtherRequestsEndWhenAnswered) {
    Serve([](const TestHttpServer::Request& r) {
        // The path comes back as the body, so `ended` can tell by the body which request finished.
        return TestHttpServer::Response{.body = r.path, .hold = r.path.starts_with("/slow")};
    });
    std::vector<std::string> ended;
    // Hands the request back so that it can be wrapped around the call that makes it; the handler
    // notes the order in which requests end.
    auto track = [&](const std::shared_ptr<WebRequest>& r) {
        r->OnComplete.Add([&ended](WebRequest& done) { ended.push_back(done.Body()); });
        return r;
    };
    WebRequestOptions saves;
    saves.queue = "saves";
    auto slowSave = track(client.Get(server->Url("/slow-save"), saves));
    auto quickSave = track(client.Get(server->Url("/quick-save"), saves));
    auto other = track(client.Get(server->Url("/other")));
    // Three requests received while the slow save is still held shows that a queue does not delay
    // sending: both saves are under way together, and only their endings are put in order.
    ASSERT_TRUE(FramesUntil([&] { return other->IsDone() && server->Received().size() == 3; }));
    for (int i = 0; i < 10; ++i)
        Frame();  // the quick save is answered, and waits for the slow one
    EXPECT_FALSE(quickSave->IsDone());
    EXPECT_EQ(ended, std::vector<std::string>{"/other"});
    server->Release();
    ASSERT_TRUE(FinishAll({slowSave, quickSave}));
    EXPECT_EQ(ended, (std::vector<std::string>{"/other", "/slow-save", "/quick-save"}));
}

TEST_F(WebClientTest, CancelledAndClosedRequestsEndWithAnError) {
    Serve([](const TestHttpServer::Request&) { return TestHttpServer::Response{.hold = true}; });
    auto cancelled = client.Get(server->Url("/a"));
    auto open = client.Get(server->Url("/b"));
    Frame();
    // Cancel only marks the request; its end comes with the next frame, like any other.
    cancelled->Cancel();
    EXPECT_FALSE(cancelled->IsDone());
    Frame();
    ASSERT_TRUE(cancelled->IsDone());
    EXPECT_TRUE(Contains(cancelled->Error(), "cancelled")) << cancelled->Error();

    bool told = false;
    open->OnComplete.Add([&](WebRequest& r) { told = Contains(r.Error(), "cancelled: shutting down"); });
    // Unlike Cancel, CancelAll ends the requests before it returns, so the handler has already set
    // `told` on the next line. The text passed in follows "cancelled: " in the error.
    client.CancelAll("shutting down");
    EXPECT_TRUE(told) << open->Error();
    EXPECT_EQ(client.PendingCount(), 0u);

    // A handler that asks again while the client closes hears of that request's end too.
    std::shared_ptr<WebRequest> retry;
    std::string retryError;
    {
        WebClient closing(log);
        // `first` is destroyed before `closing`, so the client itself must keep the request alive
        // for its handler to run. No frame is run here: the handler is called while the client is
        // being destroyed, and the request it makes then must end too.
        auto first = closing.Get(server->Url("/c"));
        first->OnComplete.Add([&](WebRequest&) {
            retry = closing.Get(server->Url("/again"));
            retry->OnComplete.Add([&](WebRequest& r) { retryError = r.Error(); });
        });
    }
    ASSERT_TRUE(retry);
    EXPECT_TRUE(retry->IsDone());
    EXPECT_TRUE(Contains(retryError, "cancelled")) << retryError;
}

TEST_F(WebClientTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
    const auto path = folder / "a.txt";
    std::ofstream(path) << "a";
    auto first = client.Get("file://" + path.string());
    auto second = client.Get("file://" + path.string());
    first->OnComplete.Add([](WebRequest&) { throw std::runtime_error("handler broke"); });
    bool secondRan = false;
    second->OnComplete.Add([&](WebRequest&) { secondRan = true; });
    Frame();
    EXPECT_TRUE(secondRan);
    // Asserted rather than expected, because the next lines read the first error.
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(Contains(log.Errors()[0], "handler broke"));
    EXPECT_TRUE(Contains(log.Errors()[0], path.string()));
}

TEST_F(WebClientTest, AnswersCanBeSavedToAFile) {
    const auto source = folder / "source.bin";
    std::ofstream(source) << "bundle";
    WebRequestOptions options;
    // The folders "cache" and "bundles" do not exist yet, so saving has to create them.
    options.saveTo = folder / "cache" / "bundles" / "map_3";
    auto request = client.Get("file://" + source.string(), options);
    WebRequestOptions blocked;
    // `source` is a regular file, so no folder can be made in its place. The read succeeds and the
    // save fails, which must fail the whole request.
    blocked.saveTo = source / "cannot";  // under a file
    auto failing = client.Get("file://" + source.string(), blocked);
    Frame();
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(base::ReadFile(options.saveTo), "bundle");
    EXPECT_FALSE(failing->Succeeded());
    EXPECT_TRUE(Contains(failing->Error(), "source.bin")) << failing->Error();
}

}  // namespace
}  // namespace stage
