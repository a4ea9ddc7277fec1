#pragma once
/// The player's experience rules. Points collect across games in the user data; a
/// tier starts at 25 x t x (t - 1) points (tier 1 from 0, tier 2 from 50, tier 3 from
/// 150...). During a game the local player earns points: 15 for each kill by its
/// acting unit, and 15 when another team's acting unit is destroyed during that
/// team's own turn; 5 at every round end while its team is still in the game; 100
/// for winning a game with a winner, else 50, on the client that owns its team.

#include <cstdint>

#include "base/event.h"
#include "base/ref.h"

namespace varnholt::kestrane::core {

class IGameControllerHelper;
class IPlayerExperienceHelper;
class IPlayerInputHelper;
class ITeamsHelper;
class ITurnControllerHelper;
class IUnitCombatHelper;
class IUserDataHelper;
struct GameEventArgs;
struct RoundEventArgs;
struct TurnEventArgs;

class PlayerExperienceController {
public:
    static constexpr int ExperiencePointsBase = 50;
    static constexpr std::int64_t KillPoints = 15;
    static constexpr std::int64_t RoundEndPoints = 5;
    static constexpr std::int64_t WinPoints = 100;
    static constexpr std::int64_t LossPoints = 50;

    PlayerExperienceController() = default;
    PlayerExperienceController(const PlayerExperienceController&) = delete;
    PlayerExperienceController& operator=(const PlayerExperienceController&) = delete;
    ~PlayerExperienceController();

    /// The tier that `points` reach.
    static int TierOf(std::int64_t points);
    /// The points at which `tier` starts.
    static std::int64_t TierStart(int tier);
    /// From 0 at the start of the tier that `points` reach towards 1 at the next.
    static float ProgressOf(std::int64_t points);

    /// Hands over the peers and subscribes to the game and turn events. `input` tells
    /// whose turn it is; `teams` names the local player's team.
    void Initialise(base::Ref<IPlayerExperienceHelper> experience, base::Ref<IUserDataHelper> userData,
                    base::Ref<IPlayerInputHelper> input, base::Ref<ITurnControllerHelper> turns,
                    base::Ref<ITeamsHelper> teams, base::Ref<IGameControllerHelper> game);
    /// Drops every subscription.
    void Release();

    /// Adds to the stored points, raises the stored tier to the one they reach (never
    /// lowers it) and reports the change.
    void AddExperiencePoints(std::int64_t delta);
    float GetExperienceProgress();
    int GetExperienceTier();

    void HandleTurnComplete(const TurnEventArgs& args);
    void HandleTurnEnd(const TurnEventArgs& args);
    void HandleRoundEnd(const RoundEventArgs& args);
    void HandleGameEnded(const GameEventArgs& args);

private:
    void StopListeningToUnit();

    base::Ref<IPlayerExperienceHelper> playerExperienceHelper_;
    base::Ref<IUserDataHelper> userDataHelper_;
    base::Ref<IPlayerInputHelper> playerTeamHelper_;
    base::Ref<ITurnControllerHelper> turnControllerHelper_;
    base::Ref<ITeamsHelper> teamsHelper_;
    base::Ref<IGameControllerHelper> gameControllerHelper_;

    base::HandlerId gameEnded_{}, turnComplete_{}, turnEnd_{}, roundEnd_{};
    // The acting unit's combat part whose destroy event counts this turn.
    base::Ref<IUnitCombatHelper> listenedCombat_;
    bool listensToKills_ = false;
    base::HandlerId unitHandler_{};
};

}  // namespace varnholt::kestrane::core
