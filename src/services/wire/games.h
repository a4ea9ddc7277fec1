#pragma once
/// What the games service says, whichever way the game reaches it: sign-in, one-time
/// auth codes, profiles, friends, saved games, achievements and leaderboards.
///
/// `GamesService` is the way in. The game's client (`services::Games`) talks only to
/// it; the embedded service (`server::EmbeddedGames`, over the store in the player's
/// data folder) is one way, a connection to `kestrane-server` another. A service may
/// answer inside the call or later; the client hands every answer to the game in a
/// later frame, in the order the requests were made. Every request is answered once,
/// with a value or with an error sentence.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wire {

/// A value or the sentence that says why there is none.
template <class T>
class GamesResult {
public:
    GamesResult(T value) : value_(std::move(value)) {}  // NOLINT: a value converts
    static GamesResult Failure(std::string error) {
        GamesResult result;
        result.error_ = std::move(error);
        return result;
    }

    bool Ok() const { return value_.has_value(); }
    const T& Value() const { return *value_; }
    T& Value() { return *value_; }
    /// Empty when `Ok()`.
    const std::string& Error() const { return error_; }

private:
    GamesResult() = default;
    std::optional<T> value_;
    std::string error_;
};

/// Nothing to say beyond success.
struct GamesDone {};

/// The signed-in player: the id never changes, the name is unique in the service.
struct GamesAccount {
    std::string userId;
    std::string name;
};

/// A player as others see them. `picture` names the player's avatar ("avatar:" and
/// sixteen hexadecimal digits that seed its drawing).
struct GamesProfile {
    std::string id;
    std::string nickName;
    std::string picture;
};

struct SavedGameMetadata {
    std::string name;
    double playedSeconds = 0;
    std::string description;
};

/// A named slot of bytes. A slot never committed reads as empty with no played time.
struct SavedGame {
    SavedGameMetadata metadata;
    std::vector<std::uint8_t> data;
};

/// Progress in percent; above 100 once reached and beyond.
struct AchievementProgress {
    std::string id;
    double progress = 0;
};

struct LeaderboardEntry {
    /// From 1.
    int rank = 0;
    std::string userId;
    std::string name;
    std::int64_t value = 0;
};

class GamesService {
public:
    template <class T>
    using Reply = std::function<void(GamesResult<T>)>;

    virtual ~GamesService() = default;

    /// Signs in the player this service knows on this device, making the account on
    /// first use. A non-empty `name` becomes the player's name; when another player
    /// has it, the first free "name 2", "name 3"... does.
    virtual void SignIn(const std::string& name, Reply<GamesAccount> reply) = 0;
    /// A new one-time code with which another service can ask who the player is.
    virtual void NewServerAuthCode(const std::string& userId, Reply<std::string> reply) = 0;
    /// One entry per id, in order; none for an id the service does not know.
    virtual void LoadProfiles(const std::vector<std::string>& userIds,
                              Reply<std::vector<std::optional<GamesProfile>>> reply) = 0;
    virtual void LoadFriends(const std::string& userId, Reply<std::vector<GamesProfile>> reply) = 0;
    virtual void AddFriend(const std::string& userId, const std::string& friendId,
                           Reply<GamesDone> reply) = 0;
    virtual void OpenSavedGame(const std::string& userId, const std::string& name,
                               Reply<SavedGame> reply) = 0;
    /// Keeps the copy with the longer played time: a commit with a shorter one than the
    /// kept copy is refused, and the answer says so.
    virtual void CommitSavedGame(const std::string& userId, const SavedGameMetadata& metadata,
                                 const std::vector<std::uint8_t>& data, Reply<SavedGameMetadata> reply) = 0;
    /// Keeps the highest progress ever reported; answers with it.
    virtual void ReportAchievement(const std::string& userId, const std::string& achievementId,
                                   double progress, Reply<AchievementProgress> reply) = 0;
    virtual void LoadAchievements(const std::string& userId,
                                  Reply<std::vector<AchievementProgress>> reply) = 0;
    /// Keeps the player's highest score on the board.
    virtual void ReportScore(const std::string& userId, const std::string& leaderboardId, std::int64_t value,
                             Reply<GamesDone> reply) = 0;
    /// The best `count` scores, highest first; equal scores in the order they were reached.
    virtual void LoadScores(const std::string& leaderboardId, int count,
                            Reply<std::vector<LeaderboardEntry>> reply) = 0;
};

}  // namespace wire
