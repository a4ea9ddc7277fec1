/*
 * Lays out an arena as a routine spread over frames: first the teams' bases, then the neutral
 * ones, then the owners and units that a scenario names. Build picks the configuration and passes
 * HandleBuildComplete as the last step, while a preview calls InitialiseLayout with its own
 * callback. Both end in DoInitialiseLayout, which collects the played teams and hands them to
 * CreateTeamBases and CreateUnits, so that teams can be found even without a turn order. The bases
 * must exist before CreateTeamBases runs, because it searches the stage for them.
 */
#include "helpers/scenarios/scenario_builder_helper.h"

#include <cmath>
#include <span>
#include <vector>

#include "core/teams/i_team_helper.h"
#include "core/unit/unit_type.h"
#include "helpers/bases/team_base_helper.h"
#include "helpers/bundles/content_endpoint.h"
#include "helpers/deployment/deployment_manager_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/non_player_actions/self_controlled_action.h"
#include "helpers/placement/placement_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/scenarios/scenario_utils.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "helpers/unit/unit_helper.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

const bool registered = ::stage::RegisterComponent<ScenarioBuilderHelper>("ScenarioBuilderHelper");

// Asks the reference register first and searches the stage only when there is no register or it
// holds no turn order. The result can still be null, as in a preview, and callers have to handle
// that.
TurnControllerHelper* FindTurns(::stage::Stage& stage) {
    if (ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage))
        if (TurnControllerHelper* turns = reg->GetTurnControllerHelper())
            return turns;
    return stage.FindObjectOfType<TurnControllerHelper>(true);
}

DeploymentManagerHelper* FindDeployment(::stage::Stage& stage) {
    if (ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(stage))
        if (DeploymentManagerHelper* deployment = reg->GetDeploymentManagerHelper())
            return deployment;
    return stage.FindObjectOfType<DeploymentManagerHelper>(true);
}

/// A team in the game: the turn order's, or before a game is built (a set-up screen's
/// preview) one of the arena's own played teams.
base::Ref<ITeamHelper> FindTeam(TurnControllerHelper* turns, std::span<const base::Ref<ITeamHelper>> played,
                                int teamId) {
    // A turn order that does not know the id does not end the search: the played teams are tried
    // next, and null comes back only when both fail.
    if (turns)
        if (base::Ref<ITeamHelper> team = turns->GetTeam(teamId))
            return team;
    for (const base::Ref<ITeamHelper>& team : played)
        if (team && team->GetTeamId() == teamId)
            return team;
    return nullptr;
}

/// The rotation x, y, z, w as a unit quaternion; none when it has no length.
std::optional<::stage::Quat> UnitRotation(const std::array<float, 4>& r) {
    const float length = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2] + r[3] * r[3]);
    // The negated comparison also turns away NaN, which a plain "length <= 1e-6f" would let
    // through. The quaternion takes w first, so the input 0, 0, 0, 2 has length 2 and becomes w =
    // 1 with x, y and z at 0.
    if (!(length > 1e-6f) || !std::isfinite(length))
        return std::nullopt;
    return ::stage::Quat(r[3] / length, r[0] / length, r[1] / length, r[2] / length);
}

}  // namespace

void ScenarioBuilderHelper::Build(base::Ref<IGameConfigHelper> config) {
    // A configuration of another type, or none, gives null here, and the stage's own configuration
    // is used in its place.
    auto* helper = dynamic_cast<GameConfigHelper*>(config.Get());
    if (!helper)
        helper = GameConfigHelper::Instance(GetStage());
    if (!helper) {
        Log().Errorf("{}: a scenario build without a game configuration", Owner().Path());
        return;
    }
    InitialiseLayout(*helper, [this] { HandleBuildComplete(); });
}

void ScenarioBuilderHelper::InitialiseLayout(GameConfigHelper& config, std::function<void()> complete) {
    // Stops the layout begun by an earlier call, so that two routines do not place bases side by
    // side. The stopped one does not reach its complete callback.
    StopRoutine(layout_);
    layout_ = StartRoutine(DoInitialiseLayout(base::Ref<GameConfigHelper>(&config), std::move(complete)));
}

::stage::Routine ScenarioBuilderHelper::DoInitialiseLayout(base::Ref<GameConfigHelper> config,
                                                           std::function<void()> complete) {
    // Player types are indexed by team id. With types for slots 0 and 1, a team with id 2 or -1 is
    // outside the list and counts as not played, as does a slot set to None. Without a
    // configuration the list is empty and every base starts neutral.
    const std::vector<PlayerTypeId> types = config ? config->GetPlayerTypes() : std::vector<PlayerTypeId>{};
    // One running number covers all placements, including those of teams that are not played, so a
    // base keeps its number whichever slots are taken. If two teams have 2 and 3 placements, their
    // bases get 0 to 1 and 2 to 4, and the neutral ones start at 5. Changing the order of the
    // loops would make scenario files point at other bases.
    int baseId = 0;
    std::vector<base::Ref<ITeamHelper>> playedTeams;
    for (const base::Ref<ITeamHelper>& team : GetTeams()) {
        const int id = team->GetTeamId();
        const bool played = id >= 0 && id < static_cast<int>(types.size()) && types[id] != PlayerTypeId::None;
        if (played)
            playedTeams.push_back(team);
        // Each team base is followed by a wait for the next frame, which spreads the work; the
        // neutral bases below are then made without a wait.
        for (PlacementHelper* placement : GetPlacementHelpers(*team)) {
            placement->CreateBase(played ? team : nullptr, baseId++);
            co_await ::stage::NextFrame{};
        }
    }
    for (PlacementHelper* placement : GetNeutralPlacementHelpers())
        placement->CreateBase(nullptr, baseId++);
    // Owners from the scenario replace those given by the placements above, so this has to come
    // after both loops. Other game types keep the placement owners.
    if (config && config->GetGameType() == GameTypeId::Scenario) {
        if (const std::optional<ScenarioContext>& context = config->GetScenarioContext()) {
            CreateTeamBases(GetStage(), *context, playedTeams);
            CreateUnits(GetStage(), *context, playedTeams);
        } else {
            Log().Warning("A scenario game without a scenario: the arena has its bases and no units.");
        }
    }
    if (complete)
        complete();
}

void ScenarioBuilderHelper::DestroyLayout() {
    ::stage::Stage& stage = GetStage();
    // Active ones only: the arena's templates stay.
    for (TeamBaseHelper* base : stage.FindObjectsOfType<TeamBaseHelper>())
        stage.Destroy(base->Owner());
    for (UnitHelper* unit : stage.FindObjectsOfType<UnitHelper>())
        if (!unit->GetComponent<SelfControlledAction>())
            stage.Destroy(unit->Owner());
}

void ScenarioBuilderHelper::CreateTeamBases(::stage::Stage& stage, const ScenarioContext& context,
                                            std::span<const base::Ref<ITeamHelper>> playedTeams) {
    TurnControllerHelper* turns = FindTurns(stage);
    const std::vector<TeamBaseHelper*> bases = stage.FindObjectsOfType<TeamBaseHelper>();
    for (const TeamBaseContext& entry : context.bases) {
        TeamBaseHelper* found = nullptr;
        for (TeamBaseHelper* base : bases)
            if (base->GetTeamBaseId() == entry.teamBaseId) {
                found = base;
                break;
            }
        if (!found) {
            stage.Log().Warningf("The scenario names base {}, which the arena does not have.",
                                 entry.teamBaseId);
            continue;
        }
        // An owner of -1 means no team and skips the look-up. Any other id must belong to a team
        // in the game, or the base keeps the owner it got from its placement.
        if (entry.ownerTeamId != -1 && !FindTeam(turns, playedTeams, entry.ownerTeamId)) {
            stage.Log().Warningf("The scenario gives base {} to team {}, which is not in the game.",
                                 entry.teamBaseId, entry.ownerTeamId);
            continue;
        }
        found->SetOwner(entry.ownerTeamId);
    }
}

void ScenarioBuilderHelper::CreateUnits(::stage::Stage& stage, const ScenarioContext& context,
                                        std::span<const base::Ref<ITeamHelper>> playedTeams) {
    TurnControllerHelper* turns = FindTurns(stage);
    DeploymentManagerHelper* deployment = FindDeployment(stage);
    // Either source of teams is enough, but the deployment manager is required because the unit
    // templates come from it. A scenario without units returns quietly, since nothing is lost.
    if ((!turns && playedTeams.empty()) || !deployment) {
        if (!context.units.empty())
            stage.Log().Error("The scenario's units need the turn order and the deployment manager.");
        return;
    }
    for (const UnitContext& entry : context.units) {
        const std::optional<UnitType> type = ParseUnitType(entry.unitName);
        if (!type) {
            stage.Log().Warningf("The scenario names the unit kind \"{}\", which the game does not know.",
                                 entry.unitName);
            continue;
        }
        const UnitInfo info = deployment->GetUnitInfo(*type);
        // The kind is known to the game at this point, but this arena may still offer no template
        // for it, or one that is not a UnitHelper; both give null.
        auto* unitTemplate = dynamic_cast<UnitHelper*>(info.unitTemplate.Get());
        if (!unitTemplate) {
            stage.Log().Warningf("The arena has no template for the scenario's {}.", entry.unitName);
            continue;
        }
        base::Ref<ITeamHelper> team = FindTeam(turns, playedTeams, entry.teamId);
        if (!team) {
            stage.Log().Warningf("The scenario puts a {} in team {}, which is not in the game.",
                                 entry.unitName, entry.teamId);
            continue;
        }
        const ::stage::Vec3 position(entry.position[0], entry.position[1], entry.position[2]);
        UnitHelper& unit = UnitHelper::CreateUnit(*unitTemplate, team, entry.teamId, 0, position, position,
                                                  info.unitTemplateName);
        // The unit already stands at its place when it is turned, so an unusable rotation costs
        // only the facing and not the unit.
        if (const std::optional<::stage::Quat> rotation = UnitRotation(entry.rotation))
            unit.GetTransform().SetRotation(*rotation);
        else
            stage.Log().Warningf(
                "The scenario's {} of team {} has a rotation without length; it keeps its facing.",
                entry.unitName, entry.teamId);
    }
}

std::string ScenarioBuilderHelper::GetScenarioAssetURL(::stage::Stage& stage, bool debug, int mapTypeId,
                                                       int mapId, int arenaId) {
    // The base address is the endpoint's live entry for both values of debug; the flag only
    // chooses the folder below it.
    return ScenarioUtils::GetScenarioAssetURL(ContentEndpoint::Read(stage).live, debug, mapTypeId, mapId,
                                              arenaId);
}

std::string ScenarioBuilderHelper::GetScenarioAssetCatalogURL(::stage::Stage& stage, bool debug,
                                                              int mapTypeId, int mapId, int arenaId) {
    return ScenarioUtils::GetScenarioAssetCatalogURL(ContentEndpoint::Read(stage).live, debug, mapTypeId,
                                                     mapId, arenaId);
}

}  // namespace varnholt::kestrane::core::stage_helpers
