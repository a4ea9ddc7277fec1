/*
 * Queues calls to the games service and hands their answers back in the order asked. Request
 * numbers a call and puts it in requests_; BeginFrame sends the queue, the service's answers
 * gather in answers_ by number, and BeginFrame then delivers those whose turn has come. The calls
 * built on Request differ mainly in whether they need a signed-in player and in the service method
 * they use. session_ grows at each sign-in and sign-out, which shows when a request or an auth
 * code belongs to an earlier session.
 */
#include "services/games/games.h"

#include <chrono>
#include <memory>

#include "server/games/embedded_games.h"
#include "stage/storage/storage.h"

namespace services {

namespace {

constexpr const char* kNotSignedIn = "The player is not signed in to the games service.";

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

Games::Games(stage::Stage& stage) : stage_(stage) {}

Games::~Games() = default;

// A null service makes the next call of Service build the embedded one. A different service has to
// be set before requests are sent, or they go to the embedded one.
void Games::SetService(std::unique_ptr<wire::GamesService> service) {
    service_ = std::move(service);
}

std::filesystem::path Games::DefaultFile() {
    return stage_.Get<stage::Storage>().Folders().data / kFolder / kFile;
}

wire::GamesService& Games::Service() {
    if (!service_)
        // Auth codes outlive a run of the game, so they expire by the wall clock.
        service_ = std::make_unique<server::EmbeddedGames>(DefaultFile(), &WallSeconds);
    return *service_;
}

// The number and the session are taken when the call is made, not when it is sent. An answer that
// never comes holds back those of later requests, so send must lead to a call of its reply on
// failure as well as on success.
template <class T>
void Games::Request(bool needsPlayer, Reply<T> reply,
                    std::function<void(wire::GamesService&, const std::string&, Reply<T>)> send) {
    const std::uint64_t session = session_;
    const std::uint64_t number = nextRequest_++;
    requests_.push_back(
        [this, needsPlayer, session, number, reply = std::move(reply), send = std::move(send)]() mutable {
            // Stores the answer without running it, so a service may answer at once from inside
            // send; the reply still runs from BeginFrame's delivery loop.
            auto deliver = [this, number, reply](wire::GamesResult<T> result) mutable {
                // Kept until every earlier request has been answered; a second answer is dropped.
                if (number < nextAnswer_)
                    return;
                // try_emplace keeps the first of two answers that both come before delivery; the
                // check on nextAnswer_ catches one that comes after.
                answers_.try_emplace(number, [reply, result = std::move(result)]() mutable {
                    if (reply)
                        reply(std::move(result));
                });
            };
            // A request asked in session 3 and sent in session 4 fails even if someone is signed
            // in again, so it cannot act for another player. With nobody signed in, a player
            // request made before Authenticate's reply fails too.
            if (needsPlayer && (!account_ || session != session_)) {
                deliver(wire::GamesResult<T>::Failure(kNotSignedIn));
                return;
            }
            wire::GamesService* service = nullptr;
            try {
                // A failure to build the service becomes this request's answer; service_ stays
                // null, so the next request tries again.
                service = &Service();
            } catch (const std::exception& e) {
                deliver(wire::GamesResult<T>::Failure(e.what()));
                return;
            }
            send(*service, account_ ? account_->userId : std::string(), std::move(deliver));
        });
}

void Games::Authenticate(AuthenticateReply done) {
    // The first auth code comes with the sign-in, so that it is there when the game hears of it.
    auto code = std::make_shared<std::string>();
    Request<wire::GamesAccount>(
        false,
        [this, code, done = std::move(done)](wire::GamesResult<wire::GamesAccount> result) {
            // A failed sign-in leaves an earlier account and its code untouched.
            if (result.Ok()) {
                account_ = result.Value();
                // Player requests still queued under the previous session number fail when they
                // are sent.
                ++session_;
                serverAuthCode_ = *code;
            }
            if (done)
                done(result.Ok(), result.Error());
        },
        [this, code](wire::GamesService& service, const std::string&, Reply<wire::GamesAccount> reply) {
            service.SignIn(playerName_,
                           [&service, code, reply](wire::GamesResult<wire::GamesAccount> account) {
                               if (!account.Ok()) {
                                   reply(std::move(account));
                                   return;
                               }
                               const std::string userId = account.Value().userId;
                               service.NewServerAuthCode(
                                   userId, [code, reply, account](wire::GamesResult<std::string> made) {
                                       // A failed code does not fail the sign-in: the account is
                                       // answered either way, and serverAuthCode_ is then empty.
                                       if (made.Ok())
                                           *code = made.Value();
                                       reply(account);
                                   });
                           });
        });
}

void Games::SignOut() {
    account_.reset();
    // Player requests not yet sent now fail, and an auth code still on its way is no longer
    // stored.
    ++session_;
    serverAuthCode_.clear();
}

// A stored code is handed out once: taking it clears the store and asks for a replacement, so a
// second call before that arrives returns an empty string. An empty store starts no request.
std::string Games::GetServerAuthCode() {
    std::string code = serverAuthCode_;
    if (!code.empty()) {
        serverAuthCode_.clear();
        RequestServerAuthCode({});
    }
    return code;
}

void Games::RequestServerAuthCode(Reply<std::string> reply) {
    const std::uint64_t session = session_;
    Request<std::string>(
        true,
        [this, session, reply = std::move(reply)](wire::GamesResult<std::string> result) {
            // A code asked for in an earlier session still goes to reply but is not kept. The
            // store copies the value before result is moved away.
            if (result.Ok() && session == session_)
                serverAuthCode_ = result.Value();
            if (reply)
                reply(std::move(result));
        },
        [](wire::GamesService& service, const std::string& userId, Reply<std::string> answer) {
            service.NewServerAuthCode(userId, std::move(answer));
        });
}

void Games::LoadProfiles(std::vector<std::string> userIds,
                         Reply<std::vector<std::optional<wire::GamesProfile>>> reply) {
    using List = std::vector<std::optional<wire::GamesProfile>>;
    // Profiles can be loaded with nobody signed in, so the user id handed to the closure is
    // ignored.
    Request<List>(
        false, std::move(reply),
        [userIds = std::move(userIds)](wire::GamesService& service, const std::string&, Reply<List> answer) {
            service.LoadProfiles(userIds, std::move(answer));
        });
}

void Games::LoadFriends(Reply<std::vector<wire::GamesProfile>> reply) {
    using List = std::vector<wire::GamesProfile>;
    Request<List>(true, std::move(reply),
                  [](wire::GamesService& service, const std::string& userId, Reply<List> answer) {
                      service.LoadFriends(userId, std::move(answer));
                  });
}

void Games::AddFriend(std::string friendId, Reply<wire::GamesDone> reply) {
    // friendId moves into the closure because the call is sent in a later BeginFrame, when the
    // caller's arguments are gone.
    Request<wire::GamesDone>(
        true, std::move(reply),
        [friendId = std::move(friendId)](wire::GamesService& service, const std::string& userId,
                                         Reply<wire::GamesDone> answer) {
            service.AddFriend(userId, friendId, std::move(answer));
        });
}

void Games::OpenSavedGame(std::string name, Reply<wire::SavedGame> reply) {
    Request<wire::SavedGame>(true, std::move(reply),
                             [name = std::move(name)](wire::GamesService& service, const std::string& userId,
                                                      Reply<wire::SavedGame> answer) {
                                 service.OpenSavedGame(userId, name, std::move(answer));
                             });
}

void Games::CommitSavedGame(wire::SavedGameMetadata metadata, std::vector<std::uint8_t> data,
                            Reply<wire::SavedGameMetadata> reply) {
    // The queued closure owns the metadata and bytes, so changing the caller's buffer after the
    // call does not alter what is committed.
    Request<wire::SavedGameMetadata>(
        true, std::move(reply),
        [metadata = std::move(metadata), data = std::move(data)](
            wire::GamesService& service, const std::string& userId, Reply<wire::SavedGameMetadata> answer) {
            service.CommitSavedGame(userId, metadata, data, std::move(answer));
        });
}

void Games::ReportProgress(std::string achievementId, double progress,
                           Reply<wire::AchievementProgress> reply) {
    Request<wire::AchievementProgress>(
        true, std::move(reply),
        [achievementId = std::move(achievementId), progress](
            wire::GamesService& service, const std::string& userId, Reply<wire::AchievementProgress> answer) {
            service.ReportAchievement(userId, achievementId, progress, std::move(answer));
        });
}

void Games::LoadAchievements(Reply<std::vector<wire::AchievementProgress>> reply) {
    using List = std::vector<wire::AchievementProgress>;
    Request<List>(true, std::move(reply),
                  [](wire::GamesService& service, const std::string& userId, Reply<List> answer) {
                      service.LoadAchievements(userId, std::move(answer));
                  });
}

void Games::ReportScore(std::string leaderboardId, std::int64_t value, Reply<wire::GamesDone> reply) {
    Request<wire::GamesDone>(
        true, std::move(reply),
        [leaderboardId = std::move(leaderboardId), value](
            wire::GamesService& service, const std::string& userId, Reply<wire::GamesDone> answer) {
            service.ReportScore(userId, leaderboardId, value, std::move(answer));
        });
}

void Games::LoadScores(std::string leaderboardId, int count,
                       Reply<std::vector<wire::LeaderboardEntry>> reply) {
    using List = std::vector<wire::LeaderboardEntry>;
    // Reading scores needs no player, unlike ReportScore. count is passed on unchecked.
    Request<List>(false, std::move(reply),
                  [leaderboardId = std::move(leaderboardId), count](wire::GamesService& service,
                                                                    const std::string&, Reply<List> answer) {
                      service.LoadScores(leaderboardId, count, std::move(answer));
                  });
}

void Games::BeginFrame() {
    // Requests made while these run (by answers, say) wait for the next frame.
    std::deque<std::function<void()>> requests;
    requests.swap(requests_);
    for (auto& send : requests)
        send();
    // In the order asked: an answer waits for those of earlier requests.
    for (auto next = answers_.find(nextAnswer_); next != answers_.end(); next = answers_.find(nextAnswer_)) {
        std::function<void()> answer = std::move(next->second);
        // Erased and counted before it runs, so an answer that throws neither runs twice nor holds
        // up the next one.
        answers_.erase(next);
        ++nextAnswer_;
        try {
            answer();
        } catch (const std::exception& e) {
            // As a callback's exception does anywhere on the stage: logged, and the frame goes on.
            stage_.Log().Errorf("A games service answer failed: {}", e.what());
        }
    }
}

}  // namespace services
