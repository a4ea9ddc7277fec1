/*
 * Turns each profile question into one lookup in a preferences object and each change into one
 * write, with no copy of a value held between calls. Prefs picks the object on each access, and
 * the key builders, here and in UserDataHelper, decide which entry is touched. Add, increment and
 * subtract methods read through their own getter first, so an absent key starts from that getter's
 * default and the sum is what gets stored. The 64-bit totals go through text and GetLong, while
 * the rest are plain ints.
 */
#include "helpers/user_data/player_prefs_user_data_helper.h"

#include <charconv>

#include <fmt/format.h>

#include "base/log.h"
#include "helpers/user_data/user_data_helper.h"
#include "stage/storage/storage.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// The constant exists for its initialiser, which registers the component under this name while the
// program's static objects are being set up.
const bool registered = ::stage::RegisterComponent<PlayerPrefsUserDataHelper>("PlayerPrefsUserDataHelper");
}  // namespace

// Nothing is offered to the schema: a replacement preferences object can only be given in code,
// through UsePreferences.
void PlayerPrefsUserDataHelper::Describe(::stage::Schema<PlayerPrefsUserDataHelper>&) {}

void PlayerPrefsUserDataHelper::OnDestroy() {
    // A later copy of the profile object can be destroyed while the kept one lives on; without
    // this test its end would also end the player's first run.
    if (!UserDataHelper::IsLaterCopy(Owner()))
        SetFirstRun(false);
}

// Calls back before it returns, so whatever the callback relies on must be in place before Load is
// called. An empty function is skipped, since invoking one would throw.
void PlayerPrefsUserDataHelper::Load(std::function<void()> loaded) {
    if (loaded)
        loaded();
}

::stage::Preferences& PlayerPrefsUserDataHelper::Prefs() {
    // Asked on each access, so UsePreferences takes effect from the next read or write. Values
    // already written to the other object are not carried over, and handing in null goes back to
    // the stage's preferences.
    if (own_)
        return *own_;
    return GetStage().Get<::stage::Storage>().GetPreferences();
}

std::int64_t PlayerPrefsUserDataHelper::GetLong(std::string_view key) {
    const std::string text = Prefs().GetString(key, "0");
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed. Empty text, letters or a number beyond 64 bits set the error, while
    // "12x" parses as 12 without one and is caught because the end stops at the x.
    if (error != std::errc() || end != text.data() + text.size()) {
        GetStage().Log().Errorf("the preference \"{}\" holds \"{}\", which is not a whole number; read as 0",
                                key, text);
        return 0;
    }
    return value;
}

// Map 3 gives MapBaseKey followed by "3", with "premium_" in front for a premium map.
// GetMapMissionKey appends more to the same start, so the unlock mark and the mission progress of
// a map are separate entries.
std::string PlayerPrefsUserDataHelper::MapKey(int mapId, MapTypeId mapType) {
    return fmt::format("{}{}{}", UserDataHelper::GetMapTypePrefix(mapType), UserDataHelper::MapBaseKey,
                       mapId);
}

// The underscore between the numbers keeps pairs apart: campaign 1, mission 12 ends in "1_12" and
// campaign 11, mission 2 in "11_2", which would both be "112" without it.
std::string PlayerPrefsUserDataHelper::HighScoreKey(int campaignId, int missionId, MapTypeId mapType) {
    return fmt::format("{}{}_{}_{}", UserDataHelper::GetMapTypePrefix(mapType),
                       UserDataHelper::MissionHighScoreKey, campaignId, missionId);
}

std::string PlayerPrefsUserDataHelper::FunnelKey(const std::string& funnelName) {
    return fmt::format("{}_{}", UserDataHelper::FunnelTrackCompleteKey, funnelName);
}

bool PlayerPrefsUserDataHelper::IsFirstRun() {
    // Whether the key exists decides, not its value, so the 0 that OnDestroy stores is enough to
    // end the first run.
    return !Prefs().HasKey(UserDataHelper::FirstRunKey);
}

void PlayerPrefsUserDataHelper::SetFirstRun(bool value) {
    Prefs().SetInt(UserDataHelper::FirstRunKey, value ? 1 : 0);
}

std::int64_t PlayerPrefsUserDataHelper::GetExperiencePoints() {
    return GetLong(UserDataHelper::ExperiencePointsKey);
}

void PlayerPrefsUserDataHelper::AddExperiencePoints(std::int64_t delta) {
    // Text that GetLong refuses counts as 0 and is then overwritten: adding 50 to an unreadable
    // total stores "50".
    Prefs().SetString(UserDataHelper::ExperiencePointsKey, std::to_string(GetExperiencePoints() + delta));
}

int PlayerPrefsUserDataHelper::GetExperienceTier() {
    return Prefs().GetInt(UserDataHelper::ExperiencePointsTierKey, 0);
}

void PlayerPrefsUserDataHelper::SetExperienceTier(int value) {
    Prefs().SetInt(UserDataHelper::ExperiencePointsTierKey, value);
}

std::int64_t PlayerPrefsUserDataHelper::GetCommandPointsValue() {
    return GetLong(UserDataHelper::CommandPointsKey);
}

void PlayerPrefsUserDataHelper::AddCommandPointsValue(std::int64_t delta) {
    Prefs().SetString(UserDataHelper::CommandPointsKey, std::to_string(GetCommandPointsValue() + delta));
}

int PlayerPrefsUserDataHelper::GetCurrentMapMission(int mapId, MapTypeId mapType) {
    return Prefs().GetInt(UserDataHelper::GetMapMissionKey(mapId, mapType), 0);
}

void PlayerPrefsUserDataHelper::SetCurrentMapMission(int mapId, int nextMission, MapTypeId mapType) {
    // Written without comparing, so a lower mission moves the progress back.
    Prefs().SetInt(UserDataHelper::GetMapMissionKey(mapId, mapType), nextMission);
}

int PlayerPrefsUserDataHelper::GetCurrentTutorial() {
    return Prefs().GetInt(UserDataHelper::GetTutorialKey(), 0);
}

void PlayerPrefsUserDataHelper::SetCurrentTutorial(int tutorialId) {
    Prefs().SetInt(UserDataHelper::GetTutorialKey(), tutorialId);
}

bool PlayerPrefsUserDataHelper::TutorialIsUnlocked(int tutorialId) {
    // Progress is one number, and everything up to it is open: with 2 stored, tutorials 0 to 2 are
    // unlocked and 3 is not. With nothing stored, tutorial 0 is open.
    return GetCurrentTutorial() >= tutorialId;
}

void PlayerPrefsUserDataHelper::UnlockMap(int mapId, MapTypeId mapType) {
    Prefs().SetInt(MapKey(mapId, mapType), 1);
}

bool PlayerPrefsUserDataHelper::MapIsUnlocked(int mapId, MapTypeId mapType) {
    // The default of -1 marks an absent key, so any other stored value, even 0, counts as
    // unlocked.
    return Prefs().GetInt(MapKey(mapId, mapType), -1) != -1;
}

int PlayerPrefsUserDataHelper::GetCampaignGamesWon() {
    return Prefs().GetInt(UserDataHelper::CampaignGamesWonKey, 0);
}

void PlayerPrefsUserDataHelper::IncrementCampaignGamesWon() {
    Prefs().SetInt(UserDataHelper::CampaignGamesWonKey, GetCampaignGamesWon() + 1);
}

int PlayerPrefsUserDataHelper::GetMatchGamesWon() {
    return Prefs().GetInt(UserDataHelper::MatchGamesWonKey, 0);
}

void PlayerPrefsUserDataHelper::IncrementMatchGamesWon() {
    Prefs().SetInt(UserDataHelper::MatchGamesWonKey, GetMatchGamesWon() + 1);
}

int PlayerPrefsUserDataHelper::GetTotaShotsFired() {
    return Prefs().GetInt(UserDataHelper::TotalRoundsFiredKey, 0);
}

void PlayerPrefsUserDataHelper::IncrementTotalShotsFired() {
    Prefs().SetInt(UserDataHelper::TotalRoundsFiredKey, GetTotaShotsFired() + 1);
}

int PlayerPrefsUserDataHelper::GetMissionHighScore(int campaignId, int missionId, MapTypeId mapType) {
    return Prefs().GetInt(HighScoreKey(campaignId, missionId, mapType), 0);
}

void PlayerPrefsUserDataHelper::SaveMissionHighScore(int campaignId, int missionId, int score,
                                                     MapTypeId mapType) {
    // The new score replaces the old one even when it is lower; keeping the best is left to the
    // caller.
    Prefs().SetInt(HighScoreKey(campaignId, missionId, mapType), score);
}

void PlayerPrefsUserDataHelper::SetFunnelComplete(const std::string& funnelName) {
    Prefs().SetInt(FunnelKey(funnelName), 1);
}

bool PlayerPrefsUserDataHelper::GetFunnelComplete(const std::string& funnelName) {
    return Prefs().GetInt(FunnelKey(funnelName), 1) != 0;
}

int PlayerPrefsUserDataHelper::GetPVPCurrencyValue() {
    return Prefs().GetInt(UserDataHelper::PVPCurrencyKey, 100);
}

void PlayerPrefsUserDataHelper::AddPVPCurrency(int value) {
    Prefs().SetInt(UserDataHelper::PVPCurrencyKey, GetPVPCurrencyValue() + value);
}

void PlayerPrefsUserDataHelper::SubtractPVPCurrency(int value) {
    // With no key yet, subtracting 30 stores 70, and subtracting 130 stores -30.
    Prefs().SetInt(UserDataHelper::PVPCurrencyKey, GetPVPCurrencyValue() - value);
}

UserChatSettings PlayerPrefsUserDataHelper::GetUserChatSettings() {
    ::stage::Preferences& prefs = Prefs();
    // Only a stored 1 reads as true; any other number is false. These defaults differ from
    // UserData::CreateDefaultChatSettings, which shows the channel names.
    return UserChatSettings{.ShowAppChat = prefs.GetInt(UserDataHelper::ShowAppChatKey, 1) == 1,
                            .ShowLobbyChat = prefs.GetInt(UserDataHelper::ShowLobbyChatKey, 1) == 1,
                            .ShowRoomChat = prefs.GetInt(UserDataHelper::ShowRoomChatKey, 1) == 1,
                            .HideChannelNames = prefs.GetInt(UserDataHelper::HideChannelNamesKey, 1) == 1};
}

void PlayerPrefsUserDataHelper::SetUserChatSettings(const UserChatSettings& chatSettings) {
    ::stage::Preferences& prefs = Prefs();
    prefs.SetInt(UserDataHelper::ShowAppChatKey, chatSettings.ShowAppChat ? 1 : 0);
    prefs.SetInt(UserDataHelper::ShowLobbyChatKey, chatSettings.ShowLobbyChat ? 1 : 0);
    prefs.SetInt(UserDataHelper::ShowRoomChatKey, chatSettings.ShowRoomChat ? 1 : 0);
    prefs.SetInt(UserDataHelper::HideChannelNamesKey, chatSettings.HideChannelNames ? 1 : 0);
}

// Writes to the object it is given and never to Prefs(), so the caller chooses whose profile
// changes. Only mission progress is set; the entries MapIsUnlocked reads stay as they were.
void PlayerPrefsUserDataHelper::CreateDebugPrefs(::stage::Preferences& preferences) {
    preferences.SetInt(UserDataHelper::GetMapMissionKey(0, MapTypeId::Free), 9);
    preferences.SetInt(UserDataHelper::GetMapMissionKey(0, MapTypeId::Premium), 9);
}

}  // namespace varnholt::kestrane::core::stage_helpers
