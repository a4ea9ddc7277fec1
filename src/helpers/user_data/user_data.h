#pragma once
/// The whole profile as one record, as the binary store keeps it in memory, in its
/// file and in the cloud copy. Maps and nested records may be absent in a record read
/// from elsewhere; `Validate` repairs them, and negative command points or currency.
///
/// The play time is the time from the record's creation (`activationDataTime`, the
/// local clock) to its last local save, in seconds; the longer one wins when a cloud
/// copy is compared with the local one.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "helpers/user_data/user_chat_settings.h"

namespace varnholt::kestrane::core::stage_helpers {

struct UserData {
    using Clock = std::chrono::system_clock;

    /// The player-versus-player currency; 25 when constructed.
    struct PVPCurrency {
        int Value = 25;
        friend bool operator==(const PVPCurrency&, const PVPCurrency&) = default;
    };

    /// A new record, its play-time clock starting at `now`.
    explicit UserData(Clock::time_point now = Clock::now());

    void AddExperiencePoints(std::int64_t delta) { experiencePoints += delta; }
    void AddCommandPoints(std::int64_t delta) { commandPoints += delta; }
    /// 0 when the key is absent.
    int GetCampaignMission(const std::string& key) const;
    /// Sets the entry, adding it when absent.
    void UnlockMapMission(const std::string& key, int nextMissionId) { Lookup()[key] = nextMissionId; }
    bool MapIsUnlocked(const std::string& key) const;
    /// Adds the entry at 0 only when absent, so progress stays.
    void AddMapKey(const std::string& key) { Lookup().try_emplace(key, 0); }
    void IncrementCampaignGamesWon() { ++CampaignGamesWon; }
    void IncrementMatchGamesWon() { ++MatchGamesWon; }
    void IncrementTotalRoundsFired() { ++TotalRoundsFired; }
    /// 0 when absent.
    int GetMissionHighScore(const std::string& key) const;
    void SetMissionHighScore(const std::string& key, int score);
    /// Adds true only when absent.
    void SetFunnelComplete(const std::string& funnelName);
    /// False when absent.
    bool GetFunnelComplete(const std::string& funnelName) const;
    /// Absent maps become empty, absent records new ones; negative command points and
    /// currency become 0.
    void Validate();
    /// The play time as of `now`.
    void UpdateTotalPlayTime(Clock::time_point now = Clock::now());
    static UserChatSettings CreateDefaultChatSettings();
    double GetTotalPlayTime() const { return totalPlayTimeSeconds; }
    int GetCurrentCampaignId() const { return CurrentCampaignId; }
    void SetCurrentCampaignId(int id) { CurrentCampaignId = id; }
    std::int64_t GetExperiencePoints() const { return experiencePoints; }
    int GetExperiencePointsTier() const { return experiencePointsTier; }
    void SetExperiencePointsTier(int tier) { experiencePointsTier = tier; }
    std::int64_t GetCommandPoints() const { return commandPoints; }
    void SetUserChatSettings(const UserChatSettings& settings) { userChatSettings = settings; }
    /// The record's own settings, created with the defaults when absent.
    UserChatSettings& GetUserChatSettings();

    friend bool operator==(const UserData&, const UserData&) = default;

    bool isFirstRun = false;
    Clock::time_point activationDataTime;
    double totalPlayTimeSeconds = 0;
    std::int64_t commandPoints = 0;
    std::int64_t experiencePoints = 0;
    int experiencePointsTier = -1;
    std::optional<std::map<std::string, int>> campaignLookup;
    std::optional<std::map<std::string, int>> missionHighScores;
    std::optional<std::map<std::string, bool>> funnelTracksComplete;
    std::optional<UserChatSettings> userChatSettings;
    bool IsFirstRun = true;
    int CurrentCampaignId = 0;
    int CurrentTutorialId = 0;
    int CampaignGamesWon = 0;
    int MatchGamesWon = 0;
    int TotalRoundsFired = 0;
    std::optional<PVPCurrency> PVPCurrencyValue;

private:
    std::map<std::string, int>& Lookup();
};

}  // namespace varnholt::kestrane::core::stage_helpers
