/*
 * Keeps accounts, one-time auth codes, friends, saved games, achievements and scores in one SQLite
 * file. Public methods check their plain arguments first and then run their database work inside a
 * guard that turns a thrown database error into a failure answer. Methods that read and then
 * decide what to write do so inside a transaction, which is undone unless it reaches its commit,
 * so an early return leaves the tables unchanged. Friends and scores take their order from
 * counters in the file and not from the clock, which serves the auth codes alone.
 */
#include "server/games/games_store.h"

#include <sodium.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace server {

using wire::GamesResult;

namespace {

// Run at each opening, so each statement must do nothing when its table is already there. A change
// to a column here does not reach a file that has the table. Names are unique without regard to
// ASCII case: "Anna" and "anna" cannot both exist. The check on the device table limits it to one
// row.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    user_id TEXT PRIMARY KEY,
    credential_hash BLOB NOT NULL UNIQUE,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    picture TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS auth_codes (
    code_hash BLOB PRIMARY KEY,
    user_id TEXT NOT NULL,
    expires REAL NOT NULL);
CREATE TABLE IF NOT EXISTS friends (
    user_id TEXT NOT NULL,
    friend_id TEXT NOT NULL,
    added INTEGER NOT NULL,
    PRIMARY KEY (user_id, friend_id));
CREATE TABLE IF NOT EXISTS saved_games (
    user_id TEXT NOT NULL,
    name TEXT NOT NULL,
    played REAL NOT NULL,
    description TEXT NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY (user_id, name));
CREATE TABLE IF NOT EXISTS achievements (
    user_id TEXT NOT NULL,
    achievement_id TEXT NOT NULL,
    progress REAL NOT NULL,
    PRIMARY KEY (user_id, achievement_id));
CREATE TABLE IF NOT EXISTS scores (
    board TEXT NOT NULL,
    user_id TEXT NOT NULL,
    value INTEGER NOT NULL,
    reached INTEGER NOT NULL,
    PRIMARY KEY (board, user_id));
CREATE TABLE IF NOT EXISTS device (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    credential TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS counters (
    name TEXT PRIMARY KEY,
    value INTEGER NOT NULL);
)sql";

std::string Hex(const unsigned char* bytes, std::size_t count) {
    // The conversion also writes a closing zero byte, so the buffer needs one more character than
    // the digits, and the last one is then removed. Two bytes 0a ff need a buffer of 5 and give
    // "0aff".
    std::string text(count * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, count);
    text.pop_back();
    return text;
}

// The argument counts bytes, so the text is twice as long: 16 bytes give 32 digits.
std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return Hex(buffer.data(), buffer.size());
}

// No key and no salt go in, so the same secret gives the same hash each time. The lookups by
// credential and by auth code depend on that.
std::vector<std::uint8_t> Hash(const std::string& secret) {
    std::vector<std::uint8_t> hash(crypto_generichash_BYTES);
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    return hash;
}

// Checks that each lead byte is followed by the number of continuation bytes it announces. For the
// bytes c3 a9, c3 >> 5 is 6, so one must follow, and a9 >> 6 is 2, so it fits. A continuation byte
// in the lead position gives -1 and is refused.
bool IsUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int follow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        // A sequence cut off by the end is refused before its missing bytes are read: a lone c3
        // gives 0 + 1 >= 1.
        if (follow < 0 || i + static_cast<std::size_t>(follow) >= text.size())
            return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) >> 6) != 0x2)
                return false;
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

}  // namespace

/// One prepared statement; values are bound, never pasted into the text.
class GamesStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // If this throws, the destructor does not run; a failed prepare leaves the statement null,
        // so there is nothing to finalise.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns read below count from 0. SQLite makes its own
    // copy of the value, so a temporary such as a fresh random text may be bound directly.
    Statement& Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, const std::vector<std::uint8_t>& bytes) {
        // A zero-length blob must still be a blob, not NULL.
        static const std::uint8_t none = 0;
        Check(sqlite3_bind_blob(statement_, index, bytes.empty() ? &none : bytes.data(),
                                static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, double value) {
        Check(sqlite3_bind_double(statement_, index, value));
        return *this;
    }
    // A plain int fits this overload and the one for double equally well and would not compile, so
    // callers cast to 64 bits first.
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    /// True while there is a row.
    bool Step() {
        // Anything but a row or the end is thrown, including a lock that was not released within
        // the busy timeout.
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    std::string Text(int column) const {
        // The text must be fetched before its byte count, because fetching may convert the value
        // and change its length. A NULL becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    std::vector<std::uint8_t> Blob(int column) const {
        // SQLite returns a null pointer for a zero-length blob too, which comes back as an empty
        // vector, just as it was bound.
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
        return bytes ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>();
    }
    double Real(int column) const { return sqlite3_column_double(statement_, column); }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

namespace {

/// Runs `body`, turning a database failure into an error answer.
template <class T, class F>
GamesResult<T> Guarded(F&& body) {
    // Locals of the body are destroyed before the handler runs, so an open transaction has been
    // rolled back by the time the failure is built. A failure the body returns by itself passes
    // through unchanged.
    try {
        return body();
    } catch (const std::exception& e) {
        return GamesResult<T>::Failure(fmt::format("The games store failed: {}", e.what()));
    }
}

/// All or nothing, rolled back unless committed.
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so no other connection can write between a
    // method's check and the write that depends on it. If it throws, no transaction is open and
    // the destructor does not run.
    explicit Transaction(sqlite3* db) : db_(db) { Exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // The result is ignored, since a destructor that runs during an exception must not throw.
        if (!done_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        Exec("COMMIT");
        // Set only after COMMIT has succeeded: a commit that throws still leaves the rollback to
        // the destructor.
        done_ = true;
    }

private:
    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied before SQLite's buffer is freed.
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }
    sqlite3* db_;
    bool done_ = false;
};

std::string NoAccount(const std::string& userId) {
    return fmt::format("No player has the id \"{}\".", userId);
}

}  // namespace

GamesResult<std::unique_ptr<GamesStore>> GamesStore::Open(const std::filesystem::path& file, Clock clock) {
    // A repeated call returns 1, which is no failure, so the store can be opened more than once in
    // a process.
    if (sodium_init() < 0)
        return GamesResult<std::unique_ptr<GamesStore>>::Failure(
            "The games store has no source of random numbers.");
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the message and
        // still has to be closed, in that order; without one, the code alone gives the text, and
        // closing null does nothing.
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return GamesResult<std::unique_ptr<GamesStore>>::Failure(
            fmt::format("The games store \"{}\" could not be opened: {}", file.string(), message));
    }
    // Set before the statements below, so that they too wait up to 2 seconds for another
    // connection's lock.
    sqlite3_busy_timeout(db, 2000);
    char* error = nullptr;
    // With the write-ahead log, readers can go on while one connection writes. NORMAL does not
    // sync at each commit: a power cut may lose the last commits but does not damage the file.
    const std::string setUp = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; ") + kSchema;
    if (sqlite3_exec(db, setUp.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        sqlite3_close(db);
        return GamesResult<std::unique_ptr<GamesStore>>::Failure(
            fmt::format("The games store \"{}\" could not be set up: {}", file.string(), message));
    }
    // From here the store owns the connection and closes it in its destructor.
    return std::unique_ptr<GamesStore>(new GamesStore(db, std::move(clock)));
}

GamesStore::GamesStore(sqlite3* db, Clock clock) : db_(db), clock_(std::move(clock)) {}

GamesStore::~GamesStore() {
    // Closing succeeds only when no statement is left on the connection. Statements are locals of
    // the methods, so they are finalised before this.
    sqlite3_close(db_);
}

// Returns the sentence of the first rule broken, or nothing when the name may be used. The
// emptiness test has to come first, because the space test reads the first and last characters.
// The limit counts bytes, so an accented letter uses up two.
std::optional<std::string> GamesStore::CheckName(const std::string& name) {
    if (name.empty())
        return "A name cannot be empty.";
    if (name.size() > kMaximumNameBytes)
        return fmt::format("A name can have at most {} bytes.", kMaximumNameBytes);
    if (name.front() == ' ' || name.back() == ' ')
        return "A name cannot start or end with a space.";
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "A name can hold only printable characters.";
    if (!IsUtf8(name))
        return "A name must be UTF-8 text.";
    return std::nullopt;
}

GamesResult<std::string> GamesStore::DeviceCredential() {
    return Guarded<std::string>([&]() -> GamesResult<std::string> {
        // On the first call this stores a fresh credential; later the row exists and the new
        // random value is dropped. Reading the row back, not returning the value made here, lets
        // two processes that start together end up with the same one.
        Statement make(db_, "INSERT OR IGNORE INTO device (id, credential) VALUES (1, ?1)");
        make.Bind(1, RandomHex(32)).Step();
        Statement query(db_, "SELECT credential FROM device WHERE id = 1");
        query.Step();
        return query.Text(0);
    });
}

bool GamesStore::UserExists(const std::string& userId) {
    return AccountOf(userId).has_value();
}

// Database errors are thrown from here and not answered, so it has to be called inside the guard.
std::optional<wire::GamesAccount> GamesStore::AccountOf(const std::string& userId) {
    Statement query(db_, "SELECT name FROM accounts WHERE user_id = ?1");
    query.Bind(1, userId);
    if (!query.Step())
        return std::nullopt;
    return wire::GamesAccount{userId, query.Text(0)};
}

// Returns the name itself if nobody else has it, or else the first free one of "Bob 2", "Bob 3"
// and so on. A name held by the given user counts as free. The caller must hold a transaction
// until the name is written, or another connection could take it in between.
std::string GamesStore::FreeName(const std::string& name, const std::string& userId) {
    for (int n = 1;; ++n) {
        std::string candidate = name;
        if (n > 1) {
            const std::string suffix = fmt::format(" {}", n);
            // Shorten the name so that the variant still fits, at a character boundary.
            std::size_t keep = std::min(name.size(), kMaximumNameBytes - suffix.size());
            // Steps back while the first byte cut off is a continuation byte. If 3 bytes of "Zoé"
            // fit, index 3 is the second half of "é", so 2 are kept. With nothing cut, the index
            // equals the size and reads the string's closing zero, which ends the loop.
            while (keep > 0 && (static_cast<unsigned char>(name[keep]) >> 6) == 0x2)
                --keep;
            candidate = name.substr(0, keep);
            // The suffix brings its own space, so a cut that ends in one would leave two.
            while (!candidate.empty() && candidate.back() == ' ')
                candidate.pop_back();
            candidate += suffix;
        }
        // The comparison takes the column's collation, so a name that differs only in ASCII case
        // is also found taken.
        Statement check(db_, "SELECT user_id FROM accounts WHERE name = ?1");
        check.Bind(1, candidate);
        if (!check.Step() || check.Text(0) == userId)
            return candidate;
    }
}

// Finds the account by the credential's hash, or makes one. An empty name keeps the stored name,
// or gives a new account the default one, so it skips the name check.
GamesResult<wire::GamesAccount> GamesStore::SignIn(const std::string& credential, const std::string& name) {
    using Result = GamesResult<wire::GamesAccount>;
    if (credential.empty())
        return Result::Failure("A sign-in needs the device's credential.");
    if (!name.empty())
        if (auto refused = CheckName(name))
            return Result::Failure(*refused);
    return Guarded<wire::GamesAccount>([&]() -> Result {
        Transaction transaction(db_);
        const std::vector<std::uint8_t> hash = Hash(credential);
        Statement find(db_, "SELECT user_id, name FROM accounts WHERE credential_hash = ?1");
        find.Bind(1, hash);
        wire::GamesAccount account;
        if (find.Step()) {
            account = {find.Text(0), find.Text(1)};
            if (!name.empty() && name != account.name) {
                // Where another player holds "Bob", a user stored as "Bob 2" who signs in again as
                // "Bob" gets "Bob 2" back, because that row is their own. The name does not climb
                // to "Bob 3".
                account.name = FreeName(name, account.userId);
                Statement rename(db_, "UPDATE accounts SET name = ?2 WHERE user_id = ?1");
                rename.Bind(1, account.userId).Bind(2, account.name).Step();
            }
        } else {
            // The id is made first because the name search needs one; as it is in no row yet, each
            // name already in use counts as another player's.
            account.userId = RandomHex(16);
            account.name = FreeName(name.empty() ? kDefaultName : name, account.userId);
            Statement insert(
                db_,
                "INSERT INTO accounts (user_id, credential_hash, name, picture) VALUES (?1, ?2, ?3, ?4)");
            insert.Bind(1, account.userId)
                .Bind(2, hash)
                .Bind(3, account.name)
                .Bind(4, "avatar:" + RandomHex(8));
            insert.Step();
        }
        transaction.Commit();
        return account;
    });
}

GamesResult<wire::GamesAccount> GamesStore::Rename(const std::string& userId, const std::string& name) {
    using Result = GamesResult<wire::GamesAccount>;
    if (auto refused = CheckName(name))
        return Result::Failure(*refused);
    return Guarded<wire::GamesAccount>([&]() -> Result {
        Transaction transaction(db_);
        if (!UserExists(userId))
            return Result::Failure(NoAccount(userId));
        // Unlike sign-in, a rename takes no variant: any other result means the name is held by
        // someone else. Changing only the case of one's own name is allowed.
        if (FreeName(name, userId) != name)
            return Result::Failure(fmt::format("Another player is already called \"{}\".", name));
        Statement rename(db_, "UPDATE accounts SET name = ?2 WHERE user_id = ?1");
        rename.Bind(1, userId).Bind(2, name).Step();
        transaction.Commit();
        return wire::GamesAccount{userId, name};
    });
}

// Only the hash is stored, so the answer is the one place the code itself appears, and it cannot
// be looked up later.
GamesResult<std::string> GamesStore::NewAuthCode(const std::string& userId) {
    using Result = GamesResult<std::string>;
    return Guarded<std::string>([&]() -> Result {
        if (!UserExists(userId))
            return Result::Failure(NoAccount(userId));
        const double now = clock_();
        // Codes that nobody redeemed are cleared here. The limit matches the redeeming test: a
        // code whose expiry equals the present moment is already expired in both.
        Statement prune(db_, "DELETE FROM auth_codes WHERE expires <= ?1");
        prune.Bind(1, now).Step();
        std::string code = RandomHex(24);
        Statement insert(db_, "INSERT INTO auth_codes (code_hash, user_id, expires) VALUES (?1, ?2, ?3)");
        insert.Bind(1, Hash(code)).Bind(2, userId).Bind(3, now + kAuthCodeSeconds).Step();
        return code;
    });
}

// A code works once. It is looked up and deleted in one transaction, so of two attempts at the
// same time only one finds it.
GamesResult<std::string> GamesStore::RedeemAuthCode(const std::string& code) {
    using Result = GamesResult<std::string>;
    return Guarded<std::string>([&]() -> Result {
        Transaction transaction(db_);
        const std::vector<std::uint8_t> hash = Hash(code);
        Statement find(db_, "SELECT user_id, expires FROM auth_codes WHERE code_hash = ?1");
        find.Bind(1, hash);
        if (!find.Step())
            return Result::Failure("The auth code is not known, or has been used.");
        // Both values are copied out before the row is deleted.
        const std::string userId = find.Text(0);
        const double expires = find.Real(1);
        Statement use(db_, "DELETE FROM auth_codes WHERE code_hash = ?1");
        use.Bind(1, hash).Step();
        // The deletion is committed before the expiry test, so an expired code is used up as well:
        // the first attempt hears that it has expired, the next that it is not known.
        transaction.Commit();
        if (clock_() >= expires)
            return Result::Failure("The auth code has expired.");
        return userId;
    });
}

// The answer has one place for each id asked, in the same order, so callers can match them by
// index. Ids "a", "x", "a" with "x" unknown give a profile, an empty place and the same profile
// again.
GamesResult<std::vector<std::optional<wire::GamesProfile>>> GamesStore::LoadProfiles(
    const std::vector<std::string>& userIds) {
    using List = std::vector<std::optional<wire::GamesProfile>>;
    return Guarded<List>([&]() -> GamesResult<List> {
        List profiles;
        for (const std::string& id : userIds) {
            Statement query(db_, "SELECT name, picture FROM accounts WHERE user_id = ?1");
            query.Bind(1, id);
            if (query.Step())
                profiles.push_back(wire::GamesProfile{id, query.Text(0), query.Text(1)});
            else
                profiles.push_back(std::nullopt);
        }
        return profiles;
    });
}

GamesResult<std::vector<wire::GamesProfile>> GamesStore::LoadFriends(const std::string& userId) {
    using List = std::vector<wire::GamesProfile>;
    return Guarded<List>([&]() -> GamesResult<List> {
        if (!UserExists(userId))
            return GamesResult<List>::Failure(NoAccount(userId));
        // The join leaves out a friend whose account row does not exist. The order is that in
        // which the friendships were made.
        Statement query(
            db_,
            "SELECT a.user_id, a.name, a.picture FROM friends f JOIN accounts a ON a.user_id = f.friend_id "
            "WHERE f.user_id = ?1 ORDER BY f.added");
        query.Bind(1, userId);
        List friends;
        while (query.Step())
            friends.push_back({query.Text(0), query.Text(1), query.Text(2)});
        return friends;
    });
}

GamesResult<wire::GamesDone> GamesStore::AddFriend(const std::string& userId, const std::string& friendId) {
    using Result = GamesResult<wire::GamesDone>;
    if (userId == friendId)
        return Result::Failure("A player cannot be their own friend.");
    return Guarded<wire::GamesDone>([&]() -> Result {
        Transaction transaction(db_);
        // Both ids are checked before the counter moves; the failure names the first one that is
        // unknown.
        for (const std::string* id : {&userId, &friendId})
            if (!UserExists(*id))
                return Result::Failure(NoAccount(*id));
        // Adds one to the counter and returns it in the same statement: the first friendship gets
        // 1, the next 2.
        Statement next(db_,
                       "INSERT INTO counters (name, value) VALUES ('friends', 1) "
                       "ON CONFLICT (name) DO UPDATE SET value = value + 1 RETURNING value");
        next.Step();
        const std::int64_t order = next.Integer(0);
        // The statement has to be run to its end, since a write still in progress would make the
        // commit fail.
        while (next.Step()) {
        }
        // Friendship goes both ways and is stored as two rows with the same order number. For a
        // pair who are already friends both inserts are ignored, so they keep their old place,
        // though the counter has gone up.
        for (const auto& [a, b] : {std::pair{&userId, &friendId}, std::pair{&friendId, &userId}}) {
            Statement insert(db_,
                             "INSERT OR IGNORE INTO friends (user_id, friend_id, added) VALUES (?1, ?2, ?3)");
            insert.Bind(1, *a).Bind(2, *b).Bind(3, order).Step();
        }
        transaction.Commit();
        return wire::GamesDone{};
    });
}

// A name with nothing stored is no failure: the answer then carries the name and otherwise the
// type's initial values, and no row is made.
GamesResult<wire::SavedGame> GamesStore::OpenSavedGame(const std::string& userId, const std::string& name) {
    using Result = GamesResult<wire::SavedGame>;
    if (name.empty())
        return Result::Failure("A saved game needs a name.");
    return Guarded<wire::SavedGame>([&]() -> Result {
        if (!UserExists(userId))
            return Result::Failure(NoAccount(userId));
        Statement query(db_,
                        "SELECT played, description, data FROM saved_games WHERE user_id = ?1 AND name = ?2");
        query.Bind(1, userId).Bind(2, name);
        wire::SavedGame game;
        game.metadata.name = name;
        if (query.Step()) {
            game.metadata.playedSeconds = query.Real(0);
            game.metadata.description = query.Text(1);
            game.data = query.Blob(2);
        }
        return game;
    });
}

// The copy with the longer played time wins, so an older copy cannot overwrite later progress.
// With 120 s stored, 90 s is refused, while 120 s or more replaces the time, description and data
// together.
GamesResult<wire::SavedGameMetadata> GamesStore::CommitSavedGame(const std::string& userId,
                                                                 const wire::SavedGameMetadata& metadata,
                                                                 const std::vector<std::uint8_t>& data) {
    using Result = GamesResult<wire::SavedGameMetadata>;
    if (metadata.name.empty())
        return Result::Failure("A saved game needs a name.");
    // A value that is not a number has to be stopped here, because it would compare false both
    // with 0 and with the stored time.
    if (!std::isfinite(metadata.playedSeconds) || metadata.playedSeconds < 0)
        return Result::Failure("A saved game's played time must be a number of seconds from 0.");
    return Guarded<wire::SavedGameMetadata>([&]() -> Result {
        Transaction transaction(db_);
        if (!UserExists(userId))
            return Result::Failure(NoAccount(userId));
        Statement kept(db_, "SELECT played FROM saved_games WHERE user_id = ?1 AND name = ?2");
        kept.Bind(1, userId).Bind(2, metadata.name);
        // The read and the write below share the transaction, so no other connection can store a
        // longer game between them.
        if (kept.Step() && kept.Real(0) > metadata.playedSeconds)
            return Result::Failure(
                fmt::format("The saved game \"{}\" has a longer played time ({:.0f} s) than this copy "
                            "({:.0f} s): it is kept.",
                            metadata.name, kept.Real(0), metadata.playedSeconds));
        Statement write(
            db_,
            "INSERT INTO saved_games (user_id, name, played, description, data) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT (user_id, name) DO UPDATE SET played = excluded.played, "
            "description = excluded.description, data = excluded.data");
        write.Bind(1, userId)
            .Bind(2, metadata.name)
            .Bind(3, metadata.playedSeconds)
            .Bind(4, metadata.description);
        write.Bind(5, data).Step();
        transaction.Commit();
        return metadata;
    });
}

GamesResult<wire::AchievementProgress> GamesStore::ReportAchievement(const std::string& userId,
                                                                     const std::string& achievementId,
                                                                     double progress) {
    using Result = GamesResult<wire::AchievementProgress>;
    if (achievementId.empty())
        return Result::Failure("An achievement needs an id.");
    if (!std::isfinite(progress) || progress < 0)
        return Result::Failure("An achievement's progress must be a percentage from 0.");
    return Guarded<wire::AchievementProgress>([&]() -> Result {
        Transaction transaction(db_);
        if (!UserExists(userId))
            return Result::Failure(NoAccount(userId));
        // Progress never goes down: with 40 stored, a report of 25 leaves 40, and a report of 60
        // makes it 60. The unqualified name is the stored value, the excluded one the value
        // reported.
        Statement write(
            db_,
            "INSERT INTO achievements (user_id, achievement_id, progress) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (user_id, achievement_id) DO UPDATE SET progress = max(progress, excluded.progress) "
            "RETURNING progress");
        write.Bind(1, userId).Bind(2, achievementId).Bind(3, progress);
        write.Step();
        // The answer carries the value now stored, which may be higher than the one reported.
        wire::AchievementProgress kept{achievementId, write.Real(0)};
        // Runs the statement to its end before the commit, as with the counters.
        while (write.Step()) {
        }
        transaction.Commit();
        return kept;
    });
}

GamesResult<std::vector<wire::AchievementProgress>> GamesStore::LoadAchievements(const std::string& userId) {
    using List = std::vector<wire::AchievementProgress>;
    return Guarded<List>([&]() -> GamesResult<List> {
        if (!UserExists(userId))
            return GamesResult<List>::Failure(NoAccount(userId));
        // The 1 stands for the first result column, so the list is sorted by achievement id.
        Statement query(db_,
                        "SELECT achievement_id, progress FROM achievements WHERE user_id = ?1 ORDER BY 1");
        query.Bind(1, userId);
        List list;
        while (query.Step())
            list.push_back({query.Text(0), query.Real(1)});
        return list;
    });
}

GamesResult<wire::GamesDone> GamesStore::ReportScore(const std::string& userId,
                                                     const std::string& leaderboardId, std::int64_t value) {
    using Result = GamesResult<wire::GamesDone>;
    if (leaderboardId.empty())
        return Result::Failure("A score needs a leaderboard id.");
    return Guarded<wire::GamesDone>([&]() -> Result {
        Transaction transaction(db_);
        if (!UserExists(userId))
            return Result::Failure(NoAccount(userId));
        Statement kept(db_, "SELECT value FROM scores WHERE board = ?1 AND user_id = ?2");
        kept.Bind(1, leaderboardId).Bind(2, userId);
        // Only a higher score is written. An equal one must not be, because it would take a new
        // order number and lose its place among ties. This return leaves the transaction
        // uncommitted, which undoes nothing, as nothing has been written; the caller still gets
        // success.
        if (kept.Step() && kept.Integer(0) >= value)
            return wire::GamesDone{};
        Statement next(db_,
                       "INSERT INTO counters (name, value) VALUES ('scores', 1) "
                       "ON CONFLICT (name) DO UPDATE SET value = value + 1 RETURNING value");
        next.Step();
        // Records when the score was reached, as a running number shared by all boards. The lower
        // number was there first.
        const std::int64_t reached = next.Integer(0);
        while (next.Step()) {
        }
        Statement write(
            db_,
            "INSERT INTO scores (board, user_id, value, reached) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (board, user_id) DO UPDATE SET value = excluded.value, reached = excluded.reached");
        write.Bind(1, leaderboardId).Bind(2, userId).Bind(3, value).Bind(4, reached).Step();
        transaction.Commit();
        return wire::GamesDone{};
    });
}

// Highest scores come first, and among equal ones the player who reached the value earlier.
GamesResult<std::vector<wire::LeaderboardEntry>> GamesStore::LoadScores(const std::string& leaderboardId,
                                                                        int count) {
    using List = std::vector<wire::LeaderboardEntry>;
    return Guarded<List>([&]() -> GamesResult<List> {
        Statement query(
            db_,
            "SELECT s.user_id, a.name, s.value FROM scores s JOIN accounts a ON a.user_id = s.user_id "
            "WHERE s.board = ?1 ORDER BY s.value DESC, s.reached ASC LIMIT ?2");
        // SQLite takes a negative limit as no limit at all, so a negative count is raised to 0 and
        // gives an empty list.
        query.Bind(1, leaderboardId).Bind(2, static_cast<std::int64_t>(std::max(count, 0)));
        List list;
        while (query.Step())
            list.push_back(
                {static_cast<int>(list.size()) + 1, query.Text(0), query.Text(1), query.Integer(2)});
        return list;
    });
}

}  // namespace server
