/*
 * Keeps the list of teams and moves the active id from one to the next, asking the component for
 * each event along the way. Turn operations read activeTeamId_, and GetNextActiveTeam picks its
 * successor by walking the slots and counting wraps. Queries by slot go through TryGetTeam, which
 * looks at the ids in allTeams_, so list position and slot number are independent. The three
 * helpers must be set before a turn is begun or ended, as they are used without a test.
 */
#include "core/turn_controller/turn_controller.h"

#include "core/bases/i_team_base_helper.h"
#include "core/game_controller/i_game_controller_helper.h"
#include "core/kestrane_exception.h"
#include "core/teams/i_team_helper.h"
#include "core/teams/i_teams_helper.h"
#include "core/turn_controller/i_turn_controller_helper.h"
#include "core/unit/i_unit_helper.h"

namespace varnholt::kestrane::core {

void TurnController::CreateTeams(std::span<const base::Ref<ITeamHelper>> teams,
                                 std::span<const PlayerTypeId> playerTypes) {
    // Ids are checked one by one as the list is refilled, so a throw leaves the earlier teams in
    // place. With types {Human, None, AI}, teams 0 and 2 are stored, team 1 is passed over and a
    // team with id 3 throws.
    allTeams_.clear();
    for (const base::Ref<ITeamHelper>& team : teams) {
        if (!team)
            continue;
        const int id = team->GetTeamId();
        // A negative id would index before the array: as invalid as one past its end.
        if (id < 0 || id >= static_cast<int>(playerTypes.size()))
            throw KestraneException("Invalid Team Id.");
        const PlayerTypeId type = playerTypes[static_cast<std::size_t>(id)];
        if (type == PlayerTypeId::None)
            continue;
        team->ActivateInGame();
        team->SetPlayerType(type);
        if (type == PlayerTypeId::Human)
            team->CreatPlayerTeam();
        else if (type == PlayerTypeId::AI)
            team->CreateAIPlayerTeam();
        allTeams_.push_back(team);
    }
}

// Appends without looking at the id or at the team itself; the walks over the list skip empty
// entries, and a second team with the same id stays hidden behind the first in TryGetTeam.
void TurnController::AddTeam(base::Ref<ITeamHelper> team) {
    allTeams_.push_back(std::move(team));
}

void TurnController::InitTurn() {
    // The search starts one past activeTeamId_, so slot 0 is looked at first only while that is
    // -1. The id is stored before the event, because the component raises events only for the
    // active team.
    activeTeamId_ = GetNextActiveTeam();
    turnControllerHelper_->HandleTurnBegin(activeTeamId_);
}

void TurnController::TurnComplete() {
    turnControllerHelper_->HandleTurnComplete(activeTeamId_);
}

void TurnController::NextTurn() {
    turnControllerHelper_->HandlePreTurnEnd(activeTeamId_);
    turnControllerHelper_->HandleTurnEnd(activeTeamId_);
    // With teams in slots 0 and 1 and both active, the limit is 1: team 0 ends no round, team 1
    // does. The count passed is the one before the wrap, since roundsCompleted_ grows only in the
    // search below; the component adds the one.
    if (activeTeamId_ >= teamsHelper_->GetActiveTeamCount() - 1)
        turnControllerHelper_->HandleRoundEnd(activeTeamId_, roundsCompleted_);
    // Must come before the search, which overwrites the active id and may answer -1.
    lastActiveTeam_ = activeTeamId_;
    activeTeamId_ = GetNextActiveTeam();
    turnControllerHelper_->HandleTurnBegin(activeTeamId_);
}

void TurnController::SetNextTurn(int teamId) {
    turnControllerHelper_->HandlePreTurnEnd(activeTeamId_);
    turnControllerHelper_->HandleTurnEnd(activeTeamId_);
    if (activeTeamId_ >= teamsHelper_->GetActiveTeamCount() - 1)
        turnControllerHelper_->HandleRoundEnd(activeTeamId_, roundsCompleted_);
    // The id is taken as given without a search, so this path neither wraps nor changes
    // roundsCompleted_.
    activeTeamId_ = teamId;
    turnControllerHelper_->HandleTurnBegin(teamId);
}

int TurnController::GetNextActiveTeam() {
    // Both early answers come before the walk, so a paused order leaves the round count untouched.
    // Once -1 has been stored as the active id, the next search starts again at slot 0.
    if (!gameController_->GetGameIsRunning())
        return -1;
    if (base::Ref<ITeamHelper> player = teamsHelper_->GetPlayerTeam();
        player && player->GetPendingTeamRevival())
        return -1;
    // Without a single team in a slot the walk below would never meet an inactive one
    // and so never stop.
    if (GetTeamCount() == 0)
        throw KestraneException("No active teams left in the game.");
    const int capacity = kTeamSlots;
    int inactive = 0;
    // The bound includes capacity so that the wrap happens inside the body. From slot 3 the walk
    // starts at 4, counts a round and goes on with slot 0; from slot 1 with only slots 0 and 1
    // filled, it passes 2 and 3 and then does the same.
    for (int id = activeTeamId_ + 1; id <= capacity; ++id) {
        if (id == capacity) {
            ++roundsCompleted_;
            id = 0;
        }
        if (auto team = TryGetTeam(id)) {
            if ((*team)->IsActiveInGame())
                return id;
            // Counts visits to inactive teams, not distinct teams, and empty slots add nothing. A
            // single inactive team is therefore met on four laps before the walk gives up, while
            // an active team is reached after at most three such visits.
            ++inactive;
        }
        if (inactive == capacity)
            throw KestraneException("No active teams left in the game.");
    }
    return -1;
}

void TurnController::DeactivateTeam(int teamId) {
    auto team = TryGetTeam(teamId);
    if (!team)
        return;
    (*team)->DeactivateInGame();
    // Runs after the deactivation, so the team just taken out is no longer counted among the
    // active ones.
    TrySetWinningTeam();
}

void TurnController::TrySetWinningTeam() {
    base::Ref<ITeamHelper> last;
    int active = 0;
    for (const auto& team : allTeams_) {
        if (team && team->IsActiveInGame()) {
            ++active;
            last = team;
        }
    }
    // With none or several active, an earlier winner is left as it was. The remembered team is the
    // last active one in the list, which is the sole survivor only when the count is one.
    if (active == 1)
        winningTeam_ = last;
}

// A value that is present always holds a non-empty reference, so callers dereference it without a
// second test.
std::optional<base::Ref<ITeamHelper>> TurnController::TryGetTeam(int teamId) const {
    for (const auto& team : allTeams_)
        if (team && team->GetTeamId() == teamId)
            return team;
    return std::nullopt;
}

base::Ref<ITeamHelper> TurnController::GetTeam(int teamId) const {
    return TryGetTeam(teamId).value_or(nullptr);
}

std::vector<base::Ref<ITeamHelper>> TurnController::GetTeams() const {
    return allTeams_;
}

base::Ref<ITeamHelper> TurnController::GetHumanTeam() const {
    for (const auto& team : allTeams_)
        if (team && team->GetPlayerType() == PlayerTypeId::Human)
            return team;
    return nullptr;
}

// Counts occupied slots rather than list entries: two teams sharing an id count once, and a team
// with an id outside 0 to 3 is not counted. CountTeams differs, as it counts list entries whatever
// their id.
int TurnController::GetTeamCount() const {
    int count = 0;
    for (int id = 0; id < kTeamSlots; ++id)
        count += TryGetTeam(id) ? 1 : 0;
    return count;
}

int TurnController::GetActiveTeamCount() const {
    int count = 0;
    for (int id = 0; id < kTeamSlots; ++id)
        if (auto team = TryGetTeam(id); team && (*team)->IsActiveInGame())
            ++count;
    return count;
}

// Without a type, teams of every type pass the second test.
int TurnController::CountTeams(bool activeOnly, std::optional<PlayerTypeId> type) const {
    int count = 0;
    for (const auto& team : allTeams_) {
        if (!team || (activeOnly && !team->IsActiveInGame()))
            continue;
        if (type && team->GetPlayerType() != *type)
            continue;
        ++count;
    }
    return count;
}

int TurnController::GetAITeamCount() const {
    return CountTeams(true, PlayerTypeId::AI);
}

int TurnController::GetHumanTeamCount() const {
    return CountTeams(true, PlayerTypeId::Human);
}

std::vector<base::Ref<ITeamBaseHelper>> TurnController::GetTeamBases(int teamId) const {
    std::vector<base::Ref<ITeamBaseHelper>> bases;
    for (const auto& base : turnControllerHelper_->GetBasesAll())
        if (base && base->GetOwner() == teamId)
            bases.push_back(base);
    return bases;
}

// A base counts as enemy whenever its owner differs from the id, so an id that owns nothing gets
// every base.
std::vector<base::Ref<ITeamBaseHelper>> TurnController::GetEnemyBases(int teamId) const {
    std::vector<base::Ref<ITeamBaseHelper>> bases;
    for (const auto& base : teamsHelper_->GetBasesAll())
        if (base && base->GetOwner() != teamId)
            bases.push_back(base);
    return bases;
}

int TurnController::GetTeamBaseCount(int teamId) const {
    return static_cast<int>(GetTeamBases(teamId).size());
}

namespace {

void Append(std::vector<base::Ref<IUnitHelper>>& to, const base::Ref<ITeamHelper>& team) {
    for (auto& unit : team->GetTeamUnits())
        to.push_back(std::move(unit));
}

}  // namespace

// Goes on after a match, so units of all teams sharing the id are gathered, whereas
// GetTeamUnitsType asks only the first such team.
std::vector<base::Ref<IUnitHelper>> TurnController::GetTeamUnits(int teamId) const {
    std::vector<base::Ref<IUnitHelper>> units;
    for (const auto& team : allTeams_)
        if (team && team->GetTeamId() == teamId)
            Append(units, team);
    return units;
}

std::vector<base::Ref<IUnitHelper>> TurnController::GetEnemyUnits(int teamId) const {
    std::vector<base::Ref<IUnitHelper>> units;
    for (const auto& team : allTeams_)
        if (team && team->GetTeamId() != teamId)
            Append(units, team);
    return units;
}

std::vector<base::Ref<IUnitHelper>> TurnController::GetUnitsAll() const {
    std::vector<base::Ref<IUnitHelper>> units;
    for (const auto& team : allTeams_)
        if (team)
            Append(units, team);
    return units;
}

std::vector<base::Ref<IUnitHelper>> TurnController::GetTeamUnitsType(const std::string& unitName,
                                                                     int teamId) const {
    std::vector<base::Ref<IUnitHelper>> units;
    base::Ref<ITeamHelper> team = GetTeam(teamId);
    if (!team)
        return units;
    for (auto& unit : team->GetTeamUnits())
        if (unit && unit->GetName() == unitName)
            units.push_back(std::move(unit));
    return units;
}

}  // namespace varnholt::kestrane::core
