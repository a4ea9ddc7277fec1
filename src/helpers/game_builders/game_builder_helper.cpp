/*
 * Turns a game configuration into units and bases standing in the arena. Build passes the
 * configured values to the controller; SpawnUnitsAsync then has Plan turn teams and placements
 * into a list of steps, which a routine carries out over several frames. Subclasses vary this by
 * overriding Plan, HandleBuildComplete or, for networked games, SpawnUnitsAsync itself. Steps name
 * their placement by its index in the vector that Plan fills, so the two must travel together
 * unchanged in order. The build ends in HandleBuildComplete, which starts the turn order before it
 * raises the event.
 */
#include "helpers/game_builders/game_builder_helper.h"

#include <algorithm>
#include <cmath>

#include "core/teams/i_team_helper.h"
#include "core/tutorials/i_tutorial_helper.h"
#include "helpers/game_config/game_config_helper.h"
#include "helpers/multiplayer/multiplayer_room_helper.h"
#include "helpers/placement/placement_helper.h"
#include "helpers/reference_register/reference_register_helper.h"
#include "helpers/teams/team_helper.h"
#include "helpers/turn_controller/turn_controller_helper.h"
#include "services/rooms/network.h"
#include "stage/world/object.h"
#include "stage/world/stage.h"
#include "stage/world/transform.h"

namespace varnholt::kestrane::core::stage_helpers {

void GameBuilderHelper::Describe(::stage::Schema<GameBuilderHelper>& schema) {
    schema.Field("arenaName", &GameBuilderHelper::arenaName_);
}

// Asks the reference register first and searches the stage only when there is no register or it
// holds no turn controller. The result can be null.
TurnControllerHelper* GameBuilderHelper::FindTurnController() {
    if (ReferenceRegisterHelper* reg = ReferenceRegisterHelper::Instance(GetStage()))
        if (TurnControllerHelper* turns = reg->GetTurnControllerHelper())
            return turns;
    return GetStage().FindObjectOfType<TurnControllerHelper>(true);
}

void GameBuilderHelper::OnEnable() {
    gameBuilderController_.SetHelpers(this, FindTurnController());
}

void GameBuilderHelper::Build(base::Ref<IGameConfigHelper> config) {
    if (!config) {
        Log().Errorf("{}: a build without a game configuration", Owner().Path());
        return;
    }
    // The turn order of a networked game arrives after the builder wakes.
    gameBuilderController_.SetHelpers(this, FindTurnController());
    gameBuilderController_.Build(config->GetGameMode(), config->GetStartUnitCount(),
                                 config->GetMaterialSetId());
}

void GameBuilderHelper::Build(GameConfigHelper& config) {
    Build(base::Ref<IGameConfigHelper>(&config));
}

std::vector<base::Ref<ITeamHelper>> GameBuilderHelper::GetTeams() {
    std::vector<base::Ref<ITeamHelper>> teams;
    // The search includes inactive objects, so teams that are switched off are listed too.
    for (TeamHelper* team : Owner().GetComponentsInChildren<TeamHelper>(true))
        teams.emplace_back(team);
    return teams;
}

std::vector<PlacementHelper*> GameBuilderHelper::GetPlacementHelpers(ITeamHelper& team) {
    // Placements hang below the team's stage object, which the interface does not offer here; a
    // team that is not a TeamHelper therefore yields an empty list.
    auto* helper = dynamic_cast<TeamHelper*>(&team);
    return helper ? helper->Owner().GetComponentsInChildren<PlacementHelper>(true)
                  : std::vector<PlacementHelper*>{};
}

std::vector<PlacementHelper*> GameBuilderHelper::GetNeutralPlacementHelpers() {
    std::vector<PlacementHelper*> neutral;
    for (NeutralPlacementHelper* placement : Owner().GetComponentsInChildren<NeutralPlacementHelper>(true))
        neutral.push_back(placement);
    return neutral;
}

PlacementHelper* GameBuilderHelper::GetCenterPlacementHelper() {
    ::stage::Object* centre = GetStage().FindWithTag("Arena Center");
    // Without a tagged object, distances are measured from the world origin.
    const ::stage::Vec3 c = centre ? centre->GetTransform().Position() : ::stage::Vec3{0, 0, 0};
    PlacementHelper* nearest = nullptr;
    float best = 0;
    for (PlacementHelper* placement : Owner().GetComponentsInChildren<PlacementHelper>(true)) {
        const Vector3 p = placement->GetPosition();
        // Height counts as well, since this is the full three-dimensional distance.
        const float d = std::hypot(p[0] - c.x, p[1] - c.y, p[2] - c.z);
        // For distances 5, 3, 3 the second placement is chosen: 3 beats 5, but the later 3 is not
        // smaller than the best.
        if (!nearest || d < best) {  // the first wins a tie
            nearest = placement;
            best = d;
        }
    }
    return nearest;
}

void GameBuilderHelper::SpawnUnitsAsync(std::vector<base::Ref<ITeamHelper>> teams, GameModeId gameMode,
                                        int unitCount, int materialSetId) {
    std::vector<PlacementHelper*> placements;
    // Plan gets a copy of the teams, because the routine still needs them to find the owners of
    // the bases. It also fills the placements that the steps index into.
    std::vector<BuildStep> steps = Plan(teams, gameMode, unitCount, placements);
    StartRoutine(RunSteps(std::move(steps), std::move(placements), std::move(teams), materialSetId));
}

namespace {

// The difficulty of a team, as the plain number the plan takes. Normal applies without a
// configuration or with an entirely default preset; a preset that is Unknown but has another field
// set stays Unknown.
int Expertise(GameConfigHelper* config, int teamId) {
    if (!config)
        return static_cast<int>(ExpertiseSetting::Normal);
    const ExpertiseConfig preset = config->GetExpertiseConfig(teamId);
    // A team without a configured difficulty plays as a normal one.
    return static_cast<int>(preset.expertise == ExpertiseSetting::Unknown && preset == ExpertiseConfig{}
                                ? ExpertiseSetting::Normal
                                : preset.expertise);
}

// Appends the placement and returns its position, which becomes its number in the plan: the first
// gets 0, the next 1.
int Index(std::vector<PlacementHelper*>& placements, PlacementHelper* placement) {
    placements.push_back(placement);
    return static_cast<int>(placements.size()) - 1;
}

}  // namespace

// The campaign plan ignores the configured unit count, since each placement brings its own. Null
// teams are skipped. The order in which placements are indexed here must stay as it is until the
// steps have run.
std::vector<BuildStep> GameBuilderHelper::Plan(std::vector<base::Ref<ITeamHelper>> teams, GameModeId gameMode,
                                               int /*unitCount*/, std::vector<PlacementHelper*>& placements) {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    std::vector<PlanTeam> planTeams;
    for (const auto& team : teams) {
        if (!team)
            continue;
        PlanTeam entry{.teamId = team->GetTeamId(),
                       .playerType = team->GetPlayerType(),
                       .expertise = Expertise(config, team->GetTeamId())};
        for (PlacementHelper* placement : GetPlacementHelpers(*team))
            entry.placements.push_back({Index(placements, placement), placement->GetUnitCount()});
        planTeams.push_back(std::move(entry));
    }
    // Translates the nearest placement into its index. The search for it also covers neutral
    // placements and teams that were not passed in; if the nearest is one of those, it has no
    // index and centre stays empty.
    std::optional<int> centre;
    if (PlacementHelper* nearest = GetCenterPlacementHelper())
        for (std::size_t i = 0; i < placements.size(); ++i)
            if (placements[i] == nearest)
                centre = static_cast<int>(i);
    return CampaignBuildPlan(planTeams, centre, gameMode);
}

// Plans a match from the player types in the configuration instead of the teams passed in. Team
// placements are indexed first and the neutral ones after them, in the same vector.
std::vector<BuildStep> MatchBuilderHelper::Plan(std::vector<base::Ref<ITeamHelper>> /*teams*/,
                                                GameModeId gameMode, int unitCount,
                                                std::vector<PlacementHelper*>& placements) {
    GameConfigHelper* config = GameConfigHelper::Instance(GetStage());
    const std::vector<PlayerTypeId> types = config ? config->GetPlayerTypes() : std::vector<PlayerTypeId>{};
    std::vector<PlanTeam> planTeams;
    // The builder's own teams, not the turn order's: an empty slot's placements still
    // get their neutral bases.
    for (const auto& team : GetTeams()) {
        const int id = team->GetTeamId();
        PlanTeam entry{
            .teamId = id,
            .playerType = id >= 0 && id < static_cast<int>(types.size()) ? types[id] : PlayerTypeId::None};
        for (PlacementHelper* placement : GetPlacementHelpers(*team))
            entry.placements.push_back({Index(placements, placement), placement->GetUnitCount()});
        planTeams.push_back(std::move(entry));
    }
    std::vector<PlanPlacement> neutral;
    for (PlacementHelper* placement : GetNeutralPlacementHelpers())
        neutral.push_back({Index(placements, placement), 0});
    return MatchBuildPlan(planTeams, neutral, gameMode, unitCount, true);
}

base::Ref<ITeamHelper> MatchBuilderHelper::FindTeamId(const std::vector<base::Ref<ITeamHelper>>& teams,
                                                      int teamId) {
    for (const auto& team : teams)
        if (team && team->GetTeamId() == teamId)
            return team;
    return nullptr;
}

::stage::Routine GameBuilderHelper::RunSteps(std::vector<BuildStep> steps,
                                             std::vector<PlacementHelper*> placements,
                                             std::vector<base::Ref<ITeamHelper>> teams, int materialSetId) {
    // The arguments are moved on because PlaceSteps owns them for as long as it runs. Completion
    // waits for the end of the frame in which the last step finished.
    co_await PlaceSteps(std::move(steps), std::move(placements), std::move(teams), materialSetId);
    co_await ::stage::EndOfFrame{};
    HandleBuildComplete();
}

::stage::Routine GameBuilderHelper::PlaceSteps(std::vector<BuildStep> steps,
                                               std::vector<PlacementHelper*> placements,
                                               std::vector<base::Ref<ITeamHelper>> teams, int materialSetId) {
    // Every team of the arena, whoever plays it, for the bases of played slots.
    std::vector<base::Ref<ITeamHelper>> all = GetTeams();
    // The builder's own teams come first, so FindTeamId prefers them when a passed team has the
    // same id.
    all.insert(all.end(), teams.begin(), teams.end());
    // Steps run strictly one after another: the next one starts only when the units and base of
    // the current one are done.
    for (const BuildStep& step : steps) {
        // The checked access throws if a step's index does not belong to this placement list.
        PlacementHelper* placement = placements.at(static_cast<std::size_t>(step.placement));
        // Both conditions are needed to skip the creation: a step for team 1 with 0 units still
        // goes through CreateUnitsAsync.
        if (step.teamId == -1 && step.unitCount == 0)
            co_await ::stage::NextFrame{};  // an empty placement still takes its frame
        else
            co_await placement->CreateUnitsAsync(step.unitCount, step.teamId, materialSetId);
        // The base follows the placement's units. It gets a null team when it is neutral, and also
        // when no team has the step's id.
        if (step.createBase)
            placement->CreateBase(
                step.neutralBase ? nullptr : MatchBuilderHelper::FindTeamId(all, step.teamId), step.baseId);
        // An empty name means the plan gives none, and the placement's base name is left alone.
        if (!step.baseName.empty())
            placement->SetBaseName(step.baseName);
    }
}

// Uses the match plan but replaces RunSteps with a routine that keeps the clients in step. The
// placements stay paired with the steps, while the teams are not needed after planning.
void MultiplayerBuilderHelper::SpawnUnitsAsync(std::vector<base::Ref<ITeamHelper>> teams, GameModeId gameMode,
                                               int unitCount, int materialSetId) {
    std::vector<PlacementHelper*> placements;
    std::vector<BuildStep> steps =
        MatchBuilderHelper::Plan(std::move(teams), gameMode, unitCount, placements);
    for (BuildStep& step : steps)
        step.baseName.clear();  // only the match names its bases
    StartRoutine(BuildTogether(std::move(steps), std::move(placements), materialSetId));
}

::stage::Routine MultiplayerBuilderHelper::BuildTogether(std::vector<BuildStep> steps,
                                                         std::vector<PlacementHelper*> placements,
                                                         int materialSetId) {
    MultiplayerRoomHelper* found = MultiplayerRoomHelper::Instance(GetStage());
    // Outside a room the routine ends here, so the build is never reported complete.
    if (!found || !found->InRoom()) {
        Log().Errorf("{}: a multiplayer build outside a room", Owner().Path());
        co_return;
    }
    // Held as a reference because the room helper may disappear during a wait; it is tested again
    // after each one before use.
    base::Ref<MultiplayerRoomHelper> room(found);
    if (room->IsMasterClient()) {
        Log().Info("Building game.");
    } else {
        Log().Info("Waiting for master.");
        // The master skips this wait, as it is the one that sets this state, after its own placing
        // below.
        while (room && room->GetMasterClientState() != ClientSate::Ready)
            co_await ::stage::NextFrame{};
        if (!room)
            co_return;
        Log().Info("Waiting for master complete.");
        Log().Info("Building game.");
    }
    // Only teams played by humans change owner, each passed its own team id, and this happens
    // before any unit or base is placed.
    for (const auto& team : GetTeams())
        if (team->GetPlayerType() == PlayerTypeId::Human)
            team->TransferOwner(team->GetTeamId());
    // The team list can be empty because PlaceSteps adds the builder's own teams, among which the
    // base owners are found.
    co_await PlaceSteps(std::move(steps), std::move(placements), {}, materialSetId);
    if (!room)
        co_return;
    // Setting the master state is what releases the other clients from their wait above, so it
    // must come after the master's placing. With two clients, the master places and reports Ready,
    // the second then places, and both meet at the wait below.
    if (room->IsMasterClient()) {
        room->SetMasterClientState(ClientSate::Ready);
        Log().Info("Master client ready.");
    }
    // Every client, the master included, must report itself before waiting; otherwise the wait for
    // all clients could not end.
    room->SetClientState(ClientSate::Ready);
    Log().Info("Set client ready.");
    Log().Info("Waiting for all clients.");
    while (room && !room->GetClientStatesAll())
        co_await ::stage::NextFrame{};
    if (!room)
        co_return;
    Log().Info("Waiting for all clients complete.");
    HandleBuildComplete();
}

// The turn order is initialised before the event, so listeners find it ready. It is looked up
// afresh here, and the event is raised even if there is none.
void GameBuilderHelper::HandleBuildComplete() {
    if (TurnControllerHelper* turns = FindTurnController())
        turns->Init();
    buildComplete_.Raise();
}

void TutorialBuilderHelper::Describe(::stage::Schema<TutorialBuilderHelper>& schema) {
    schema.Field("tutorial", &TutorialBuilderHelper::tutorial_);
}

void TutorialBuilderHelper::HandleBuildComplete() {
    base::Ref<ITutorialHelper> tutorial;
    // The object is activated before its helper is fetched and announced.
    if (tutorial_) {
        tutorial_->SetActive(true);
        tutorial = tutorial_->GetComponent<ITutorialHelper>();
    } else {
        Log().Errorf("{}: the tutorial builder has no tutorial", Owner().Path());
    }
    // Raised even without a tutorial, with a null reference, so listeners must check it. The base
    // completion then runs in either case.
    tutorialActivated_.Raise(tutorial);
    GameBuilderHelper::HandleBuildComplete();
}

namespace {
// GameBuilderHelper itself is not registered; scenes get the campaign build through
// MissionBuilderHelper, which adds nothing to it. The chain stops at the first registration that
// returns false.
const bool registered = ::stage::RegisterComponent<MissionBuilderHelper>("MissionBuilderHelper") &&
                        ::stage::RegisterComponent<MatchBuilderHelper>("MatchBuilderHelper") &&
                        ::stage::RegisterComponent<MultiplayerBuilderHelper>("MultiplayerBuilderHelper") &&
                        ::stage::RegisterComponent<TutorialBuilderHelper>("TutorialBuilderHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
