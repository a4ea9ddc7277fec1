#pragma once
/// The 35 achievements: their progress as percentages reported to our games service
/// while the player is signed in there, and each reached one logged to analytics.
///
/// Progress comes from the profile's all-time counters (experience tier, campaigns,
/// games won, rounds fired), followed through the profile's change events, and from
/// the game session's five handlers (game start, turn end, base captured, target
/// destroyed, combat started) for the achievements of one game, which start from zero
/// in every game. Progress is `Current / Target * 100` and may pass 100; the service
/// keeps the highest progress it has been told.
///
/// The base holds the rules; a platform variant builds the table and reports.

#include <memory>
#include <string>
#include <vector>

#include "base/ref.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class ITeamsHelper;
class IUnitHelper;
}  // namespace varnholt::kestrane::core

namespace varnholt::kestrane::core::stage_helpers {

class UserDataHelper;
class CoreAnalyticsHelper;
class AchievementTable;

/// One condition of an achievement: a count towards a target, for one unit rank's
/// name ("Rank2") or for anything (empty id).
class AchievementAccumulator {
public:
    AchievementAccumulator(std::string accumulatorId, int target)
        : accumulatorId_(std::move(accumulatorId)), target_(target) {}
    const std::string& AccumulatorId() const { return accumulatorId_; }
    int Target() const { return target_; }
    int Current() const { return current_; }
    void Increment() { ++current_; }
    void Reset() { current_ = 0; }

private:
    std::string accumulatorId_;
    int target_;
    int current_ = 0;
};

/// One achievement of the table.
class AchievementMap {
public:
    /// Game: counted anew in every game; AllTime: read from the profile.
    enum class TrackingType { Unknown = -1, Game = 0, AllTime = 1 };

    AchievementMap(TrackingType trackingType, std::string achievementId, std::string achievementName,
                   AchievementAccumulator accumulator);
    AchievementMap(std::string achievementId, std::string achievementName, int target,
                   TrackingType trackingType);
    AchievementMap(std::string achievementId, int target, std::string achievementName);

    TrackingType GetTrackingType() const { return trackingType_; }
    const std::string& AchievementId() const { return achievementId_; }
    const std::string& AchievementName() const { return achievementName_; }
    /// The first accumulator's.
    int Target() const { return accumulators_.front().Target(); }
    int Current() const { return accumulators_.front().Current(); }
    std::vector<AchievementAccumulator> AchievementAccumulators() const { return accumulators_; }
    std::vector<AchievementAccumulator>& MutableAccumulators() { return accumulators_; }
    void AddAchievementAccumulator(AchievementAccumulator accumulator);
    void ResetAccumulators();
    bool Complete = false;

private:
    TrackingType trackingType_ = TrackingType::Unknown;
    std::string achievementId_;
    std::string achievementName_;
    std::vector<AchievementAccumulator> accumulators_;
};

class AchievementsHelper : public ::stage::Component {
public:
    /// The registered component of a stage, or null.
    static AchievementsHelper* Instance(::stage::Stage& stage);

    /// Registers, finds the profile (required) and analytics (optional), follows the
    /// profile's counters and builds the table.
    void Awake() override;

    // Called by the game session.
    void HandleGameStarted();
    void HandleTurnEnded(ITeamsHelper& teamsHelper);
    void HandleBaseCaptured(ITeamsHelper& teamsHelper, int capturedTeamId);
    void HandleTargetDestroyed(ITeamsHelper& teamsHelper, IUnitHelper& attacker);
    void HandleCombatStarted(ITeamsHelper& teamsHelper, IUnitHelper& attackUnit);

    /// Opens the achievements screen.
    virtual void ShowAchievementsView() = 0;

    /// Every achievement in table order.
    const std::vector<AchievementMap*>& AllAchievementMaps() const { return allAchievementMaps_; }

    // The verifications that the profile's change events run.
    void VerifyExperienceTiers();
    void VerifyCampaigns();
    void VerifyCampaignWins();
    void VerifyMatchWins();
    void VerifyRoundsFired();

protected:
    virtual std::vector<AchievementMap> CreateExperienceTierAchievementMap() = 0;
    virtual std::vector<AchievementMap> CreateCampaignsAchievementMap() = 0;
    virtual std::vector<AchievementMap> CreateCampaignGamesWonAchievementMap() = 0;
    virtual std::vector<AchievementMap> CreateMatchGamesWonAchievementMap() = 0;
    virtual std::vector<AchievementMap> CreateShotsFiredAchievementMap() = 0;
    virtual std::vector<AchievementMap> CreateFlagsCapturedAchievementMap() = 0;
    virtual std::vector<AchievementMap> CreateUnitsKilledAchievementMap() = 0;
    virtual std::vector<AchievementMap> CreateCombatAttackUnitsAchievementMap() = 0;
    virtual AchievementMap CreateUnits1AtRank2AchievementMap() = 0;
    virtual AchievementMap CreateUnits1AtRank3AchievementMap() = 0;
    virtual AchievementMap CreateUnits3AtRank2AchievementMap() = 0;
    virtual AchievementMap CreateUnits1AtRank3AndUnits2AtRank2AchievementMap() = 0;
    virtual void RegisterAchievement(const std::string& achivementId, float progress) = 0;

    /// Marks the first map with the id complete once `progress` reaches 100.
    void MarkComplete(const std::string& achievementId, float progress);

private:
    void Report(AchievementMap& map, float progress, bool log);
    void VerifyAllTime(std::vector<AchievementMap>& maps, int value);
    void VerifyCounted(std::vector<AchievementMap>& maps);
    int PlayerTeamId(ITeamsHelper& teamsHelper);

    std::vector<AchievementMap> experienceTierAchievementMap_;
    std::vector<AchievementMap> campaignsAchievementMap_;
    std::vector<AchievementMap> campaignGamesAchievementMap_;
    std::vector<AchievementMap> matchGamesAchievementMap_;
    std::vector<AchievementMap> shotsFiredAchievementMap_;
    std::vector<AchievementMap> flagsCapturedAchievementMap_;
    std::vector<AchievementMap> unitsKilledAchievementMap_;
    std::vector<AchievementMap> combatAttackUnitsAhievementMap_;
    std::unique_ptr<AchievementMap> units1AtRank2AchievementMap_;
    std::unique_ptr<AchievementMap> units3AtRank2AchievementMap_;
    std::unique_ptr<AchievementMap> units1AtRank3AchievementMap_;
    std::unique_ptr<AchievementMap> units1AtRank3AndUnits2AtRank2AchievementMap_;
    std::vector<AchievementMap*> allAchievementMaps_;
    base::Ref<UserDataHelper> userDataHelper_;
    base::Ref<CoreAnalyticsHelper> analyticsHelper_;
};

/// The table of the platforms in use, reported to our games service while signed in.
/// The table is data: scene field "achievementTable", the service's own
/// ("games/achievements") when unset. The screen is the scene "games_achievements".
class PlatformAchievementsHelper : public AchievementsHelper {
public:
    static constexpr const char* kScreenScene = "games_achievements";

    void ShowAchievementsView() override;

protected:
    template <class T>
    static void DescribeTable(::stage::Schema<T>& schema);
    const AchievementTable& Table();

    std::vector<AchievementMap> CreateExperienceTierAchievementMap() override;
    std::vector<AchievementMap> CreateCampaignsAchievementMap() override;
    std::vector<AchievementMap> CreateCampaignGamesWonAchievementMap() override;
    std::vector<AchievementMap> CreateMatchGamesWonAchievementMap() override;
    std::vector<AchievementMap> CreateShotsFiredAchievementMap() override;
    std::vector<AchievementMap> CreateFlagsCapturedAchievementMap() override;
    std::vector<AchievementMap> CreateUnitsKilledAchievementMap() override;
    std::vector<AchievementMap> CreateCombatAttackUnitsAchievementMap() override;
    AchievementMap CreateUnits1AtRank2AchievementMap() override;
    AchievementMap CreateUnits1AtRank3AchievementMap() override;
    AchievementMap CreateUnits3AtRank2AchievementMap() override;
    AchievementMap CreateUnits1AtRank3AndUnits2AtRank2AchievementMap() override;
    void RegisterAchievement(const std::string& achivementId, float progress) override;

    std::shared_ptr<AchievementTable> achievementTable_;
};

class GPGSAchievementsHelper : public PlatformAchievementsHelper {
public:
    static void Describe(::stage::Schema<GPGSAchievementsHelper>& schema);
};

class AppStoreAchievementsHelper : public PlatformAchievementsHelper {
public:
    static void Describe(::stage::Schema<AppStoreAchievementsHelper>& schema);
};

/// Not available: deactivates its own object when created; every operation throws.
class SteamAchievementsHelper : public AchievementsHelper {
public:
    static void Describe(::stage::Schema<SteamAchievementsHelper>&) {}
    void Awake() override;
    void ShowAchievementsView() override;

protected:
    std::vector<AchievementMap> CreateExperienceTierAchievementMap() override { NotImplemented(); }
    std::vector<AchievementMap> CreateCampaignsAchievementMap() override { NotImplemented(); }
    std::vector<AchievementMap> CreateCampaignGamesWonAchievementMap() override { NotImplemented(); }
    std::vector<AchievementMap> CreateMatchGamesWonAchievementMap() override { NotImplemented(); }
    std::vector<AchievementMap> CreateShotsFiredAchievementMap() override { NotImplemented(); }
    std::vector<AchievementMap> CreateFlagsCapturedAchievementMap() override { NotImplemented(); }
    std::vector<AchievementMap> CreateUnitsKilledAchievementMap() override { NotImplemented(); }
    std::vector<AchievementMap> CreateCombatAttackUnitsAchievementMap() override { NotImplemented(); }
    AchievementMap CreateUnits1AtRank2AchievementMap() override { NotImplemented(); }
    AchievementMap CreateUnits1AtRank3AchievementMap() override { NotImplemented(); }
    AchievementMap CreateUnits3AtRank2AchievementMap() override { NotImplemented(); }
    AchievementMap CreateUnits1AtRank3AndUnits2AtRank2AchievementMap() override { NotImplemented(); }
    void RegisterAchievement(const std::string&, float) override { NotImplemented(); }

private:
    [[noreturn]] static void NotImplemented();
};

}  // namespace varnholt::kestrane::core::stage_helpers
