// The games client over the embedded service on a file in the data folder: answers in
// a later frame, in order, and errors for every request that cannot be served.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/games/embedded_games.h"
#include "services/games/games.h"
#include "stage/storage/storage.h"
#include "support/refusing_games.h"
#include "support/temp_folder.h"

namespace {

/// A service that answers leaderboard requests only when told, in any order; the
/// rest it refuses at once.
class HeldGames final : public testing_support::RefusingGames {
public:
    // Replies in order of arrival, so the index is the position of the request.
    std::vector<Reply<std::vector<wire::LeaderboardEntry>>> held;
    // Keeps the reply without calling it, so the request stays open until Answer is called with
    // its index.
    void LoadScores(const std::string&, int, Reply<std::vector<wire::LeaderboardEntry>> r) override {
        held.push_back(std::move(r));
    }
    // The index must be below the number of held replies. The reply stays in the list after the
    // call, so a test can answer the same request twice.
    void Answer(std::size_t index, int value) {
        held[index](std::vector<wire::LeaderboardEntry>{{1, "u", "n", value}});
    }
};

class GamesClient : public ::testing::Test {
protected:
    GamesClient() {
        stage.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
    }
    // Signs in and returns the outcome. The callback writes to locals of this method, so the
    // answer has to come within the single tick below. The check is an EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    bool SignIn(const std::string& name = {}) {
        games.SetPlayerName(name);
        bool answered = false, ok = false;
        games.Authenticate([&](bool authenticated, const std::string&) {
            answered = true;
            ok = authenticated;
        });
        stage.Tick(0.02f);
        EXPECT_TRUE(answered);
        return ok;
    }
    testing_support::TempFolder home;
    stage::Stage stage;
    services::Games& games = stage.Get<services::Games>();
};

TEST_F(GamesClient, AnswersComeInALaterFrameInTheOrderAsked) {
    std::vector<std::string> heard;
    games.SetPlayerName("Ann");
    games.Authenticate([&](bool ok, const std::string& error) { heard.push_back(ok ? "signed in" : error); });
    // Asked before the sign-in has answered: nobody is signed in yet.
    games.LoadFriends([&](auto r) { heard.push_back(r.Ok() ? "friends" : r.Error()); });
    EXPECT_TRUE(heard.empty()) << "nothing is answered inside the call";
    EXPECT_FALSE(games.IsAuthenticated());
    stage.GetClock().SetTimeScale(0);  // answers do not wait for game time
    stage.Tick(0.02f);
    // The second entry is an error although the sign-in succeeds in the same frame: a request
    // asked too early is not rescued by a sign-in that is heard before it.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"signed in", "The player is not signed in to the games service."}));
    EXPECT_TRUE(games.IsAuthenticated());
    EXPECT_EQ(games.GetUserName(), "Ann");
    EXPECT_TRUE(std::filesystem::exists(home / "data" / "games" / "games.sqlite"));

    heard.clear();
    auto progress = [&](wire::GamesResult<wire::AchievementProgress> r) {
        heard.push_back(r.Ok() ? "a " + std::to_string(static_cast<int>(r.Value().progress)) : r.Error());
    };
    games.ReportProgress("a", 40, progress);
    // A lower report does not take progress back: 10 after 40 is answered with 40, and both
    // reports leave one achievement in the list.
    games.ReportProgress("a", 10, progress);
    games.LoadAchievements([&](wire::GamesResult<std::vector<wire::AchievementProgress>> r) {
        heard.push_back(r.Ok() ? "list " + std::to_string(r.Value().size()) : r.Error());
    });
    EXPECT_TRUE(heard.empty());
    stage.Tick(0.02f);
    EXPECT_EQ(heard, (std::vector<std::string>{"a 40", "a 40", "list 1"}));

    // A request made by an answer waits for the next frame.
    heard.clear();
    games.LoadScores("cp", 10, [&](auto) {
        heard.push_back("scores");
        games.LoadFriends([&](auto) { heard.push_back("friends"); });
    });
    // One tick delivers the scores and leaves the friends request, made inside that answer, for
    // the next one. An answer that asks again therefore cannot keep a frame from ending.
    stage.Tick(0.02f);
    EXPECT_EQ(heard, (std::vector<std::string>{"scores"}));
    stage.Tick(0.02f);
    EXPECT_EQ(heard, (std::vector<std::string>{"scores", "friends"}));
}

TEST_F(GamesClient, AServiceThatAnswersOutOfOrderIsStillHeardInTheOrderAsked) {
    auto service = std::make_unique<HeldGames>();
    // Taken before the pointer is moved. The move hands over ownership but leaves the object where
    // it is, so the reference holds while the client keeps the service.
    HeldGames& held = *service;
    games.SetService(std::move(service));
    std::vector<std::int64_t> heard;
    for (int i = 0; i < 3; ++i)
        games.LoadScores("cp", 1, [&](auto r) { heard.push_back(r.Ok() ? r.Value().front().value : -1); });
    stage.Tick(0.02f);
    // Fatal, because the indexes used below need all three replies to be present.
    ASSERT_EQ(held.held.size(), 3u);
    // The reply to the third request comes first, then the one to the first. The next tick may
    // pass on 10 but has to hold 30 back; once the second request gets 20, both 20 and 30 follow
    // in one tick.
    held.Answer(2, 30);
    held.Answer(0, 10);
    stage.Tick(0.02f);
    EXPECT_EQ(heard, std::vector<std::int64_t>{10}) << "the third waits for the second";
    held.Answer(1, 20);
    held.Answer(1, 99);  // a second answer to one request is dropped
    stage.Tick(0.02f);
    EXPECT_EQ(heard, (std::vector<std::int64_t>{10, 20, 30}));
}

TEST_F(GamesClient, ThePlayerKeepsTheirIdAcrossRunsAndTheNameFollowsTheFlag) {
    ASSERT_TRUE(SignIn("Ann"));
    const std::string id = games.GetUserId();
    {
        // A second stage over the same folders stands for a later run. It shares no objects with
        // the first, so the matching id must come from the store on disk.
        stage::Stage again;
        again.Get<stage::Storage>().SetFolders(
            {.data = home / "data", .settings = home / "config", .downloads = home / "cache"});
        services::Games& later = again.Get<services::Games>();
        later.SetPlayerName("Annie");
        // An empty callback is accepted; the outcome is read from the client after the tick.
        later.Authenticate({});
        again.Tick(0.02f);
        EXPECT_EQ(later.GetUserId(), id);
        EXPECT_EQ(later.GetUserName(), "Annie");
    }
}

TEST_F(GamesClient, RequestsForThePlayerFailWhileNobodyIsSignedIn) {
    std::vector<std::string> errors;
    // A generic lambda, since opening a saved game and reporting a score answer with different
    // result types.
    auto keep = [&](auto r) { errors.push_back(r.Ok() ? "ok" : r.Error()); };
    games.OpenSavedGame("profile", keep);
    stage.Tick(0.02f);
    ASSERT_TRUE(SignIn());
    games.ReportScore("cp", 5, keep);
    // The score was asked while signed in, yet it fails like the first request: being signed in
    // counts when the request goes out too, not just when it is made.
    games.SignOut();  // before the request has gone out
    stage.Tick(0.02f);
    const std::string notSignedIn = "The player is not signed in to the games service.";
    EXPECT_EQ(errors, (std::vector<std::string>{notSignedIn, notSignedIn}));
    EXPECT_EQ(games.GetUserName(), "");
}

TEST_F(GamesClient, AFolderThatCannotHoldTheStoreFailsTheSignInWithItsReason) {
    stage::Stage blocked;
    // The data folder is a file: the store's folder cannot be made.
    std::ofstream(home / "file").put('x');
    blocked.Get<stage::Storage>().SetFolders(
        {.data = home / "file", .settings = home / "config", .downloads = home / "cache"});
    services::Games& client = blocked.Get<services::Games>();
    bool answered = false;
    std::string error;
    client.Authenticate([&](bool ok, const std::string& why) {
        answered = true;
        EXPECT_FALSE(ok);
        error = why;
    });
    blocked.Tick(0.02f);
    ASSERT_TRUE(answered);
    EXPECT_NE(error.find("could not be made"), std::string::npos) << error;
}

TEST_F(GamesClient, TheServerAuthCodeIsThereAtSignInAndServesOnce) {
    // SQLite takes this name as a private database in memory, so this test leaves no store in the
    // data folder.
    auto service = std::make_unique<server::EmbeddedGames>(":memory:", [] { return 0.0; });
    server::EmbeddedGames& embedded = *service;
    games.SetService(std::move(service));
    std::string codeAtSignIn;
    // Reading the code takes it: the same call after the tick returns an empty string until
    // another frame has brought a new code.
    games.Authenticate([&](bool, const std::string&) { codeAtSignIn = games.GetServerAuthCode(); });
    stage.Tick(0.02f);
    ASSERT_FALSE(codeAtSignIn.empty());
    EXPECT_EQ(games.GetServerAuthCode(), "") << "the next one comes in a later frame";
    stage.Tick(0.02f);
    const std::string next = games.GetServerAuthCode();
    EXPECT_NE(next, codeAtSignIn);
    // A code redeems to the user id of the player it was issued for. The second attempt with the
    // same code fails, while the following code still works, so using one up does not spoil the
    // next.
    auto redeemed = embedded.Store()->RedeemAuthCode(codeAtSignIn);
    ASSERT_TRUE(redeemed.Ok()) << redeemed.Error();
    EXPECT_EQ(redeemed.Value(), games.GetUserId());
    EXPECT_FALSE(embedded.Store()->RedeemAuthCode(codeAtSignIn).Ok());
    EXPECT_TRUE(embedded.Store()->RedeemAuthCode(next).Ok());
}

}  // namespace
