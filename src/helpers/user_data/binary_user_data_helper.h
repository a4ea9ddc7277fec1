#pragma once
/// The profile store that keeps the whole profile as one record in memory, writes it to
/// "kr_user_data.data" in the player's data folder and keeps the same bytes in the
/// cloud slot of that name once the player has signed in. It raises the profile's
/// change events and reports the profile loaded only after the sign-in has answered
/// (and, when signed in, after the cloud copy has been read and merged); each later
/// sign-in repeats that and reports again.
///
/// Nothing that is kept is lost:
/// - The file is replaced atomically, so a crash while saving leaves the old profile or
///   the new one. A save that cannot be written (a full disk, a read-only folder) is
///   logged as an error naming the file; the old file stays and the game goes on.
/// - A file that cannot be read as a profile is set aside beside it
///   ("kr_user_data.data.corrupt", then ".corrupt-2"...), never overwritten, and a new
///   profile is used, with a logged error naming both. When it cannot even be moved,
///   nothing is saved over it.
/// - A cloud copy that cannot be read keeps the local profile; a readable one is
///   repaired like a read file before it is compared. It replaces the local profile
///   only when its play time is strictly longer.
/// - Nothing is uploaded until a cloud read has brought back a readable copy: an empty
///   answer may be a slot that could not be opened, and uploading over it could
///   overwrite a better profile. A save asked for while the cloud copy is being read
///   writes the file at once and uploads once the read has answered.
///
/// Waking without a sign-in component in the loaded scenes throws, unless the scene
/// sets "localWithoutSignIn": then the profile stays on this machine and every load
/// completes when asked.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "helpers/user_data/i_user_data_store.h"
#include "helpers/user_data/user_data.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class AuthenticationHelper;
class CloudLoadSaveHelper;

class BinaryUserDataHelper : public ::stage::Component, public IUserDataStore {
public:
    using UserData = stage_helpers::UserData;
    /// The file name, and the name of the cloud slot.
    static constexpr const char* DataFilename = "kr_user_data.data";

    static void Describe(::stage::Schema<BinaryUserDataHelper>& schema);

    /// Finds every sign-in and the cloud slot and listens to them.
    void Awake() override;
    /// Saves, then stops listening.
    void OnDestroy() override;
    /// Pausing saves; resuming does not.
    void OnApplicationPause(bool paused) override;

    void Load(std::function<void()> loaded) override;
    bool ReportsChanges() override { return true; }

    bool IsFirstRun() override { return Data().IsFirstRun; }
    void SetFirstRun(bool value) override { Data().IsFirstRun = value; }
    void SaveUserData() override;
    std::int64_t GetExperiencePoints() override { return Data().GetExperiencePoints(); }
    void AddExperiencePoints(std::int64_t delta) override { Data().AddExperiencePoints(delta); }
    int GetExperienceTier() override { return Data().GetExperiencePointsTier(); }
    void SetExperienceTier(int value) override { Data().SetExperiencePointsTier(value); }
    std::int64_t GetCommandPointsValue() override { return Data().GetCommandPoints(); }
    void AddCommandPointsValue(std::int64_t delta) override { Data().AddCommandPoints(delta); }
    int GetCurrentMapMission(int mapId, MapTypeId mapType) override;
    void SetCurrentMapMission(int mapId, int nextMission, MapTypeId mapType) override;
    int GetCurrentTutorial() override { return Data().CurrentTutorialId; }
    void SetCurrentTutorial(int tutorialId) override { Data().CurrentTutorialId = tutorialId; }
    bool TutorialIsUnlocked(int tutorialId) override { return Data().CurrentTutorialId >= tutorialId; }
    void UnlockMap(int mapId, MapTypeId mapType) override;
    bool MapIsUnlocked(int mapId, MapTypeId mapType) override;
    int GetCampaignGamesWon() override { return Data().CampaignGamesWon; }
    void IncrementCampaignGamesWon() override { Data().IncrementCampaignGamesWon(); }
    int GetMatchGamesWon() override { return Data().MatchGamesWon; }
    void IncrementMatchGamesWon() override { Data().IncrementMatchGamesWon(); }
    int GetTotaShotsFired() override { return Data().TotalRoundsFired; }
    void IncrementTotalShotsFired() override { Data().IncrementTotalRoundsFired(); }
    int GetMissionHighScore(int campaignId, int missionId, MapTypeId mapType) override;
    void SaveMissionHighScore(int campaignId, int missionId, int score, MapTypeId mapType) override;
    void SetFunnelComplete(const std::string& funnelName) override { Data().SetFunnelComplete(funnelName); }
    bool GetFunnelComplete(const std::string& funnelName) override {
        return Data().GetFunnelComplete(funnelName);
    }
    void HandleGameEnded() override { SaveUserData(); }
    int GetPVPCurrencyValue() override;
    void AddPVPCurrency(int value) override;
    /// Floors at 0.
    void SubtractPVPCurrency(int value) override;
    UserChatSettings GetUserChatSettings() override { return Data().GetUserChatSettings(); }
    void SetUserChatSettings(const UserChatSettings& chatSettings) override {
        Data().SetUserChatSettings(chatSettings);
    }

    /// The record in the file, or a new one (no file, an empty or an unreadable file).
    UserData LoadDataLocal();
    /// Writes `record` to the file as it is; false, with the error logged, when it
    /// could not be written.
    bool SaveDataLocal(const UserData& record);
    /// Brings the record's play time up to now, then writes it.
    bool DoSaveDataLocal(UserData& record);
    /// Uploads the profile when the slot is ready and a cloud read has succeeded.
    void SaveDataCloud();
    void LoadDataCloud();
    static std::vector<std::uint8_t> GetUserDataToBytes(const UserData& record);
    /// Nothing when the bytes are not a profile.
    static std::optional<UserData> GetUserDataFromBytes(std::span<const std::uint8_t> bytes);
    /// The data folder and `DataFilename`.
    std::filesystem::path GetDataFilePath();

    void AuthenticationHelper_OnAuthenticationComplete(bool authenticated);
    void CloudLoadSaveHelper_OnLoadComplete(const std::vector<std::uint8_t>& gameData);

    /// The profile in memory, or none before the first load.
    const std::optional<UserData>& GetUserData() const { return userData_; }
    /// A cloud read has brought back a readable copy, so uploads may go.
    bool CloudCopyKnown() const { return cloudReadSucceeded_; }
    /// The local clock of the play time; a test sets its own.
    std::function<UserData::Clock::time_point()> now = [] { return UserData::Clock::now(); };

private:
    UserData& Data();
    void Complete();

    bool localWithoutSignIn_ = false;
    // A copy of the profile that goes for the one already kept: it reads and writes nothing.
    bool laterCopy_ = false;
    std::optional<UserData> userData_;
    std::vector<base::Ref<AuthenticationHelper>> authenticationHelpers_;
    std::vector<base::HandlerId> authenticationHandlers_;
    base::Ref<CloudLoadSaveHelper> cloudLoadSaveHelper_;
    base::HandlerId cloudHandler_{};
    std::function<void()> loaded_;
    // The sign-in has answered and no cloud read is under way: a load asked for then completes at once.
    bool answered_ = false;
    bool cloudLoadPending_ = false;
    bool cloudReadSucceeded_ = false;
    bool uploadWaiting_ = false;
    // The unreadable file could not be moved aside; saving would destroy it.
    bool fileBlocked_ = false;
};

}  // namespace varnholt::kestrane::core::stage_helpers
