/*
 * Holds one profile record in memory and moves it between the local file and the cloud slot.
 * `Awake` hooks the sign-in and slot events, and `Data` reads the file on first use. A successful
 * sign-in starts a cloud read, whose answer either replaces the record or leaves the local one in
 * place, and then `Complete` calls the callback given to `Load`. A few flags order these
 * asynchronous steps: `answered_` gates that callback, while `cloudLoadPending_` and
 * `cloudReadSucceeded_` gate uploads.
 */
#include "helpers/user_data/binary_user_data_helper.h"

#include <algorithm>

#include "base/atomic_file.h"
#include "base/log.h"
#include "helpers/kestrane_exception.h"
#include "helpers/platform/authentication_helper.h"
#include "helpers/platform/cloud_load_save_helper.h"
#include "helpers/user_data/player_prefs_user_data_helper.h"
#include "helpers/user_data/user_data_file.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/storage/storage.h"
#include "stage/storage/storage_error.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
const bool registered = ::stage::RegisterComponent<BinaryUserDataHelper>("BinaryUserDataHelper");

// Borrows the key format of the key-value store, so both stores name a mission's score the same
// way.
std::string HighScoreKey(int campaignId, int missionId, MapTypeId mapType) {
    return PlayerPrefsUserDataHelper::HighScoreKey(campaignId, missionId, mapType);
}
}  // namespace

void BinaryUserDataHelper::Describe(::stage::Schema<BinaryUserDataHelper>& schema) {
    schema.Field("localWithoutSignIn", &BinaryUserDataHelper::localWithoutSignIn_);
}

void BinaryUserDataHelper::Awake() {
    laterCopy_ = UserDataHelper::IsLaterCopy(Owner());
    // A later copy leaves before it registers any handler, which is why `OnDestroy` can return
    // early for it too.
    if (laterCopy_)
        return;
    for (AuthenticationHelper* helper : GetStage().FindObjectsOfType<AuthenticationHelper>())
        authenticationHelpers_.emplace_back(helper);
    if (authenticationHelpers_.empty() && !localWithoutSignIn_)
        throw KestraneException("The Authentication Helper was not found in the scene.");
    // The variants that keep nothing would leave a load unanswered: only a slot that answers is used.
    for (CloudLoadSaveHelper* slot : GetStage().FindObjectsOfType<CloudLoadSaveHelper>()) {
        if (!dynamic_cast<AppleCloudSaveHelper*>(slot) && !dynamic_cast<OculusCloudLoadSave*>(slot)) {
            cloudLoadSaveHelper_ = slot;
            break;
        }
    }
    if (cloudLoadSaveHelper_)
        cloudHandler_ = cloudLoadSaveHelper_->OnLoadComplete.Add(
            *this,
            [this](const std::vector<std::uint8_t>& bytes) { CloudLoadSaveHelper_OnLoadComplete(bytes); });
    // Handlers are pushed in the order of the helpers, so index i in one list belongs to index i
    // in the other; `OnDestroy` relies on that pairing.
    for (const auto& helper : authenticationHelpers_)
        authenticationHandlers_.push_back(helper->OnAuthenticationComplete().Add(
            *this,
            [this](bool authenticated) { AuthenticationHelper_OnAuthenticationComplete(authenticated); }));
    if (authenticationHelpers_.empty()) {
        GetStage().Log().Info("No sign-in in the scene: the profile is kept on this machine only.");
        // With no sign-in there is no event to set this, and a `Load` would wait for ever.
        answered_ = true;
    }
}

void BinaryUserDataHelper::OnDestroy() {
    if (laterCopy_)
        return;
    SaveUserData();
    if (cloudLoadSaveHelper_)
        cloudLoadSaveHelper_->OnLoadComplete.Remove(cloudHandler_);
    for (std::size_t i = 0; i < authenticationHelpers_.size(); ++i)
        if (authenticationHelpers_[i])
            authenticationHelpers_[i]->OnAuthenticationComplete().Remove(authenticationHandlers_[i]);
}

void BinaryUserDataHelper::OnApplicationPause(bool paused) {
    if (paused)
        SaveUserData();
}

// Keeps the callback before anything else, replacing an earlier one. If the sign-in or a cloud
// read is still outstanding, nothing is called here and the event handler completes the load
// later.
void BinaryUserDataHelper::Load(std::function<void()> loaded) {
    loaded_ = std::move(loaded);
    Data();
    if (answered_)
        Complete();
}

// Every access to the record goes through here or follows a check that it exists, so a getter
// called before `Load` still reads the file first. A cloud merge assigns into the same optional,
// so the values behind a returned reference can change.
BinaryUserDataHelper::UserData& BinaryUserDataHelper::Data() {
    if (!userData_)
        userData_ = LoadDataLocal();
    return *userData_;
}

// The callback is not cleared after the call, so it runs again after each later sign-in.
void BinaryUserDataHelper::Complete() {
    if (loaded_)
        loaded_();
}

int BinaryUserDataHelper::GetCurrentMapMission(int mapId, MapTypeId mapType) {
    return Data().GetCampaignMission(UserDataHelper::GetMapMissionKey(mapId, mapType));
}

void BinaryUserDataHelper::SetCurrentMapMission(int mapId, int nextMission, MapTypeId mapType) {
    Data().UnlockMapMission(UserDataHelper::GetMapMissionKey(mapId, mapType), nextMission);
}

void BinaryUserDataHelper::UnlockMap(int mapId, MapTypeId mapType) {
    Data().AddMapKey(UserDataHelper::GetMapMissionKey(mapId, mapType));
}

bool BinaryUserDataHelper::MapIsUnlocked(int mapId, MapTypeId mapType) {
    return Data().MapIsUnlocked(UserDataHelper::GetMapMissionKey(mapId, mapType));
}

int BinaryUserDataHelper::GetMissionHighScore(int campaignId, int missionId, MapTypeId mapType) {
    return Data().GetMissionHighScore(HighScoreKey(campaignId, missionId, mapType));
}

void BinaryUserDataHelper::SaveMissionHighScore(int campaignId, int missionId, int score, MapTypeId mapType) {
    Data().SetMissionHighScore(HighScoreKey(campaignId, missionId, mapType), score);
}

// Reading also creates the currency entry when the record has none, so after this call
// `PVPCurrencyValue` can be dereferenced.
int BinaryUserDataHelper::GetPVPCurrencyValue() {
    UserData& data = Data();
    if (!data.PVPCurrencyValue)
        data.PVPCurrencyValue = UserData::PVPCurrency{};
    return data.PVPCurrencyValue->Value;
}

void BinaryUserDataHelper::AddPVPCurrency(int value) {
    // Called only to make sure the entry exists; the returned value is not needed.
    GetPVPCurrencyValue();
    Data().PVPCurrencyValue->Value += value;
}

void BinaryUserDataHelper::SubtractPVPCurrency(int value) {
    const int current = GetPVPCurrencyValue();
    // With 30 held, subtracting 50 gives -20, which is stored as 0.
    Data().PVPCurrencyValue->Value = std::max(0, current - value);
}

std::filesystem::path BinaryUserDataHelper::GetDataFilePath() {
    return GetStage().Get<::stage::Storage>().Folders().data / DataFilename;
}

BinaryUserDataHelper::UserData BinaryUserDataHelper::LoadDataLocal() {
    base::Log& log = GetStage().Log();
    std::filesystem::path path;
    try {
        path = GetDataFilePath();
    } catch (const ::stage::StorageError& e) {
        log.Errorf("the profile cannot be kept: {}; a new profile is used for this run", e.what());
        // Without a path nothing can be written either, so saves are refused for the rest of this
        // component's life.
        fileBlocked_ = true;
        return UserData(now());
    }
    base::RemoveLeftoverTemporaries(path);
    std::error_code ec;
    // Only a definite "does not exist" counts as a new player. When the check itself fails, the
    // code goes on to the read, so a file that may exist is not taken for a missing one.
    if (!std::filesystem::exists(path, ec) && !ec)
        return UserData(now());
    std::optional<std::string> text = base::ReadFile(path);
    // An empty file holds nothing worth keeping: it is not set aside, and the next save replaces
    // it.
    if (text && text->empty())
        return UserData(now());
    // Stays as the reason when the read fails; `FromBytes` is handed the same string to give its
    // own.
    std::string why = "it cannot be read";
    if (text) {
        const auto* begin = reinterpret_cast<const std::uint8_t*>(text->data());
        if (std::optional<UserData> record = UserDataFile::FromBytes({begin, text->size()}, &why)) {
            record->Validate();
            // A stored profile proves an earlier run, whatever flag was saved in it.
            record->IsFirstRun = false;
            return std::move(*record);
        }
    }
    std::string error;
    if (std::optional<std::filesystem::path> aside = base::SetAside(path, &error)) {
        log.Errorf("the profile {} is damaged ({}); kept as {} and starting with a new profile",
                   path.string(), why, aside->string());
    } else {
        fileBlocked_ = true;
        log.Errorf(
            "the profile {} is damaged ({}) and could not be moved aside ({}); it is left as it is, nothing "
            "will "
            "be saved over it, and a new profile is used for this run",
            path.string(), why, error);
    }
    return UserData(now());
}

bool BinaryUserDataHelper::SaveDataLocal(const UserData& record) {
    base::Log& log = GetStage().Log();
    if (fileBlocked_) {
        log.Error(
            "the profile is not saved: its file could not be read or moved aside, and is kept as it was");
        return false;
    }
    std::filesystem::path path;
    try {
        path = GetDataFilePath();
    } catch (const ::stage::StorageError& e) {
        log.Errorf("the profile is not saved: {}", e.what());
        return false;
    }
    const std::vector<std::uint8_t> bytes = GetUserDataToBytes(record);
    if (std::optional<std::string> error = base::WriteFileAtomically(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        log.Errorf("the profile is not saved ({}); the file keeps the last saved profile", *error);
        return false;
    }
    return true;
}

bool BinaryUserDataHelper::DoSaveDataLocal(UserData& record) {
    // Done before the bytes are made, because play time decides which copy wins in the cloud
    // merge.
    record.UpdateTotalPlayTime(now());
    return SaveDataLocal(record);
}

void BinaryUserDataHelper::SaveUserData() {
    if (!userData_ || laterCopy_)
        return;
    // The result is not used: a failed file write is logged and the upload is still tried.
    DoSaveDataLocal(*userData_);
    SaveDataCloud();
}

void BinaryUserDataHelper::SaveDataCloud() {
    if (!cloudLoadSaveHelper_ || !cloudLoadSaveHelper_->IsReady() || !userData_)
        return;
    // Tested before `cloudReadSucceeded_`, which is still false during the first read; the other
    // order would drop the request instead of keeping it for when the read answers.
    if (cloudLoadPending_) {
        uploadWaiting_ = true;
        return;
    }
    if (!cloudReadSucceeded_)
        return;
    cloudLoadSaveHelper_->SaveGameData(DataFilename, GetUserDataToBytes(*userData_));
}

void BinaryUserDataHelper::LoadDataCloud() {
    // Both flags are set before the request, so an answer that arrives inside the call is still
    // accepted and its results are not overwritten afterwards.
    cloudLoadPending_ = true;
    answered_ = false;
    cloudLoadSaveHelper_->LoadGameData(DataFilename);
}

std::vector<std::uint8_t> BinaryUserDataHelper::GetUserDataToBytes(const UserData& record) {
    return UserDataFile::ToBytes(record);
}

std::optional<BinaryUserDataHelper::UserData> BinaryUserDataHelper::GetUserDataFromBytes(
    std::span<const std::uint8_t> bytes) {
    return UserDataFile::FromBytes(bytes);
}

void BinaryUserDataHelper::AuthenticationHelper_OnAuthenticationComplete(bool authenticated) {
    // Loads the local record first, so it is ready whether the load completes now or after the
    // cloud read. A refused sign-in, or a scene without a usable slot, completes with that record
    // alone.
    Data();
    if (authenticated && cloudLoadSaveHelper_) {
        LoadDataCloud();
        return;
    }
    answered_ = true;
    Complete();
}

void BinaryUserDataHelper::CloudLoadSaveHelper_OnLoadComplete(const std::vector<std::uint8_t>& gameData) {
    // The slot also answers a save whose open failed: only the answer to our read counts.
    if (!cloudLoadPending_)
        return;
    cloudLoadPending_ = false;
    answered_ = true;
    base::Log& log = GetStage().Log();
    UserData& local = Data();
    bool uploaded = false;
    // Empty bytes alone are ambiguous; `LastLoadRead` tells a slot that was read and held nothing
    // from one that could not be read.
    if (gameData.empty() && cloudLoadSaveHelper_ && cloudLoadSaveHelper_->LastLoadRead()) {
        // A slot never saved: the next save gives it the local profile.
        cloudReadSucceeded_ = true;
    } else if (gameData.empty()) {
        log.Info("No cloud copy of the profile could be read; the local profile is kept and not uploaded.");
    } else {
        std::string why;
        std::optional<UserData> cloud = UserDataFile::FromBytes(gameData, &why);
        if (!cloud) {
            log.Errorf("the cloud copy of the profile {} cannot be read ({}); the local profile is kept",
                       DataFilename, why);
        } else {
            cloudReadSucceeded_ = true;
            cloud->Validate();
            // A cloud copy with 5400 seconds replaces a local one with 3600. At 3600 against 3600
            // the local profile stays and is uploaded over the cloud copy.
            if (cloud->totalPlayTimeSeconds > local.totalPlayTimeSeconds) {
                userData_ = std::move(*cloud);
                // Writes the adopted profile to the file at once, so the next start without a
                // sign-in finds it too.
                DoSaveDataLocal(*userData_);
                // What was asked to be saved during the read belonged to the profile just replaced.
                uploaded = true;
            } else if (cloudLoadSaveHelper_) {
                cloudLoadSaveHelper_->SaveGameData(DataFilename, GetUserDataToBytes(local));
                uploaded = true;
            }
        }
    }
    if (uploadWaiting_) {
        // A save held back during the read is settled here, once. After an empty slot was read,
        // `SaveDataCloud` now passes its check and uploads; after a failed read it still returns,
        // unless an earlier read had succeeded.
        uploadWaiting_ = false;
        if (!uploaded)
            SaveDataCloud();
    }
    // Comes last, so the callback sees the merged record, and a `Load` made from inside it
    // completes at once because `answered_` is already true.
    Complete();
}

}  // namespace varnholt::kestrane::core::stage_helpers
