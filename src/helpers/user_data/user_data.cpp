/*
 * Holds the rules for reading and changing a profile record whose maps and nested records may be
 * absent. Const readers treat an absent map like an empty one, while writers create it first
 * through Lookup or an emplace of their own. Validate does the same for the whole record at once.
 */
#include "helpers/user_data/user_data.h"

namespace varnholt::kestrane::core::stage_helpers {

// Each optional is filled, so a new record needs no Validate.
UserData::UserData(Clock::time_point now)
    : activationDataTime(now),
      campaignLookup(std::map<std::string, int>{}),
      missionHighScores(std::map<std::string, int>{}),
      funnelTracksComplete(std::map<std::string, bool>{}),
      userChatSettings(CreateDefaultChatSettings()),
      PVPCurrencyValue(PVPCurrency{}) {}

int UserData::GetCampaignMission(const std::string& key) const {
    if (!campaignLookup)
        return 0;
    auto found = campaignLookup->find(key);
    return found == campaignLookup->end() ? 0 : found->second;
}

bool UserData::MapIsUnlocked(const std::string& key) const {
    // Presence alone decides: AddMapKey stores 0, and that map still counts as unlocked.
    return campaignLookup && campaignLookup->count(key) > 0;
}

int UserData::GetMissionHighScore(const std::string& key) const {
    if (!missionHighScores)
        return 0;
    auto found = missionHighScores->find(key);
    return found == missionHighScores->end() ? 0 : found->second;
}

void UserData::SetMissionHighScore(const std::string& key, int score) {
    if (!missionHighScores)
        missionHighScores.emplace();
    (*missionHighScores)[key] = score;
}

void UserData::SetFunnelComplete(const std::string& funnelName) {
    if (!funnelTracksComplete)
        funnelTracksComplete.emplace();
    funnelTracksComplete->try_emplace(funnelName, true);
}

bool UserData::GetFunnelComplete(const std::string& funnelName) const {
    if (!funnelTracksComplete)
        return false;
    auto found = funnelTracksComplete->find(funnelName);
    return found != funnelTracksComplete->end() && found->second;
}

// Changes nothing in a record already in order, so it can be repeated. The currency must exist
// before its value is tested, which fixes the order of those two steps.
void UserData::Validate() {
    if (!campaignLookup)
        campaignLookup.emplace();
    if (!missionHighScores)
        missionHighScores.emplace();
    if (!funnelTracksComplete)
        funnelTracksComplete.emplace();
    if (commandPoints < 0)
        commandPoints = 0;
    if (!PVPCurrencyValue)
        PVPCurrencyValue = PVPCurrency{};
    if (PVPCurrencyValue->Value < 0)
        PVPCurrencyValue->Value = 0;
    if (!userChatSettings)
        userChatSettings = CreateDefaultChatSettings();
}

void UserData::UpdateTotalPlayTime(Clock::time_point now) {
    // Recomputed from the creation time, not added up, so repeated calls do not count time twice:
    // 90 seconds after creation gives 90.0. A clock set back can make it shorter, even negative.
    totalPlayTimeSeconds = std::chrono::duration<double>(now - activationDataTime).count();
}

UserChatSettings UserData::CreateDefaultChatSettings() {
    return UserChatSettings{
        .ShowAppChat = true, .ShowLobbyChat = true, .ShowRoomChat = true, .HideChannelNames = false};
}

UserChatSettings& UserData::GetUserChatSettings() {
    if (!userChatSettings)
        userChatSettings = CreateDefaultChatSettings();
    // A reference into the record, so changes made through it change the profile.
    return *userChatSettings;
}

std::map<std::string, int>& UserData::Lookup() {
    if (!campaignLookup)
        campaignLookup.emplace();
    return *campaignLookup;
}

}  // namespace varnholt::kestrane::core::stage_helpers
