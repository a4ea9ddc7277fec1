#pragma once
/// The games service's logic over one SQLite file (write-ahead log): accounts with a
/// stable id and a unique name, one-time auth codes, profiles with generated avatars,
/// friends, saved games, achievements and leaderboards. No sockets: the game embeds it
/// over a file in the player's data folder, and the server puts it behind connections.
///
/// Every operation answers with a value or an error sentence and never throws. Names
/// are unique without regard to ASCII case. Secrets (device credentials and auth codes)
/// are kept only as hashes, and never written to the log. Every statement binds its
/// values, so a name is stored as the text it is.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/wire/games.h"

struct sqlite3;

namespace server {

class GamesStore {
public:
    /// Seconds on some steady clock: auth codes expire by it.
    using Clock = std::function<double()>;

    static constexpr double kAuthCodeSeconds = 300;
    static constexpr std::size_t kMaximumNameBytes = 32;
    static constexpr const char* kDefaultName = "Player";

    /// Opens or creates the store; ":memory:" gives one that lives with the object.
    static wire::GamesResult<std::unique_ptr<GamesStore>> Open(const std::filesystem::path& file,
                                                               Clock clock);
    ~GamesStore();
    GamesStore(const GamesStore&) = delete;
    GamesStore& operator=(const GamesStore&) = delete;

    /// The sentence that refuses a name, or nothing when it may be used: it must not be
    /// empty, longer than `kMaximumNameBytes`, start or end with a space, or hold a
    /// control character or bytes that are not UTF-8.
    static std::optional<std::string> CheckName(const std::string& name);

    /// The credential of the player who plays on this store's own device (the game's
    /// embedded store has one player), made at random on first use.
    wire::GamesResult<std::string> DeviceCredential();

    /// The account of `credential` (a device's secret), made on first use. A non-empty
    /// `name` becomes the account's name, or its first free variant ("Ann 2", "Ann 3"...)
    /// when another account has it; an empty one keeps the name, or gives a new account
    /// a variant of `kDefaultName`.
    wire::GamesResult<wire::GamesAccount> SignIn(const std::string& credential, const std::string& name);
    /// Renames, refusing a name that another account has.
    wire::GamesResult<wire::GamesAccount> Rename(const std::string& userId, const std::string& name);

    /// A new random code for `userId`, valid once within `kAuthCodeSeconds`.
    wire::GamesResult<std::string> NewAuthCode(const std::string& userId);
    /// The user id of a code, which is used up by it; an unknown, used or expired code
    /// is refused.
    wire::GamesResult<std::string> RedeemAuthCode(const std::string& code);

    wire::GamesResult<std::vector<std::optional<wire::GamesProfile>>> LoadProfiles(
        const std::vector<std::string>& userIds);
    /// Friends in the order they were added.
    wire::GamesResult<std::vector<wire::GamesProfile>> LoadFriends(const std::string& userId);
    /// Both become friends of each other; adding again changes nothing.
    wire::GamesResult<wire::GamesDone> AddFriend(const std::string& userId, const std::string& friendId);

    wire::GamesResult<wire::SavedGame> OpenSavedGame(const std::string& userId, const std::string& name);
    /// Replaces the slot unless the kept copy has the longer played time.
    wire::GamesResult<wire::SavedGameMetadata> CommitSavedGame(const std::string& userId,
                                                               const wire::SavedGameMetadata& metadata,
                                                               const std::vector<std::uint8_t>& data);

    /// Keeps the highest progress; a NaN or negative progress is refused.
    wire::GamesResult<wire::AchievementProgress> ReportAchievement(const std::string& userId,
                                                                   const std::string& achievementId,
                                                                   double progress);
    /// Every achievement with progress, by id.
    wire::GamesResult<std::vector<wire::AchievementProgress>> LoadAchievements(const std::string& userId);

    /// Keeps the player's highest score on the board.
    wire::GamesResult<wire::GamesDone> ReportScore(const std::string& userId,
                                                   const std::string& leaderboardId, std::int64_t value);
    wire::GamesResult<std::vector<wire::LeaderboardEntry>> LoadScores(const std::string& leaderboardId,
                                                                      int count);

private:
    GamesStore(sqlite3* db, Clock clock);
    class Statement;
    bool UserExists(const std::string& userId);
    std::optional<wire::GamesAccount> AccountOf(const std::string& userId);
    /// `name`, or its first variant that no account but `userId` has.
    std::string FreeName(const std::string& name, const std::string& userId);

    sqlite3* db_;
    Clock clock_;
};

}  // namespace server
