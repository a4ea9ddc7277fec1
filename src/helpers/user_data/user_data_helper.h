#pragma once
/// The player's profile on the stage: experience and tier, command points, campaign,
/// mission and tutorial progress, unlocked maps, games won, rounds fired, mission high
/// scores, finished analytics funnels, chat settings and the first-run mark. It stores
/// itself in the reference register when it wakes and is kept across scene loads; it
/// reads and writes every value through the `IUserDataStore` on its own object,
/// applies the progress rules, raises the change events (when the store reports
/// changes) and asks the store to save every 180 seconds of game time.

#include <cstdint>
#include <string>

#include "base/event.h"
#include "base/ref.h"
#include "core/user_data/i_user_data_helper.h"
#include "core/user_data/user_data_controller.h"
#include "helpers/user_data/user_chat_settings.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class IUserDataStore;

class UserDataHelper : public ::stage::Component, public IUserDataHelper {
public:
    /// Seconds between automatic saves.
    static constexpr float AutoSaveInterval = 180.0f;

    // The keys under which a key-value store keeps the values.
    static constexpr const char* FirstRunKey = "first_run";
    static constexpr const char* CommandPointsKey = "command_points";
    static constexpr const char* ExperiencePointsKey = "experience_points";
    static constexpr const char* ExperiencePointsTierKey = "experience_points_tier";
    static constexpr const char* CurrentCampaignKey = "current_campaign";
    static constexpr const char* MapBaseKey = "campaign_";
    static constexpr const char* MissionBaseKey = "mission";
    static constexpr const char* TutorialBaseKey = "tutorial";
    static constexpr const char* CampaignGamesWonKey = "campign_games_won";
    static constexpr const char* MatchGamesWonKey = "match_games_won";
    static constexpr const char* TotalRoundsFiredKey = "total_rounds_fired";
    static constexpr const char* MissionHighScoreKey = "mission_high_score";
    static constexpr const char* FunnelTrackCompleteKey = "funnel_track_complete";
    static constexpr const char* PVPCurrencyKey = "pvp_currency";
    static constexpr const char* ShowAppChatKey = "show_app_chat";
    static constexpr const char* ShowLobbyChatKey = "show_lobby_chat";
    static constexpr const char* ShowRoomChatKey = "show_room_chat";
    static constexpr const char* HideChannelNamesKey = "hide_channel_names";
    static constexpr const char* MissionScoreKey = "mission_score";

    static void Describe(::stage::Schema<UserDataHelper>& schema);

    /// Raises "The User Data Store was not found." without a store on the object. The
    /// first profile is kept across loads; a later copy removes its own object.
    void Awake() override;
    /// Hands the profile to its controller and asks the store to load.
    void OnEnable() override;
    /// The auto-save countdown.
    void Update() override;

    // IUserDataHelper
    bool IsFirstRun() override;
    void SetFirstRun(bool value) override;
    void SaveUserData() override;
    std::int64_t GetExperiencePoints() override;
    void AddExperiencePoints(std::int64_t delta) override;
    int GetExperienceTier() override;
    void SetExperienceTier(int value) override;
    std::int64_t GetCommandPointsValue() override;
    void AddCommandPointsValue(std::int64_t delta) override;
    int GetCurrentMapMission(int mapId, MapTypeId mapType) override;
    void SetCurrentMapMission(int mapId, int nextMission, MapTypeId mapType) override;
    /// Campaign -1 is the tutorial: its missions are the tutorials.
    bool MissionIsUnlocked(int mapId, int missionId, MapTypeId mapType) override;
    void CompleteMission(int mapId, int missionId, MapTypeId mapType) override;
    int GetCurrentTutorial() override;
    void SetCurrentTutorial(int tutorialId) override;
    void CompleteTutorial(int tutorialId) override;
    void UnlockMap(int mapId, MapTypeId mapType) override;
    bool MapIsUnlocked(int mapId, MapTypeId mapType) override;
    void IncrementCampaignGamesWon() override;
    void IncrementMatchGamesWon() override;
    void IncrementTotalShotsFired() override;
    int GetPVPCurrencyValue() override;
    void AddPVPCurrency(int value) override;
    void SubtractPVPCurrency(int value) override;
    void HandleGameEnded() override;

    bool TutorialIsUnlocked(int tutorialId);
    int GetCampaignGamesWon();
    int GetMatchGamesWon();
    int GetTotaShotsFired();
    int GetMissionHighScore(int campaignId, int missionId, MapTypeId mapType);
    void SaveMissionHighScore(int campaignId, int missionId, int score, MapTypeId mapType);
    void SetFunnelComplete(const std::string& funnelName);
    bool GetFunnelComplete(const std::string& funnelName);
    UserChatSettings GetUserChatSettings();
    void SetUserChatSettings(const UserChatSettings& chatSettings);

    /// The empty text for free maps, "premium_" for every other map type.
    static std::string GetMapTypePrefix(MapTypeId mapType);
    /// The key of a campaign's progress, as "premium_campaign_1_mission".
    static std::string GetMapMissionKey(int campaignId, MapTypeId mapType);
    static std::string GetTutorialKey() { return TutorialBaseKey; }

    /// True when `object` is not the kept profile's while one is kept: its store keeps
    /// nothing, so that it cannot save over what the kept profile holds.
    static bool IsLaterCopy(::stage::Object& object);

    /// Seconds left to the next automatic save.
    float GetAutoSaveCountdown() const { return currentAutoSaveInterval_; }

    /// True once the store has said the profile is ready, for a listener that comes
    /// later than the event (a store that is ready at once reports it while enabled).
    bool HasLoaded() const { return hasLoaded_; }

    // Each raises its event.
    void HandleUserDataLoadComplete() {
        hasLoaded_ = true;
        OnUserDataLoadComplete.Raise();
    }
    void HandleExperienceTierChanged() { OnExperienceTierChanged.Raise(); }
    void HandleCampaignUnlocked() { OnCampaignUnlocked.Raise(); }
    void HandleCampaignGamesWonChanged() { OnCampaignGamesWonChanged.Raise(); }
    void HandleMatchGamesWonChanged() { OnMatchGamesWonChanged.Raise(); }
    void HandleTotalShotedFiredChanged() { OnTotalShotsFiredChanged.Raise(); }
    void HandleCommandPointsValueChanged() { OnCommandPointsValueChanged.Raise(); }
    void HandlePVPCurrancyChanged() { OnPVPCurrencyChanged.Raise(); }

    UserDataEventHandler OnUserDataLoadComplete;
    UserDataEventHandler OnExperienceTierChanged;
    /// Declared for its listeners; the profile never raises it.
    UserDataEventHandler OnCampaignUnlocked;
    UserDataEventHandler OnCampaignGamesWonChanged;
    UserDataEventHandler OnMatchGamesWonChanged;
    UserDataEventHandler OnTotalShotsFiredChanged;
    UserDataEventHandler OnCommandPointsValueChanged;
    UserDataEventHandler OnPVPCurrencyChanged;

private:
    IUserDataStore& Store();
    /// Raises `event` when the store reports its changes.
    void Changed(UserDataEventHandler& event);

    UserDataController userDataController_;
    base::Ref<IUserDataStore> store_;
    float currentAutoSaveInterval_ = AutoSaveInterval;
    bool hasLoaded_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
