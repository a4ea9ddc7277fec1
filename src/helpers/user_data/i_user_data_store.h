#pragma once
/// Where the player's profile is kept: a component beside the `UserDataHelper`, one of
/// a key-value store (every change written under its key at once) and a binary file
/// with a cloud copy (one record in memory, written when saved). The profile reads and
/// changes every value through here; the progress rules, the change events and the
/// auto-save timer are the profile's own.
///
/// Each store defines what an absent value reads as. Campaigns are named by map id and
/// map type; the tutorial's progress is kept apart from them.

#include <cstdint>
#include <functional>
#include <string>

#include "core/game_config/map_type_id.h"
#include "helpers/user_data/user_chat_settings.h"

namespace varnholt::kestrane::core::stage_helpers {

class IUserDataStore {
public:
    virtual ~IUserDataStore() = default;

    /// Makes the profile ready: `loaded` is called once it may be read, at once or in a
    /// later frame (after a cloud copy has been read and merged).
    virtual void Load(std::function<void()> loaded) = 0;
    /// True when the profile should raise its change events for changes made through
    /// this store.
    virtual bool ReportsChanges() = 0;

    virtual bool IsFirstRun() = 0;
    virtual void SetFirstRun(bool value) = 0;
    /// Persists now; a store that writes as it goes has nothing to do.
    virtual void SaveUserData() = 0;
    virtual std::int64_t GetExperiencePoints() = 0;
    virtual void AddExperiencePoints(std::int64_t delta) = 0;
    virtual int GetExperienceTier() = 0;
    virtual void SetExperienceTier(int value) = 0;
    virtual std::int64_t GetCommandPointsValue() = 0;
    virtual void AddCommandPointsValue(std::int64_t delta) = 0;
    virtual int GetCurrentMapMission(int mapId, MapTypeId mapType) = 0;
    virtual void SetCurrentMapMission(int mapId, int nextMission, MapTypeId mapType) = 0;
    virtual int GetCurrentTutorial() = 0;
    virtual void SetCurrentTutorial(int tutorialId) = 0;
    /// True when the stored tutorial progress is at least tutorialId.
    virtual bool TutorialIsUnlocked(int tutorialId) = 0;
    virtual void UnlockMap(int mapId, MapTypeId mapType) = 0;
    virtual bool MapIsUnlocked(int mapId, MapTypeId mapType) = 0;
    virtual int GetCampaignGamesWon() = 0;
    virtual void IncrementCampaignGamesWon() = 0;
    virtual int GetMatchGamesWon() = 0;
    virtual void IncrementMatchGamesWon() = 0;
    /// Rounds fired by the player's units.
    virtual int GetTotaShotsFired() = 0;
    virtual void IncrementTotalShotsFired() = 0;
    /// 0 when none is stored.
    virtual int GetMissionHighScore(int campaignId, int missionId, MapTypeId mapType) = 0;
    /// Stores the score as is: the caller decides whether it beats the old one.
    virtual void SaveMissionHighScore(int campaignId, int missionId, int score, MapTypeId mapType) = 0;
    virtual void SetFunnelComplete(const std::string& funnelName) = 0;
    virtual bool GetFunnelComplete(const std::string& funnelName) = 0;
    /// A game has ended.
    virtual void HandleGameEnded() = 0;
    virtual int GetPVPCurrencyValue() = 0;
    virtual void AddPVPCurrency(int value) = 0;
    /// The key-value store has no lower bound; the binary one floors at 0.
    virtual void SubtractPVPCurrency(int value) = 0;
    virtual UserChatSettings GetUserChatSettings() = 0;
    virtual void SetUserChatSettings(const UserChatSettings& chatSettings) = 0;
};

}  // namespace varnholt::kestrane::core::stage_helpers
