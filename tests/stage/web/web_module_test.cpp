/*
 * Checks the web client as a Stage module: Stage::Tick moves the requests on, routines can await
 * them, and the end of the stage cancels what is left. The HTTP tests call the server's Poll
 * between ticks, since it has no thread of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "stage/web/test_http_server.h"
#include "stage/web/web.h"
#include "support/temp_folder.h"

namespace stage {
namespace {

using testing_support::TestHttpServer;

/// Fetches an address in a routine and keeps what came back.
class Fetcher : public Component {
public:
    // The pointer is taken by value, so the coroutine's own copy keeps the request alive while it
    // is suspended.
    Routine Fetch(std::shared_ptr<WebRequest> request) {
        co_await request;
        body = request->Body();
        finishedInFrame = GetStage().GetClock().FrameCount();
    }
    std::string body;
    // Starts below any frame number, so a routine that never resumed fails the comparison with
    // `madeIn`.
    std::int64_t finishedInFrame = -1;
};

TEST(WebModule, AnswersComeInALaterFrameAlsoAtTimeScaleZeroAndRoutinesAwaitThem) {
    testing_support::TempFolder folder;
    std::ofstream(folder / "version.json") << R"({"Version": 3})";
    TestHttpServer server(
        [](const TestHttpServer::Request& r) { return TestHttpServer::Response{.body = r.path}; });
    Stage stage;
    // With a time scale of 0 the stage's time stands still, as the check at the end confirms, yet
    // the requests and the awaiting routine must go on.
    stage.GetClock().SetTimeScale(0);
    stage.Tick(1.0f / 60);

    Fetcher& fetcher = stage.CreateObject("Downloader").AddComponent<Fetcher>();
    auto file = stage.Get<Web>().Get("file://" + (folder / "version.json").string());
    auto http = stage.Get<Web>().Get(server.Url("/bundle"));
    const std::int64_t madeIn = stage.GetClock().FrameCount();
    fetcher.StartRoutine(fetcher.Fetch(file));
    std::vector<std::string> order;
    for (const auto& r : {file, http})
        r->OnComplete.Add([&order](WebRequest& done) { order.push_back(done.Url()); });
    EXPECT_FALSE(file->IsDone());

    // Each pass lets the server answer and then the stage take the answer in. At most 3000 passes
    // of about 1 ms keep a lost answer from hanging the test.
    for (int i = 0; i < 3000 && !http->IsDone(); ++i) {
        server.Poll(1);
        stage.Tick(1.0f / 60);
    }
    ASSERT_TRUE(file->Succeeded()) << file->Error();
    ASSERT_TRUE(http->Succeeded()) << http->Error();
    EXPECT_EQ(http->Body(), "/bundle");
    EXPECT_EQ(fetcher.body, R"({"Version": 3})");
    EXPECT_GT(fetcher.finishedInFrame, madeIn);
    // The file needs no exchange with the server, so it is expected to end first.
    EXPECT_EQ(order.front(), file->Url());
    EXPECT_EQ(stage.GetClock().Time(), 0.0);
    EXPECT_EQ(stage.Log().ErrorCount(), 0u);
}

TEST(WebModule, RequestsStillRunningWhenTheStageGoesEndAsCancelled) {
    // `server`, `error` and `request` are declared outside the block because they are used while
    // the stage is destroyed or after it.
    TestHttpServer server(
        [](const TestHttpServer::Request&) { return TestHttpServer::Response{.hold = true}; });
    std::string error;
    std::shared_ptr<WebRequest> request;
    {
        Stage stage;
        request = stage.Get<Web>().Get(server.Url("/never"));
        request->OnComplete.Add([&error](WebRequest& r) { error = r.Error(); });
        stage.Tick(1.0f / 60);
        // The poll between two ticks gives the server a chance to take the request in; it is held,
        // so nothing can have finished.
        server.Poll(1);
        stage.Tick(1.0f / 60);
        EXPECT_FALSE(request->IsDone());
    }
    EXPECT_TRUE(request->IsDone());
    // Leaving the block destroyed the stage, which ended the request and ran its handler with this
    // reason.
    EXPECT_NE(error.find("cancelled: the stage quit"), std::string::npos) << error;
    EXPECT_NE(error.find(server.Url("/never")), std::string::npos) << error;
}

}  // namespace
}  // namespace stage
