/*
 * Answers each games request with a failure before the call returns, so a caller's error path runs
 * without waiting or ticking. The overrides pass their reply to one shared helper, and two of them
 * first add to a public counter that a test can read.
 */
#pragma once
// A games service that refuses every request with an error, counting the sign-ins and
// saved-game opens it was asked for; a test overrides what it wants answered.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/wire/games.h"

namespace testing_support {

class RefusingGames : public wire::GamesService {
public:
    int signIns = 0;
    int opens = 0;

    // The result type is deduced from the reply, so one helper serves every request.
    template <class T>
    static void No(Reply<T>& reply) {
        reply(wire::GamesResult<T>::Failure("The service is down."));
    }
    void SignIn(const std::string&, Reply<wire::GamesAccount> r) override {
        // Counted before the reply runs, so a callback that reads `signIns` sees this request
        // included. An override in a derived class skips the count unless it adds to it.
        ++signIns;
        No(r);
    }
    void NewServerAuthCode(const std::string&, Reply<std::string> r) override { No(r); }
    void LoadProfiles(const std::vector<std::string>&,
                      Reply<std::vector<std::optional<wire::GamesProfile>>> r) override {
        // The whole request fails, which differs from a successful list with empty entries.
        No(r);
    }
    void LoadFriends(const std::string&, Reply<std::vector<wire::GamesProfile>> r) override { No(r); }
    void AddFriend(const std::string&, const std::string&, Reply<wire::GamesDone> r) override { No(r); }
    void OpenSavedGame(const std::string&, const std::string&, Reply<wire::SavedGame> r) override {
        ++opens;
        No(r);
    }
    void CommitSavedGame(const std::string&, const wire::SavedGameMetadata&, const std::vector<std::uint8_t>&,
                         Reply<wire::SavedGameMetadata> r) override {
        // Commits are not counted; `opens` covers opening only.
        No(r);
    }
    void ReportAchievement(const std::string&, const std::string&, double,
                           Reply<wire::AchievementProgress> r) override {
        No(r);
    }
    void LoadAchievements(const std::string&, Reply<std::vector<wire::AchievementProgress>> r) override {
        No(r);
    }
    void ReportScore(const std::string&, const std::string&, std::int64_t,
                     Reply<wire::GamesDone> r) override {
        No(r);
    }
    void LoadScores(const std::string&, int, Reply<std::vector<wire::LeaderboardEntry>> r) override { No(r); }
};

}  // namespace testing_support
