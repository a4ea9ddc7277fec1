#pragma once
/// The game modes: components below the game controller's object, each serving one
/// `GameModeId` (a scene setting). The one the configuration names is enabled by
/// `Init` when the game is set up; the others stay disabled. Each decides, after every
/// turn, which teams are out:
///
/// | component                       | takes a team out when it has no...        |
/// |---------------------------------|-------------------------------------------|
/// | CaptureTheBasesGameModeHelper   | base, then when it has no unit left       |
/// | LastManStandingGameModeHelper   | unit left                                 |
/// | MaintainMoraleGameModeHelper    | base, unit, or morale left                |
/// | CampaignGameModeHelper          | base, then unit; a won mission is recorded|
/// | TutorialGameModeHelper          | (never)                                   |

#include <memory>

#include "base/ref.h"
#include "core/game_controller/game_mode_controller.h"
#include "core/game_controller/i_campaign_game_mode_helper.h"
#include "core/game_controller/i_game_mode_helper.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core {
class IUserDataHelper;
}

namespace varnholt::kestrane::core::stage_helpers {

class GameConfigHelper;
class GameControllerHelper;
class TeamMoraleMeterManagerHelper;
class TurnControllerHelper;

class GameModeHelper : public ::stage::Component, public IGameModeHelper {
public:
    static void Describe(::stage::Schema<GameModeHelper>& schema);

    void Awake() override;
    void OnEnable() override;

    /// Enables the component.
    void Init() override { SetEnabled(true); }
    GameModeId GetGameModeId() override { return gameMode_; }
    /// Bases, then units.
    void ValidateGameConditions() override;
    void HandleGameEnded(base::Ref<ITeamHelper> winningTeam) override;

protected:
    GameModeController& Rules() { return gameModeController_; }
    base::Ref<GameControllerHelper> gameControllerHelper_;
    base::Ref<TurnControllerHelper> turnControllerHelper_;
    GameModeId gameMode_ = GameModeId::Unknown;

private:
    GameModeController gameModeController_;
};

class CaptureTheBasesGameModeHelper : public GameModeHelper {
public:
    static void Describe(::stage::Schema<CaptureTheBasesGameModeHelper>& schema);
};

class LastManStandingGameModeHelper : public GameModeHelper {
public:
    static void Describe(::stage::Schema<LastManStandingGameModeHelper>& schema);
    /// Units only: an arena without bases keeps every team whose units live.
    void ValidateGameConditions() override;
};

class TutorialGameModeHelper : public GameModeHelper {
public:
    static void Describe(::stage::Schema<TutorialGameModeHelper>& schema);
    void ValidateGameConditions() override {}
};

/// Besides bases and units, a team whose morale runs out is out at once; outside a
/// multiplayer game it loses the turn if it had it.
class MaintainMoraleGameModeHelper : public GameModeHelper {
public:
    static void Describe(::stage::Schema<MaintainMoraleGameModeHelper>& schema);
    void Awake() override;
    /// The morale manager's OnTeamMoraleDepleted.
    void HandleTeamMoraleDepleted(int teamId);

private:
    base::Ref<TeamMoraleMeterManagerHelper> teamMoraleMeterManager_;
};

/// The campaign: capture the bases, and a mission won by the player's team is
/// recorded in the profile under the map id, the current arena's index and the map
/// type.
class CampaignGameModeHelper : public CaptureTheBasesGameModeHelper, public ICampaignGameModeHelper {
public:
    static void Describe(::stage::Schema<CampaignGameModeHelper>& schema);
    /// Raises "The Turn Controller Helper was not found in the scene." or "The Game
    /// Config Helper was not found in the scene." when either is missing.
    void Awake() override;
    void OnEnable() override;
    void HandleGameEnded(base::Ref<ITeamHelper> winningTeam) override;

    int GetMapId() override;
    MapTypeId GetMapType() override;
    /// The first arena of the loaded scenes.
    base::Ref<IArenaHelper> GetCurrentArena() override;
    /// The map's arenas are not collected by this game yet: 0, as without a collection.
    int GetArenaIndexMax() override { return 0; }

private:
    CampaignGameModeController campaignGameModeController_;
    base::Ref<GameConfigHelper> gameConfigHelper_;
    base::Ref<IUserDataHelper> userDataHelper_;
};

}  // namespace varnholt::kestrane::core::stage_helpers
