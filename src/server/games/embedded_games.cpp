/*
 * Answers the games service's requests from a store in the same process. Each request goes through
 * one shared step that opens the store if need be, runs the matching store method and passes its
 * result to the reply before returning. Sign-in is the one request that takes two store calls,
 * because the credential comes from the store itself and not from the caller.
 */
#include "server/games/embedded_games.h"

#include <system_error>

#include <fmt/format.h>

namespace server {

EmbeddedGames::EmbeddedGames(std::filesystem::path file, GamesStore::Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {}

EmbeddedGames::~EmbeddedGames() = default;

// The store pointer is set only after a successful opening, so a failure leaves it null and the
// next request tries again from the start. Once it is set, the call costs one test.
std::optional<std::string> EmbeddedGames::Ready() {
    if (store_)
        return std::nullopt;
    // A bare file name such as "games.db" has no parent path, and there is no folder to make. A
    // folder that already exists is not an error.
    if (file_.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        if (error)
            return fmt::format("The games service's folder \"{}\" could not be made: {}",
                               file_.parent_path().string(), error.message());
    }
    // The clock is passed as a copy, so the member is still there for another attempt.
    auto opened = GamesStore::Open(file_, clock_);
    if (!opened.Ok())
        return opened.Error();
    store_ = std::move(opened.Value());
    return std::nullopt;
}

// Calls the reply exactly once, either with the opening failure or with the result of the call.
// All of this happens before it returns, which is why the callers' lambdas may capture their
// arguments by reference.
template <class T, class F>
void EmbeddedGames::Answer(Reply<T>& reply, F&& call) {
    if (auto failure = Ready()) {
        reply(wire::GamesResult<T>::Failure(*failure));
        return;
    }
    reply(call(*store_));
}

// The device credential is made on first use and is the same afterwards, so repeated sign-ins on
// one file reach the same account. A failure to read it is passed on without trying to sign in.
void EmbeddedGames::SignIn(const std::string& name, Reply<wire::GamesAccount> reply) {
    Answer(reply, [&](GamesStore& store) -> wire::GamesResult<wire::GamesAccount> {
        auto credential = store.DeviceCredential();
        if (!credential.Ok())
            return wire::GamesResult<wire::GamesAccount>::Failure(credential.Error());
        return store.SignIn(credential.Value(), name);
    });
}

void EmbeddedGames::NewServerAuthCode(const std::string& userId, Reply<std::string> reply) {
    Answer(reply, [&](GamesStore& store) { return store.NewAuthCode(userId); });
}

void EmbeddedGames::LoadProfiles(const std::vector<std::string>& userIds,
                                 Reply<std::vector<std::optional<wire::GamesProfile>>> reply) {
    Answer(reply, [&](GamesStore& store) { return store.LoadProfiles(userIds); });
}

void EmbeddedGames::LoadFriends(const std::string& userId, Reply<std::vector<wire::GamesProfile>> reply) {
    Answer(reply, [&](GamesStore& store) { return store.LoadFriends(userId); });
}

void EmbeddedGames::AddFriend(const std::string& userId, const std::string& friendId,
                              Reply<wire::GamesDone> reply) {
    Answer(reply, [&](GamesStore& store) { return store.AddFriend(userId, friendId); });
}

void EmbeddedGames::OpenSavedGame(const std::string& userId, const std::string& name,
                                  Reply<wire::SavedGame> reply) {
    Answer(reply, [&](GamesStore& store) { return store.OpenSavedGame(userId, name); });
}

void EmbeddedGames::CommitSavedGame(const std::string& userId, const wire::SavedGameMetadata& metadata,
                                    const std::vector<std::uint8_t>& data,
                                    Reply<wire::SavedGameMetadata> reply) {
    Answer(reply, [&](GamesStore& store) { return store.CommitSavedGame(userId, metadata, data); });
}

void EmbeddedGames::ReportAchievement(const std::string& userId, const std::string& achievementId,
                                      double progress, Reply<wire::AchievementProgress> reply) {
    Answer(reply,
           [&](GamesStore& store) { return store.ReportAchievement(userId, achievementId, progress); });
}

void EmbeddedGames::LoadAchievements(const std::string& userId,
                                     Reply<std::vector<wire::AchievementProgress>> reply) {
    Answer(reply, [&](GamesStore& store) { return store.LoadAchievements(userId); });
}

void EmbeddedGames::ReportScore(const std::string& userId, const std::string& leaderboardId,
                                std::int64_t value, Reply<wire::GamesDone> reply) {
    Answer(reply, [&](GamesStore& store) { return store.ReportScore(userId, leaderboardId, value); });
}

void EmbeddedGames::LoadScores(const std::string& leaderboardId, int count,
                               Reply<std::vector<wire::LeaderboardEntry>> reply) {
    Answer(reply, [&](GamesStore& store) { return store.LoadScores(leaderboardId, count); });
}

}  // namespace server
