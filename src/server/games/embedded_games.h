#pragma once
/// The games service inside the game: the store on a file of the player's own, opened
/// at the first request, answering each request within the call (the client passes the
/// answers on in a later frame). The player is the store's own device player.
///
/// A file that cannot be opened answers every request with the sentence that says why,
/// and is tried again at the next request.

#include <filesystem>
#include <memory>

#include "server/games/games_store.h"
#include "services/wire/games.h"

namespace server {

class EmbeddedGames final : public wire::GamesService {
public:
    EmbeddedGames(std::filesystem::path file, GamesStore::Clock clock);
    ~EmbeddedGames() override;

    void SignIn(const std::string& name, Reply<wire::GamesAccount> reply) override;
    void NewServerAuthCode(const std::string& userId, Reply<std::string> reply) override;
    void LoadProfiles(const std::vector<std::string>& userIds,
                      Reply<std::vector<std::optional<wire::GamesProfile>>> reply) override;
    void LoadFriends(const std::string& userId, Reply<std::vector<wire::GamesProfile>> reply) override;
    void AddFriend(const std::string& userId, const std::string& friendId,
                   Reply<wire::GamesDone> reply) override;
    void OpenSavedGame(const std::string& userId, const std::string& name,
                       Reply<wire::SavedGame> reply) override;
    void CommitSavedGame(const std::string& userId, const wire::SavedGameMetadata& metadata,
                         const std::vector<std::uint8_t>& data,
                         Reply<wire::SavedGameMetadata> reply) override;
    void ReportAchievement(const std::string& userId, const std::string& achievementId, double progress,
                           Reply<wire::AchievementProgress> reply) override;
    void LoadAchievements(const std::string& userId,
                          Reply<std::vector<wire::AchievementProgress>> reply) override;
    void ReportScore(const std::string& userId, const std::string& leaderboardId, std::int64_t value,
                     Reply<wire::GamesDone> reply) override;
    void LoadScores(const std::string& leaderboardId, int count,
                    Reply<std::vector<wire::LeaderboardEntry>> reply) override;

    /// The store, once open; for tests and tools.
    GamesStore* Store() { return store_.get(); }

private:
    /// Opens the store when it is not open yet: the sentence of a failure, or nothing.
    std::optional<std::string> Ready();
    template <class T, class F>
    void Answer(Reply<T>& reply, F&& call);

    std::filesystem::path file_;
    GamesStore::Clock clock_;
    std::unique_ptr<GamesStore> store_;
};

}  // namespace server
