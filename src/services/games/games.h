#pragma once
/// The game's client of our games service: sign-in, the one-time server auth code, the
/// player's id and name, profiles, friends, saved games, achievements and the
/// leaderboards, with calls shaped as a platform's games-service plugin has them.
///
///     Games& games = stage.Get<services::Games>();
///     games.Authenticate([](bool ok, const std::string& error) { ... });
///     games.ReportProgress("...", 50.0, [](auto result) { ... });
///
/// Every answer comes on the main thread in a later frame than its request, in the
/// order of the requests, also at time scale 0: requests wait for the start of the next
/// frame and go to the service then; its answers are handed out at the start of a frame
/// (the same one when it answers at once), each after those of earlier requests. A
/// service must therefore answer every request, in time or with an error.
/// Every request is answered once, with a value or an error sentence. Requests that
/// need the player fail while nobody is signed in.
///
/// Under the client lies a `wire::GamesService`. Unless one is set, it is the embedded
/// one on "games/games.sqlite" in the player's data folder, opened at the first request.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/wire/games.h"
#include "stage/world/stage.h"

namespace services {

class Games final : public stage::Module {
public:
    template <class T>
    using Reply = std::function<void(wire::GamesResult<T>)>;
    using AuthenticateReply = std::function<void(bool authenticated, const std::string& error)>;

    static constexpr const char* kFolder = "games";
    static constexpr const char* kFile = "games.sqlite";

    explicit Games(stage::Stage& stage);
    ~Games() override;

    /// The service under the client; requests not yet sent go to the new one.
    void SetService(std::unique_ptr<wire::GamesService> service);
    /// The file of the embedded service: "games/games.sqlite" in the data folder.
    std::filesystem::path DefaultFile();

    /// The name the next sign-in asks for; empty keeps the one the service has.
    void SetPlayerName(std::string name) { playerName_ = std::move(name); }
    const std::string& PlayerName() const { return playerName_; }

    /// Signs in with no question to the player. On success the client also fetches a
    /// server auth code, so that `GetServerAuthCode` has one.
    void Authenticate(AuthenticateReply done);
    bool IsAuthenticated() const { return account_.has_value(); }
    /// Empty while nobody is signed in.
    std::string GetUserId() const { return account_ ? account_->userId : std::string(); }
    std::string GetUserName() const { return account_ ? account_->name : std::string(); }
    /// Forgets the player at once; answers still to come for them are errors.
    void SignOut();

    /// The current one-time code (empty before one has come); reading it asks for the
    /// next one, as a code serves only once.
    std::string GetServerAuthCode();
    void RequestServerAuthCode(Reply<std::string> reply);

    void LoadProfiles(std::vector<std::string> userIds,
                      Reply<std::vector<std::optional<wire::GamesProfile>>> reply);
    void LoadFriends(Reply<std::vector<wire::GamesProfile>> reply);
    void AddFriend(std::string friendId, Reply<wire::GamesDone> reply);
    void OpenSavedGame(std::string name, Reply<wire::SavedGame> reply);
    void CommitSavedGame(wire::SavedGameMetadata metadata, std::vector<std::uint8_t> data,
                         Reply<wire::SavedGameMetadata> reply);
    void ReportProgress(std::string achievementId, double progress, Reply<wire::AchievementProgress> reply);
    void LoadAchievements(Reply<std::vector<wire::AchievementProgress>> reply);
    void ReportScore(std::string leaderboardId, std::int64_t value, Reply<wire::GamesDone> reply);
    void LoadScores(std::string leaderboardId, int count, Reply<std::vector<wire::LeaderboardEntry>> reply);

    /// Sends the requests of earlier frames and hands out their answers.
    void BeginFrame() override;

private:
    wire::GamesService& Service();
    /// Queues `send` for the next frame; it gets the service and the signed-in user id.
    template <class T>
    void Request(bool needsPlayer, Reply<T> reply,
                 std::function<void(wire::GamesService&, const std::string&, Reply<T>)> send);

    stage::Stage& stage_;
    std::unique_ptr<wire::GamesService> service_;
    std::string playerName_;
    std::optional<wire::GamesAccount> account_;
    /// Counts sign-ins and sign-outs, so that a late answer for an earlier player is refused.
    std::uint64_t session_ = 0;
    std::string serverAuthCode_;
    bool fetchingCode_ = false;
    std::deque<std::function<void()>> requests_;
    /// Answers by request number, handed out in that order.
    std::map<std::uint64_t, std::function<void()>> answers_;
    std::uint64_t nextRequest_ = 0;
    std::uint64_t nextAnswer_ = 0;
};

}  // namespace services
