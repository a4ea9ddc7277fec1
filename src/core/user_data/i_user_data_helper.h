#pragma once
/// The player's profile: first run, experience, command points, campaign, mission
/// and tutorial progress, unlocked maps, games won and the player-versus-player
/// currency. A campaign is named by its map id and map type; campaign id -1 stands
/// for the tutorial, whose missions are the tutorials 0, 1, 2 and so on.

#include <cstdint>

#include "base/event.h"
#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core {

/// The profile's events: loaded, and each kind of change.
using UserDataEventHandler = base::Event<>;

class IUserDataHelper {
public:
    virtual ~IUserDataHelper() = default;
    virtual bool IsFirstRun() = 0;
    virtual void SetFirstRun(bool value) = 0;
    /// Persists now.
    virtual void SaveUserData() = 0;
    virtual std::int64_t GetExperiencePoints() = 0;
    virtual void AddExperiencePoints(std::int64_t delta) = 0;
    virtual int GetExperienceTier() = 0;
    virtual void SetExperienceTier(int value) = 0;
    virtual std::int64_t GetCommandPointsValue() = 0;
    /// delta is negative when spending.
    virtual void AddCommandPointsValue(std::int64_t delta) = 0;
    /// The highest unlocked mission of the campaign; 0 when nothing is stored.
    virtual int GetCurrentMapMission(int mapId, MapTypeId mapType) = 0;
    virtual void SetCurrentMapMission(int mapId, int nextMission, MapTypeId mapType) = 0;
    virtual bool MissionIsUnlocked(int mapId, int missionId, MapTypeId mapType) = 0;
    /// Unlocks the next mission.
    virtual void CompleteMission(int mapId, int missionId, MapTypeId mapType) = 0;
    /// The highest unlocked tutorial.
    virtual int GetCurrentTutorial() = 0;
    virtual void SetCurrentTutorial(int tutorialId) = 0;
    /// Unlocks the next tutorial.
    virtual void CompleteTutorial(int tutorialId) = 0;
    virtual void UnlockMap(int mapId, MapTypeId mapType) = 0;
    virtual bool MapIsUnlocked(int mapId, MapTypeId mapType) = 0;
    virtual void IncrementCampaignGamesWon() = 0;
    virtual void IncrementMatchGamesWon() = 0;
    /// Counts one shot fired by a unit of the player's team.
    virtual void IncrementTotalShotsFired() = 0;
    virtual int GetPVPCurrencyValue() = 0;
    virtual void AddPVPCurrency(int value) = 0;
    virtual void SubtractPVPCurrency(int value) = 0;
    /// A game has ended: a store that saves at game end does so now.
    virtual void HandleGameEnded() = 0;
};

}  // namespace varnholt::kestrane::core
