/*
 * Gives the rest of the game one profile to ask, and passes nearly every question on to the store
 * component found on the same object. Awake finds the store and settles which copy is kept, then
 * OnEnable connects the controller and starts the load. Changes go to the store first and, for
 * some values, then raise an event through Changed. Mission unlocking goes through the controller,
 * and the static key builders give stores common names for their entries.
 */
#include "helpers/user_data/user_data_helper.h"

#include "helpers/kept_instance.h"
#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/user_data/i_user_data_store.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void UserDataHelper::Describe(::stage::Schema<UserDataHelper>&) {}

void UserDataHelper::Awake() {
    // The start-up scene comes again before every game: its copy of the profile goes, so
    // that one profile, with what it holds in memory, is the one every part finds.
    if (!IsLaterCopy(Owner())) {
        // A profile without its store is not registered: nobody should find a profile that cannot hold
        // values.
        store_ = Owner().GetComponent<IUserDataStore>();
        if (!store_)
            throw KestraneException("The User Data Store was not found.");
    }
    // When this copy is not the one kept, stop here, so that the reference register goes on
    // pointing at the kept profile.
    if (!KeepAsInstance(*this))
        return;
    if (ReferenceRegisterHelper* references = ReferenceRegisterHelper::Instance(GetStage()))
        references->SetUserDataHelper(this);
}

// Without a kept profile the answer is false, which lets the first copy through in Awake. Objects
// are compared, not components, so a store can ask about its own owner, as the preferences store
// does in OnDestroy.
bool UserDataHelper::IsLaterCopy(::stage::Object& object) {
    const UserDataHelper* kept = object.GetStage().Instance<UserDataHelper>();
    return kept && &kept->Owner() != &object;
}

void UserDataHelper::OnEnable() {
    if (IsLaterCopy(Owner()))
        return;
    // Must come before Load, because a store may report completion at once, inside the call, as
    // the preferences store does.
    userDataController_.SetUserDataHelper(this);
    if (!store_)
        return;
    // The callback holds a Ref and tests it instead of using a bare this, as a store may also
    // finish after OnEnable has returned, when the helper could be gone.
    store_->Load([self = base::Ref<UserDataHelper>(this)] {
        if (self)
            self->HandleUserDataLoadComplete();
    });
}

void UserDataHelper::Update() {
    currentAutoSaveInterval_ -= GetStage().GetClock().DeltaTime();
    // The count restarts from the full interval and any overshoot is dropped: with 0.1 left and a
    // frame of 0.25 it saves at -0.15, and the next wait is a whole AutoSaveInterval. For the
    // preferences store the save does nothing, as its values are already written.
    if (currentAutoSaveInterval_ <= 0) {
        SaveUserData();
        currentAutoSaveInterval_ = AutoSaveInterval;
    }
}

// The one way to the store for the forwarding methods, so that a missing store raises an exception
// instead of a null access.
IUserDataStore& UserDataHelper::Store() {
    if (!store_)
        throw KestraneException("The User Data Store was not found.");
    return *store_;
}

// Call it after the store has taken the change, so that listeners who read back get the new value.
// A store that reports no changes, such as the preferences one, keeps these events silent.
void UserDataHelper::Changed(UserDataEventHandler& event) {
    if (Store().ReportsChanges())
        event.Raise();
}

bool UserDataHelper::IsFirstRun() {
    return Store().IsFirstRun();
}

void UserDataHelper::SetFirstRun(bool value) {
    Store().SetFirstRun(value);
}

void UserDataHelper::SaveUserData() {
    Store().SaveUserData();
}

std::int64_t UserDataHelper::GetExperiencePoints() {
    return Store().GetExperiencePoints();
}

void UserDataHelper::AddExperiencePoints(std::int64_t delta) {
    Store().AddExperiencePoints(delta);
}

int UserDataHelper::GetExperienceTier() {
    return Store().GetExperienceTier();
}

void UserDataHelper::SetExperienceTier(int value) {
    Store().SetExperienceTier(value);
    Changed(OnExperienceTierChanged);
}

std::int64_t UserDataHelper::GetCommandPointsValue() {
    return Store().GetCommandPointsValue();
}

void UserDataHelper::AddCommandPointsValue(std::int64_t delta) {
    Store().AddCommandPointsValue(delta);
    Changed(OnCommandPointsValueChanged);
}

int UserDataHelper::GetCurrentMapMission(int mapId, MapTypeId mapType) {
    return Store().GetCurrentMapMission(mapId, mapType);
}

void UserDataHelper::SetCurrentMapMission(int mapId, int nextMission, MapTypeId mapType) {
    Store().SetCurrentMapMission(mapId, nextMission, mapType);
}

bool UserDataHelper::MissionIsUnlocked(int mapId, int missionId, MapTypeId mapType) {
    // Map -1 stands for the tutorials, and missionId is then a tutorial number: (-1, 2) asks
    // whether tutorial 2 is open.
    if (mapId == -1)
        return TutorialIsUnlocked(missionId);
    return userDataController_.MissionIsUnlocked(mapId, missionId, mapType);
}

void UserDataHelper::CompleteMission(int mapId, int missionId, MapTypeId mapType) {
    // There is no case for map -1 here; a finished tutorial goes through CompleteTutorial.
    userDataController_.UnlockNextMission(mapId, missionId, mapType);
}

int UserDataHelper::GetCurrentTutorial() {
    return Store().GetCurrentTutorial();
}

void UserDataHelper::SetCurrentTutorial(int tutorialId) {
    Store().SetCurrentTutorial(tutorialId);
}

void UserDataHelper::CompleteTutorial(int tutorialId) {
    userDataController_.UnlockNextTutorial(tutorialId);
}

void UserDataHelper::UnlockMap(int mapId, MapTypeId mapType) {
    Store().UnlockMap(mapId, mapType);
}

bool UserDataHelper::MapIsUnlocked(int mapId, MapTypeId mapType) {
    return Store().MapIsUnlocked(mapId, mapType);
}

void UserDataHelper::IncrementCampaignGamesWon() {
    Store().IncrementCampaignGamesWon();
    Changed(OnCampaignGamesWonChanged);
}

void UserDataHelper::IncrementMatchGamesWon() {
    Store().IncrementMatchGamesWon();
    Changed(OnMatchGamesWonChanged);
}

int UserDataHelper::GetPVPCurrencyValue() {
    return Store().GetPVPCurrencyValue();
}

void UserDataHelper::AddPVPCurrency(int value) {
    Store().AddPVPCurrency(value);
    Changed(OnPVPCurrencyChanged);
}

void UserDataHelper::SubtractPVPCurrency(int value) {
    // Any lower limit is up to the store: the preferences store lets the amount go below zero.
    Store().SubtractPVPCurrency(value);
    Changed(OnPVPCurrencyChanged);
}

void UserDataHelper::HandleGameEnded() {
    Store().HandleGameEnded();
}

bool UserDataHelper::TutorialIsUnlocked(int tutorialId) {
    return Store().TutorialIsUnlocked(tutorialId);
}

int UserDataHelper::GetCampaignGamesWon() {
    return Store().GetCampaignGamesWon();
}

int UserDataHelper::GetMatchGamesWon() {
    return Store().GetMatchGamesWon();
}

int UserDataHelper::GetTotaShotsFired() {
    return Store().GetTotaShotsFired();
}

void UserDataHelper::IncrementTotalShotsFired() {
    Store().IncrementTotalShotsFired();
    Changed(OnTotalShotsFiredChanged);
}

int UserDataHelper::GetMissionHighScore(int campaignId, int missionId, MapTypeId mapType) {
    return Store().GetMissionHighScore(campaignId, missionId, mapType);
}

void UserDataHelper::SaveMissionHighScore(int campaignId, int missionId, int score, MapTypeId mapType) {
    Store().SaveMissionHighScore(campaignId, missionId, score, mapType);
}

void UserDataHelper::SetFunnelComplete(const std::string& funnelName) {
    Store().SetFunnelComplete(funnelName);
}

bool UserDataHelper::GetFunnelComplete(const std::string& funnelName) {
    return Store().GetFunnelComplete(funnelName);
}

UserChatSettings UserDataHelper::GetUserChatSettings() {
    return Store().GetUserChatSettings();
}

void UserDataHelper::SetUserChatSettings(const UserChatSettings& chatSettings) {
    Store().SetUserChatSettings(chatSettings);
}

std::string UserDataHelper::GetMapTypePrefix(MapTypeId mapType) {
    // Every type other than Free gets the prefix. It is part of stored keys, so changing it would
    // leave values already saved under the old names unread.
    return mapType == MapTypeId::Free ? std::string() : std::string("premium_");
}

std::string UserDataHelper::GetMapMissionKey(int campaignId, MapTypeId mapType) {
    // Premium campaign 2 gives "premium_", MapBaseKey, "2_" and MissionBaseKey in that order.
    return GetMapTypePrefix(mapType) + MapBaseKey + std::to_string(campaignId) + "_" + MissionBaseKey;
}

namespace {
// Run for its effect during static initialisation: it registers the component under this name.
const bool registered = ::stage::RegisterComponent<UserDataHelper>("UserDataHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
