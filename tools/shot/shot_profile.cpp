/*
 * Keeps a user profile in plain fields, maps and sets of a stage component, so that code asking
 * for user data through the store interface gets working answers without any files. What a setter
 * stores, the matching getter gives back for as long as the component lives, while the save,
 * first-run and game-ended calls do nothing. AddProfile builds the object that carries the store,
 * sets its tier, and then adds the component registered as "UserDataHelper" beside it.
 */
#include "shot_profile.h"

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "helpers/user_data/i_user_data_store.h"
#include "stage/world/component.h"
#include "stage/world/object.h"
#include "stage/world/schema.h"
#include "stage/world/stage.h"

namespace shot {

namespace {

namespace helpers = varnholt::kestrane::core::stage_helpers;
using varnholt::kestrane::core::MapTypeId;

/// Everything in memory; a picture's run saves nothing.
class ShotProfileStore : public stage::Component, public helpers::IUserDataStore {
public:
    static void Describe(stage::Schema<ShotProfileStore>& schema) {
        schema.Field("tier", &ShotProfileStore::tier);
    }

    // There is nothing to read, so the callback runs before Load returns. An empty std::function
    // is skipped because calling one throws std::bad_function_call.
    void Load(std::function<void()> loaded) override {
        if (loaded)
            loaded();
    }
    bool ReportsChanges() override { return true; }
    bool IsFirstRun() override { return false; }
    void SetFirstRun(bool) override {}
    void SaveUserData() override {}
    std::int64_t GetExperiencePoints() override { return points; }
    void AddExperiencePoints(std::int64_t delta) override { points += delta; }
    int GetExperienceTier() override { return tier; }
    void SetExperienceTier(int value) override { tier = value; }
    std::int64_t GetCommandPointsValue() override { return commandPoints; }
    void AddCommandPointsValue(std::int64_t delta) override { commandPoints += delta; }
    // operator[] adds a zero entry for a pair it has not seen, so an unset mission reads as 0, and
    // even this read can grow the map.
    int GetCurrentMapMission(int mapId, MapTypeId type) override { return missions[{mapId, type}]; }
    void SetCurrentMapMission(int mapId, int next, MapTypeId type) override {
        missions[{mapId, type}] = next;
    }
    int GetCurrentTutorial() override { return tutorial; }
    void SetCurrentTutorial(int id) override { tutorial = id; }
    // Ids unlock in order: with tutorial at 3, ids up to 3 are unlocked and 4 is not. At the
    // starting value 0, id 0 already counts as unlocked.
    bool TutorialIsUnlocked(int id) override { return tutorial >= id; }
    void UnlockMap(int mapId, MapTypeId type) override { maps.insert({mapId, type}); }
    bool MapIsUnlocked(int mapId, MapTypeId type) override { return maps.count({mapId, type}) > 0; }
    int GetCampaignGamesWon() override { return campaignWins; }
    void IncrementCampaignGamesWon() override { ++campaignWins; }
    int GetMatchGamesWon() override { return matchWins; }
    void IncrementMatchGamesWon() override { ++matchWins; }
    int GetTotaShotsFired() override { return shots; }
    void IncrementTotalShotsFired() override { ++shots; }
    // As with the missions, a key without a saved score is entered and read as 0.
    int GetMissionHighScore(int c, int m, MapTypeId t) override { return scores[{c, m, t}]; }
    void SaveMissionHighScore(int c, int m, int score, MapTypeId t) override { scores[{c, m, t}] = score; }
    void SetFunnelComplete(const std::string& name) override { funnels.insert(name); }
    bool GetFunnelComplete(const std::string& name) override { return funnels.count(name) > 0; }
    void HandleGameEnded() override {}
    int GetPVPCurrencyValue() override { return pvp; }
    void AddPVPCurrency(int v) override { pvp += v; }
    void SubtractPVPCurrency(int v) override { pvp -= v; }
    helpers::UserChatSettings GetUserChatSettings() override { return chat; }
    void SetUserChatSettings(const helpers::UserChatSettings& c) override { chat = c; }

    // Public because AddProfile writes it directly; it is also the one value the schema exposes.
    int tier = 0;

private:
    int tutorial = 0, campaignWins = 0, matchWins = 0, shots = 0, pvp = 0;
    std::int64_t points = 0, commandPoints = 0;
    std::map<std::pair<int, MapTypeId>, int> missions;
    std::set<std::pair<int, MapTypeId>> maps;
    std::map<std::tuple<int, int, MapTypeId>, int> scores;
    std::set<std::string> funnels;
    helpers::UserChatSettings chat;
};

// The call is wanted for its side effect: it registers the class under this name during static
// initialisation. The bool only gives it a place to run at namespace scope.
const bool registered = stage::RegisterComponent<ShotProfileStore>("ShotProfileStore");

}  // namespace

void AddProfile(stage::Stage& stage, int experienceTier) {
    stage::Object& profile = stage.CreateObject("Profile");
    // The store first: the profile finds it on its object when it wakes.
    profile.AddComponent<ShotProfileStore>().tier = experienceTier;
    profile.AddComponent("UserDataHelper");
}

}  // namespace shot
