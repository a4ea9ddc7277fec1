/*
 * Holds a player's profile in plain fields, maps and sets, so changes are visible to getters at
 * once and saving only adds to a counter. Loading hands over a callback that stays pending until
 * the test runs it, which lets a test look at the state before the load completes.
 */
#pragma once
/// A profile store that keeps everything in memory and counts its saves; `loaded` is
/// the profile's callback, which the test calls when it wants the load to finish.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "helpers/user_data/i_user_data_store.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace profile_fakes {

namespace stage_helpers = varnholt::kestrane::core::stage_helpers;
using MapTypeId = varnholt::kestrane::core::MapTypeId;

/// A store that keeps everything in memory and counts its saves.
class MemoryStore : public stage::Component, public stage_helpers::IUserDataStore {
public:
    // Makes this one setting available to the stage's schema under its name; the other fields are
    // set from code.
    static void Describe(stage::Schema<MemoryStore>& schema) {
        schema.Field("reportsChanges", &MemoryStore::reportsChanges);
    }
    // Nothing is read and the callback is not run here. A second Load replaces the first callback.
    void Load(std::function<void()> done) override { loaded = std::move(done); }
    bool ReportsChanges() override { return reportsChanges; }
    bool IsFirstRun() override { return firstRun; }
    void SetFirstRun(bool value) override { firstRun = value; }
    void SaveUserData() override { ++saves; }
    std::int64_t GetExperiencePoints() override { return points; }
    void AddExperiencePoints(std::int64_t delta) override { points += delta; }
    int GetExperienceTier() override { return tier; }
    void SetExperienceTier(int value) override { tier = value; }
    std::int64_t GetCommandPointsValue() override { return commandPoints; }
    void AddCommandPointsValue(std::int64_t delta) override { commandPoints += delta; }
    // Indexing the map inserts 0 for a pair not seen before, so an unknown map reads as mission 0
    // and the read itself adds an entry.
    int GetCurrentMapMission(int mapId, MapTypeId type) override { return missions[{mapId, type}]; }
    void SetCurrentMapMission(int mapId, int next, MapTypeId type) override {
        missions[{mapId, type}] = next;
    }
    int GetCurrentTutorial() override { return tutorial; }
    void SetCurrentTutorial(int id) override { tutorial = id; }
    // Unlocking is cumulative: with `tutorial` at 2, ids 0 to 2 are unlocked and 3 is not.
    bool TutorialIsUnlocked(int id) override { return tutorial >= id; }
    void UnlockMap(int mapId, MapTypeId type) override { maps.insert({mapId, type}); }
    bool MapIsUnlocked(int mapId, MapTypeId type) override { return maps.count({mapId, type}) > 0; }
    int GetCampaignGamesWon() override { return campaignWins; }
    void IncrementCampaignGamesWon() override { ++campaignWins; }
    int GetMatchGamesWon() override { return matchWins; }
    void IncrementMatchGamesWon() override { ++matchWins; }
    int GetTotaShotsFired() override { return shots; }
    void IncrementTotalShotsFired() override { ++shots; }
    int GetMissionHighScore(int c, int m, MapTypeId t) override { return scores[{c, m, t}]; }
    // Stores the score as given, without comparing: saving 50 and then 30 leaves 30.
    void SaveMissionHighScore(int c, int m, int score, MapTypeId t) override { scores[{c, m, t}] = score; }
    void SetFunnelComplete(const std::string& name) override { funnels.insert(name); }
    bool GetFunnelComplete(const std::string& name) override { return funnels.count(name) > 0; }
    void HandleGameEnded() override { ++gamesEnded; }
    int GetPVPCurrencyValue() override { return pvp; }
    void AddPVPCurrency(int v) override { pvp += v; }
    // No floor is applied: from the initial 100, subtracting 150 gives -50.
    void SubtractPVPCurrency(int v) override { pvp -= v; }
    stage_helpers::UserChatSettings GetUserChatSettings() override { return chat; }
    void SetUserChatSettings(const stage_helpers::UserChatSettings& c) override { chat = c; }

    bool reportsChanges = true;
    // Empty until Load has been called; invoking it earlier throws std::bad_function_call.
    std::function<void()> loaded;
    bool firstRun = true;
    int saves = 0, tier = 0, tutorial = 0, campaignWins = 0, matchWins = 0, shots = 0, gamesEnded = 0,
        pvp = 100;
    std::int64_t points = 0, commandPoints = 0;
    std::map<std::pair<int, MapTypeId>, int> missions;
    std::set<std::pair<int, MapTypeId>> maps;
    std::map<std::tuple<int, int, MapTypeId>, int> scores;
    std::set<std::string> funnels;
    stage_helpers::UserChatSettings chat;
};

// An inline variable is shared by all sources that include the header, so the component is
// registered once.
inline const bool memoryStoreRegistered = stage::RegisterComponent<MemoryStore>("MemoryStore");

}  // namespace profile_fakes
