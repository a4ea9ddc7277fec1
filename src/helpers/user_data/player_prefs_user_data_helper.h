#pragma once
/// The profile store over the stage's preferences: every read asks its key at once and
/// every change writes its key at once, so there is nothing to load or save (the
/// preferences write their own file). It raises no change events and reports the
/// profile loaded as soon as it is asked.
///
/// Absent keys read as: currency 100, tier 0, every map locked, every chat flag on
/// (channel names hidden) and every funnel complete. The first run lasts until the
/// store is first destroyed. Experience and command points are kept as decimal texts;
/// one that does not parse is logged as an error naming the key and reads as 0.
/// The currency has no lower bound.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "helpers/user_data/i_user_data_store.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {
class Preferences;
}

namespace varnholt::kestrane::core::stage_helpers {

class PlayerPrefsUserDataHelper : public ::stage::Component, public IUserDataStore {
public:
    static void Describe(::stage::Schema<PlayerPrefsUserDataHelper>& schema);

    /// Marks the first run as over.
    void OnDestroy() override;

    void Load(std::function<void()> loaded) override;
    bool ReportsChanges() override { return false; }

    bool IsFirstRun() override;
    void SetFirstRun(bool value) override;
    void SaveUserData() override {}
    std::int64_t GetExperiencePoints() override;
    void AddExperiencePoints(std::int64_t delta) override;
    int GetExperienceTier() override;
    void SetExperienceTier(int value) override;
    std::int64_t GetCommandPointsValue() override;
    void AddCommandPointsValue(std::int64_t delta) override;
    int GetCurrentMapMission(int mapId, MapTypeId mapType) override;
    void SetCurrentMapMission(int mapId, int nextMission, MapTypeId mapType) override;
    int GetCurrentTutorial() override;
    void SetCurrentTutorial(int tutorialId) override;
    bool TutorialIsUnlocked(int tutorialId) override;
    void UnlockMap(int mapId, MapTypeId mapType) override;
    bool MapIsUnlocked(int mapId, MapTypeId mapType) override;
    int GetCampaignGamesWon() override;
    void IncrementCampaignGamesWon() override;
    int GetMatchGamesWon() override;
    void IncrementMatchGamesWon() override;
    int GetTotaShotsFired() override;
    void IncrementTotalShotsFired() override;
    int GetMissionHighScore(int campaignId, int missionId, MapTypeId mapType) override;
    void SaveMissionHighScore(int campaignId, int missionId, int score, MapTypeId mapType) override;
    void SetFunnelComplete(const std::string& funnelName) override;
    bool GetFunnelComplete(const std::string& funnelName) override;
    void HandleGameEnded() override {}
    int GetPVPCurrencyValue() override;
    void AddPVPCurrency(int value) override;
    void SubtractPVPCurrency(int value) override;
    UserChatSettings GetUserChatSettings() override;
    void SetUserChatSettings(const UserChatSettings& chatSettings) override;

    /// Keeps the profile in these preferences in place of the stage's (a profile for
    /// pictures or tools that must not touch the player's own).
    void UsePreferences(std::shared_ptr<::stage::Preferences> preferences) { own_ = std::move(preferences); }

    /// Campaign 0 at mission 9, free and premium: for trying the later missions.
    static void CreateDebugPrefs(::stage::Preferences& preferences);

    /// The composed keys.
    static std::string MapKey(int mapId, MapTypeId mapType);
    static std::string HighScoreKey(int campaignId, int missionId, MapTypeId mapType);
    static std::string FunnelKey(const std::string& funnelName);

private:
    ::stage::Preferences& Prefs();
    std::int64_t GetLong(std::string_view key);

    std::shared_ptr<::stage::Preferences> own_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
