#pragma once
/// The command-points leaderboard of our games service: every change of the profile's
/// command points is reported at once while the player is signed in (the service keeps
/// the best), and the leaderboard screen is the scene "games_leaderboard".
///
/// Beside it, the scores manager: an abstract mission-score service bound to the
/// sign-in, which the win view and the social view look for. The game has no concrete
/// one; its users cope with its absence.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/game_config/map_type_id.h"
#include "core/identity/i_authentication_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class UserDataHelper;
class GPGSHelper;

/// A leaderboard without operations of its own, as the views hold it.
class ILeaderboardHelper {
public:
    virtual ~ILeaderboardHelper() = default;
};

class LeaderboardsHelper : public ::stage::Component, public ILeaderboardHelper {
public:
    struct LeaderboardEntry {
        std::string playerName;
        int playerRank = 0;
        int value = 0;
    };

    /// Finds the profile (required) and reports every change of its command points.
    void Awake() override;

    virtual void SubmitCommandPoints(std::int64_t commandPointsValue) = 0;
    virtual void ShowLeaderboardsView() = 0;
    virtual void GetTop10Entries(std::function<void(std::vector<LeaderboardEntry>)> result,
                                 std::function<void(LeaderboardEntry)> me) = 0;
    virtual void GetPlayerEntry(std::function<void(LeaderboardEntry)> result) = 0;

protected:
    base::Ref<UserDataHelper> userDataHelper_;
};

/// Reports to our games service's board `leaderboardId` while signed in.
class GPGSLeaderboardsHelper : public LeaderboardsHelper {
public:
    static constexpr const char* kScreenScene = "games_leaderboard";
    static constexpr const char* kCommandPointsLeaderboard = "command_points";

    static void Describe(::stage::Schema<GPGSLeaderboardsHelper>& schema);

    void SubmitCommandPoints(std::int64_t commandPointsValue) override;
    void ShowLeaderboardsView() override;
    /// Not provided: throws.
    void GetTop10Entries(std::function<void(std::vector<LeaderboardEntry>)>,
                         std::function<void(LeaderboardEntry)>) override;
    void GetPlayerEntry(std::function<void(LeaderboardEntry)>) override;

    const std::string& LeaderboardId() const { return leaderboardId_; }

protected:
    std::string leaderboardId_ = kCommandPointsLeaderboard;
};

/// The same, on the board "command_points".
class AppStoreLeaderboardsHelper : public GPGSLeaderboardsHelper {
public:
    static void Describe(::stage::Schema<AppStoreLeaderboardsHelper>&) {}
};

/// Accepts every call and never calls back.
class SteamLeaderboardsHelper : public LeaderboardsHelper {
public:
    static void Describe(::stage::Schema<SteamLeaderboardsHelper>&) {}
    void SubmitCommandPoints(std::int64_t) override {}
    void ShowLeaderboardsView() override {}
    void GetTop10Entries(std::function<void(std::vector<LeaderboardEntry>)>,
                         std::function<void(LeaderboardEntry)>) override {}
    void GetPlayerEntry(std::function<void(LeaderboardEntry)>) override {}
};

struct UserScoreMap {
    std::string userId;
    int score = 0;
    int order = 0;
};

class ScoresManagerHelper : public ::stage::Component {
public:
    /// Finds the sign-in (required) and, on each success, signs in to the scores
    /// service with the one-time code and the player's id.
    void Awake() override;
    void OnDestroy() override;

    virtual void AuthenticateUser(const std::string& authCode, const std::string& userId) = 0;
    virtual void GetTopMissionScores(const std::vector<std::string>& userIds, int max, int campaignId,
                                     int missionId, MapTypeId mapType,
                                     std::function<void(std::vector<UserScoreMap>)> scores) = 0;
    virtual void GetMissionScore(const std::string& userId, int campaignId, int missionId, MapTypeId mapType,
                                 std::function<void(int)> score) = 0;
    virtual void UpdateMissionScore(const std::string& userId, int campaignId, int missionId, int score,
                                    MapTypeId mapType, std::function<void(bool)> complete) = 0;

    /// Both flags set.
    bool ValidateUser() const { return authenticated_ && registered_; }

    AuthenticationEventHandler OnAuthenticated;

protected:
    /// Raises `OnAuthenticated(true)` once both flags are set.
    void TryHandleAuthentication();

    bool authenticated_ = false;
    bool registered_ = false;
    base::Ref<GPGSHelper> gpgsHelper_;

private:
    base::HandlerId authenticationHandler_{};
};

}  // namespace varnholt::kestrane::core::stage_helpers
