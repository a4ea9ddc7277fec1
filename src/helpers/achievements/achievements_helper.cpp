/*
 * Turns profile counters and game events into achievement progress. Awake builds the maps through
 * the variant's factories and gathers pointers to them in one flat list, which the per-game reset,
 * completion marking and the achievements screen walk. Profile events run the Verify methods and
 * the game session runs the Handle methods; whatever they find worth sending goes through Report
 * to the variant's RegisterAchievement and then, when asked, to analytics. Counts live inside the
 * maps, so Awake must come before any handler, and the map vectors must not grow afterwards.
 */
#include "helpers/achievements/achievements_helper.h"

#include <stdexcept>

#include "core/game_config/map_type_id.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/unit/i_unit_command_helper.h"
#include "core/unit/i_unit_helper.h"
#include "core/validation/validator.h"
#include "helpers/achievements/achievement_table.h"
#include "helpers/analytics/core_analytics_helper.h"
#include "helpers/kestrane_exception.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/user_data/user_data_helper.h"
#include "services/games/games.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/scenes.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {
// Only the concrete variants are registered; the two classes above them are abstract or hold
// shared code.
const bool registeredGpgs = ::stage::RegisterComponent<GPGSAchievementsHelper>("GPGSAchievementsHelper");
const bool registeredAppStore =
    ::stage::RegisterComponent<AppStoreAchievementsHelper>("AppStoreAchievementsHelper");
const bool registeredSteam = ::stage::RegisterComponent<SteamAchievementsHelper>("SteamAchievementsHelper");

using Tracking = AchievementMap::TrackingType;

// The names must be spelled as in the table's conditions, because HandleTurnEnded compares the two
// as plain strings.
std::string RankName(UnitRank rank) {
    switch (rank) {
        case UnitRank::Rank1:
            return "Rank1";
        case UnitRank::Rank2:
            return "Rank2";
        case UnitRank::Rank3:
            return "Rank3";
        case UnitRank::Unknown:
            // Leaves the switch for the shared return below, which also covers a value outside the
            // enum.
            break;
    }
    return "Unknown";
}

// Divides as double, since int division would turn 1 of 3 into 0 instead of 33.3. The result is
// not capped: 4 of 3 gives 133.3.
float Percent(int value, int target) {
    return static_cast<float>(static_cast<double>(value) / static_cast<double>(target) * 100.0);
}
}  // namespace

// The other constructors delegate here. A map starts with one accumulator, so Target() and
// Current(), which read the front of the list, have something to read from the beginning.
AchievementMap::AchievementMap(TrackingType trackingType, std::string achievementId,
                               std::string achievementName, AchievementAccumulator accumulator)
    : trackingType_(trackingType),
      achievementId_(std::move(achievementId)),
      achievementName_(std::move(achievementName)),
      accumulators_{std::move(accumulator)} {}

// A plain counter has a single accumulator whose id goes unread; only the rank check at turn end
// compares ids.
AchievementMap::AchievementMap(std::string achievementId, std::string achievementName, int target,
                               TrackingType trackingType)
    : AchievementMap(trackingType, std::move(achievementId), std::move(achievementName),
                     AchievementAccumulator("", target)) {}

AchievementMap::AchievementMap(std::string achievementId, int target, std::string achievementName)
    : AchievementMap(std::move(achievementId), std::move(achievementName), target, TrackingType::Unknown) {}

// Further conditions go behind the first, so Target() and Current() keep describing the first one.
void AchievementMap::AddAchievementAccumulator(AchievementAccumulator accumulator) {
    accumulators_.push_back(std::move(accumulator));
}

// Clears the counts but leaves Complete alone: an achievement reached in one game stays marked in
// the next.
void AchievementMap::ResetAccumulators() {
    for (AchievementAccumulator& accumulator : accumulators_)
        accumulator.Reset();
}

AchievementsHelper* AchievementsHelper::Instance(::stage::Stage& stage) {
    ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage);
    return reg ? reg->GetAchievementsHelper() : nullptr;
}

// The order matters: the profile must be found before its events are followed, and the maps must
// all exist before pointers to them are collected. The factories are virtual, so the variant
// supplies the table.
void AchievementsHelper::Awake() {
    if (ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(GetStage()))
        reg->SetAchievementsHelper(this);
    // The profile kept from before, not the copy that a later "preload" brings and removes.
    userDataHelper_ = GetStage().Instance<UserDataHelper>();
    if (!userDataHelper_)
        userDataHelper_ = GetStage().FindObjectOfType<UserDataHelper>(true);
    if (!userDataHelper_)
        throw KestraneException("The User Data Helper was not found in the scene.");
    // May come back null; Report tests it before logging, so the game runs without analytics.
    analyticsHelper_ = GetStage().FindObjectOfType<CoreAnalyticsHelper>(true);
    // The events are used as signals only. Each Verify method reads the current counter from the
    // profile itself, so it can also be called directly, outside any event.
    userDataHelper_->OnExperienceTierChanged.Add(*this, [this] { VerifyExperienceTiers(); });
    userDataHelper_->OnCampaignUnlocked.Add(*this, [this] { VerifyCampaigns(); });
    userDataHelper_->OnCampaignGamesWonChanged.Add(*this, [this] { VerifyCampaignWins(); });
    userDataHelper_->OnMatchGamesWonChanged.Add(*this, [this] { VerifyMatchWins(); });
    userDataHelper_->OnTotalShotsFiredChanged.Add(*this, [this] { VerifyRoundsFired(); });

    experienceTierAchievementMap_ = CreateExperienceTierAchievementMap();
    campaignsAchievementMap_ = CreateCampaignsAchievementMap();
    campaignGamesAchievementMap_ = CreateCampaignGamesWonAchievementMap();
    matchGamesAchievementMap_ = CreateMatchGamesWonAchievementMap();
    shotsFiredAchievementMap_ = CreateShotsFiredAchievementMap();
    flagsCapturedAchievementMap_ = CreateFlagsCapturedAchievementMap();
    unitsKilledAchievementMap_ = CreateUnitsKilledAchievementMap();
    combatAttackUnitsAhievementMap_ = CreateCombatAttackUnitsAchievementMap();
    units1AtRank2AchievementMap_ = std::make_unique<AchievementMap>(CreateUnits1AtRank2AchievementMap());
    units3AtRank2AchievementMap_ = std::make_unique<AchievementMap>(CreateUnits3AtRank2AchievementMap());
    units1AtRank3AchievementMap_ = std::make_unique<AchievementMap>(CreateUnits1AtRank3AchievementMap());
    units1AtRank3AndUnits2AtRank2AchievementMap_ =
        std::make_unique<AchievementMap>(CreateUnits1AtRank3AndUnits2AtRank2AchievementMap());
    // These are pointers into the vectors' own elements, so adding to or reassigning a vector
    // after this would leave them dangling. The order here, lists first and rank maps last, is the
    // order in which the achievements screen lists its rows.
    allAchievementMaps_.clear();
    for (auto* maps :
         {&experienceTierAchievementMap_, &campaignsAchievementMap_, &campaignGamesAchievementMap_,
          &matchGamesAchievementMap_, &shotsFiredAchievementMap_, &flagsCapturedAchievementMap_,
          &unitsKilledAchievementMap_, &combatAttackUnitsAhievementMap_})
        for (AchievementMap& map : *maps)
            allAchievementMaps_.push_back(&map);
    for (auto* map : {&units1AtRank2AchievementMap_, &units3AtRank2AchievementMap_,
                      &units1AtRank3AchievementMap_, &units1AtRank3AndUnits2AtRank2AchievementMap_})
        allAchievementMaps_.push_back(map->get());
}

// The platform is told first. For progress of 100 or more its RegisterAchievement marks the map
// complete, so analytics is handed a map that already carries the flag.
void AchievementsHelper::Report(AchievementMap& map, float progress, bool log) {
    RegisterAchievement(map.AchievementId(), progress);
    if (log && analyticsHelper_)
        analyticsHelper_->LogAchievement(map);
}

void AchievementsHelper::MarkComplete(const std::string& achievementId, float progress) {
    // Progress of 99.9 changes nothing, and lower progress reported later does not take the mark
    // away.
    if (progress < 100)
        return;
    // The search ends at the first match, and an id that is not in the table is ignored without an
    // error.
    for (AchievementMap* map : allAchievementMaps_)
        if (map->AchievementId() == achievementId) {
            map->Complete = true;
            return;
        }
}

// Sends every map, reached or not, so the service can show partial progress; only reached ones are
// logged. A value of 5 against targets 1, 5 and 10 reports 500, 100 and 50, and logs the first
// two.
void AchievementsHelper::VerifyAllTime(std::vector<AchievementMap>& maps, int value) {
    for (AchievementMap& map : maps) {
        const float progress = Percent(value, map.Target());
        Report(map, progress, progress >= 100);
    }
}

void AchievementsHelper::VerifyExperienceTiers() {
    const int tier = userDataHelper_->GetExperienceTier();
    // A negative tier would become a negative percentage. Tier 0 passes and is reported as 0.
    if (tier < 0)
        return;
    VerifyAllTime(experienceTierAchievementMap_, tier);
}

// Here a row's target is not an amount but selects the campaign whose mission is looked up.
// Finishing it on either map type is enough, and an unfinished campaign sends nothing, as no
// partial progress is worked out.
void AchievementsHelper::VerifyCampaigns() {
    for (MapTypeId mapType : {MapTypeId::Free, MapTypeId::Premium})
        for (AchievementMap& map : campaignsAchievementMap_)
            // The current mission is the next to play: past 7, the eighth has been won.
            if (userDataHelper_->GetCurrentMapMission(map.Target(), mapType) > 7)
                Report(map, 100, true);
}

void AchievementsHelper::VerifyCampaignWins() {
    VerifyAllTime(campaignGamesAchievementMap_, userDataHelper_->GetCampaignGamesWon());
}

void AchievementsHelper::VerifyMatchWins() {
    VerifyAllTime(matchGamesAchievementMap_, userDataHelper_->GetMatchGamesWon());
}

void AchievementsHelper::VerifyRoundsFired() {
    VerifyAllTime(shotsFiredAchievementMap_, userDataHelper_->GetTotaShotsFired());
}

// Maps fed from the profile are built with Unknown tracking and are skipped; their accumulators
// are not used for counting anyway.
void AchievementsHelper::HandleGameStarted() {
    for (AchievementMap* map : allAchievementMaps_)
        if (map->GetTrackingType() == Tracking::Game)
            map->ResetAccumulators();
}

// Returns -1 when there is no player team; the callers take any negative id as a reason to leave
// before counting.
int AchievementsHelper::PlayerTeamId(ITeamsHelper& teamsHelper) {
    base::Ref<ITeamHelper> team = teamsHelper.GetPlayerTeam();
    return team ? team->GetTeamId() : -1;
}

// Unlike VerifyAllTime, holds partial progress back: at 2 of 3 nothing is sent, at 3 of 3 the map
// is reported and logged. Only the first accumulator is looked at.
void AchievementsHelper::VerifyCounted(std::vector<AchievementMap>& maps) {
    for (AchievementMap& map : maps) {
        const float progress = Percent(map.Current(), map.Target());
        if (progress >= 100)
            Report(map, progress, true);
    }
}

void AchievementsHelper::HandleBaseCaptured(ITeamsHelper& teamsHelper, int capturedTeamId) {
    const int playerTeamId = PlayerTeamId(teamsHelper);
    if (playerTeamId < 0)
        return;
    if (capturedTeamId == playerTeamId)
        for (AchievementMap& map : flagsCapturedAchievementMap_)
            for (AchievementAccumulator& accumulator : map.MutableAccumulators())
                accumulator.Increment();
    VerifyCounted(flagsCapturedAchievementMap_);
}

void AchievementsHelper::HandleTargetDestroyed(ITeamsHelper& teamsHelper, IUnitHelper& attacker) {
    const int playerTeamId = PlayerTeamId(teamsHelper);
    if (playerTeamId < 0)
        return;
    // One destroyed target moves every map of the group forward together. With targets 10 and 50,
    // the tenth reaches the first map while the second stands at 20 percent, unreported.
    if (attacker.GetTeamId() == playerTeamId)
        for (AchievementMap& map : unitsKilledAchievementMap_)
            for (AchievementAccumulator& accumulator : map.MutableAccumulators())
                accumulator.Increment();
    VerifyCounted(unitsKilledAchievementMap_);
}

// Judges each attack by itself: nothing is added up between attacks, so the accumulators stay
// untouched.
void AchievementsHelper::HandleCombatStarted(ITeamsHelper& teamsHelper, IUnitHelper& attackUnit) {
    const int playerTeamId = PlayerTeamId(teamsHelper);
    if (playerTeamId < 0 || attackUnit.GetTeamId() != playerTeamId)
        return;
    // The attacker counts as one and its current sub-units are added: two sub-units make an attack
    // of 3. Without a command helper or a sub-unit list the size stays 1.
    int attackSize = 1;
    if (base::Ref<IUnitCommandHelper> command = attackUnit.GetCommandHelper())
        if (auto subUnits = command->GetCurrentSubUnits())
            attackSize += static_cast<int>(subUnits->size());
    // A larger attack also satisfies the smaller targets, so size 3 reports the rows for 2 and 3
    // alike.
    for (AchievementMap& map : combatAttackUnitsAhievementMap_)
        if (map.Target() <= attackSize)
            Report(map, 100, true);
}

// Rank achievements are counted afresh from the team's units at each turn end. The accumulators
// only supply the rank and the number needed; their own counts are neither read nor changed.
void AchievementsHelper::HandleTurnEnded(ITeamsHelper& teamsHelper) {
    base::Ref<ITeamHelper> team = teamsHelper.GetPlayerTeam();
    if (!team)
        return;
    const std::vector<base::Ref<IUnitHelper>> units = team->GetTeamUnits();
    for (AchievementMap* map :
         {units1AtRank2AchievementMap_.get(), units3AtRank2AchievementMap_.get(),
          units1AtRank3AchievementMap_.get(), units1AtRank3AndUnits2AtRank2AchievementMap_.get()}) {
        // Starts true and is lowered by the first unmet condition. RankMap refuses a row without
        // conditions, so an empty list cannot pass as reached.
        bool reached = true;
        // The getter returns a copy, which the range-for keeps alive until the loop ends.
        for (const AchievementAccumulator& accumulator : map->AchievementAccumulators()) {
            int count = 0;
            for (const base::Ref<IUnitHelper>& unit : units) {
                if (!Validator::ValidateUnit(unit))
                    continue;
                base::Ref<IUnitCommandHelper> command = unit->GetCommandHelper();
                // The rank must match exactly: a Rank3 unit does not count towards Rank2. A row
                // asking for one Rank3 and two Rank2 therefore needs three units, and one of each
                // rank fails its second condition.
                if (command && RankName(command->GetUnitRank()) == accumulator.AccumulatorId())
                    ++count;
            }
            if (count < accumulator.Target()) {
                reached = false;
                break;
            }
        }
        if (reached)
            Report(*map, 100, true);
    }
}

// ---- the table of the platforms in use

namespace {
// Keeps the order of the rows. The tracking type passed in decides whether HandleGameStarted
// resets these maps.
std::vector<AchievementMap> Maps(const std::vector<AchievementRow>& rows, Tracking tracking) {
    std::vector<AchievementMap> maps;
    maps.reserve(rows.size());
    for (const AchievementRow& row : rows)
        maps.emplace_back(row.id, row.name, row.target, tracking);
    return maps;
}

AchievementMap RankMap(const RankAchievementRow& row) {
    // front() below is undefined on an empty vector, so a row without conditions stops the set-up
    // here, with its id in the message.
    if (row.conditions.empty())
        throw KestraneException("The achievement " + row.id + " names no rank.");
    AchievementMap map(Tracking::Game, row.id, row.name,
                       AchievementAccumulator(row.conditions.front().rank, row.conditions.front().count));
    // Starts at 1 because the constructor has already taken condition 0; starting at 0 would add
    // it twice.
    for (std::size_t i = 1; i < row.conditions.size(); ++i)
        map.AddAchievementAccumulator(
            AchievementAccumulator(row.conditions[i].rank, row.conditions[i].count));
    return map;
}
}  // namespace

// The field is protected, so a pointer to it through the base class can be formed here but not
// inside the derived Describe methods, which is why they call this.
template <class T>
void PlatformAchievementsHelper::DescribeTable(::stage::Schema<T>& schema) {
    schema.Field("achievementTable", &PlatformAchievementsHelper::achievementTable_);
}

void GPGSAchievementsHelper::Describe(::stage::Schema<GPGSAchievementsHelper>& schema) {
    DescribeTable(schema);
}

void AppStoreAchievementsHelper::Describe(::stage::Schema<AppStoreAchievementsHelper>& schema) {
    DescribeTable(schema);
}

// Loads the shipped table on first use and keeps it, so the factories that run during Awake share
// one load. A table set in the scene wins over it.
const AchievementTable& PlatformAchievementsHelper::Table() {
    if (!achievementTable_)
        achievementTable_ = GetStage().GetContent().Asset<AchievementTable>(AchievementTable::kShipped);
    return *achievementTable_;
}

// Unknown tracking, as in the next four factories: progress is read from the profile, so a new
// game has nothing to reset.
std::vector<AchievementMap> PlatformAchievementsHelper::CreateExperienceTierAchievementMap() {
    return Maps(Table().experienceTier, Tracking::Unknown);
}

std::vector<AchievementMap> PlatformAchievementsHelper::CreateCampaignsAchievementMap() {
    return Maps(Table().campaigns, Tracking::Unknown);
}

std::vector<AchievementMap> PlatformAchievementsHelper::CreateCampaignGamesWonAchievementMap() {
    return Maps(Table().campaignGamesWon, Tracking::Unknown);
}

std::vector<AchievementMap> PlatformAchievementsHelper::CreateMatchGamesWonAchievementMap() {
    return Maps(Table().matchGamesWon, Tracking::Unknown);
}

std::vector<AchievementMap> PlatformAchievementsHelper::CreateShotsFiredAchievementMap() {
    return Maps(Table().roundsFired, Tracking::Unknown);
}

// Game tracking makes HandleGameStarted return these counts to zero.
std::vector<AchievementMap> PlatformAchievementsHelper::CreateFlagsCapturedAchievementMap() {
    return Maps(Table().flagsCaptured, Tracking::Game);
}

std::vector<AchievementMap> PlatformAchievementsHelper::CreateUnitsKilledAchievementMap() {
    return Maps(Table().unitsDestroyed, Tracking::Game);
}

std::vector<AchievementMap> PlatformAchievementsHelper::CreateCombatAttackUnitsAchievementMap() {
    return Maps(Table().attackWithUnits, Tracking::Game);
}

AchievementMap PlatformAchievementsHelper::CreateUnits1AtRank2AchievementMap() {
    return RankMap(Table().units1AtRank2);
}

AchievementMap PlatformAchievementsHelper::CreateUnits1AtRank3AchievementMap() {
    return RankMap(Table().units1AtRank3);
}

AchievementMap PlatformAchievementsHelper::CreateUnits3AtRank2AchievementMap() {
    return RankMap(Table().units3AtRank2);
}

AchievementMap PlatformAchievementsHelper::CreateUnits1AtRank3AndUnits2AtRank2AchievementMap() {
    return RankMap(Table().units1AtRank3AndUnits2AtRank2);
}

// Only the report depends on being signed in. Completion is marked either way, so the local flag
// also works offline.
void PlatformAchievementsHelper::RegisterAchievement(const std::string& achivementId, float progress) {
    services::Games& games = GetStage().Get<services::Games>();
    if (games.IsAuthenticated())
        games.ReportProgress(achivementId, progress, {});
    MarkComplete(achivementId, progress);
}

void PlatformAchievementsHelper::ShowAchievementsView() {
    ::stage::Scenes& scenes = GetStage().GetScenes();
    // The check prevents a second copy of the screen on a repeated tap; additive loading keeps the
    // current scenes underneath.
    if (!scenes.IsLoaded(kScreenScene))
        scenes.Load(kScreenScene, ::stage::LoadMode::Additive);
}

// Does not call the base Awake, so nothing is registered or followed there and the factories,
// which would throw, are not run.
void SteamAchievementsHelper::Awake() {
    Owner().SetActive(false);
}

void SteamAchievementsHelper::ShowAchievementsView() {
    NotImplemented();
}

// Being noreturn lets the overrides that promise a value consist of this call alone.
void SteamAchievementsHelper::NotImplemented() {
    throw std::logic_error("Achievements are not implemented on this platform.");
}

}  // namespace varnholt::kestrane::core::stage_helpers
