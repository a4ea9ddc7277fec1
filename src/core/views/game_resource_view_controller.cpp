/*
 * Keeps one resource figure on screen in step with the team whose turn is running. A turn begin
 * subscribes to that team's resource changes and the turn's completion unsubscribes, so one team
 * at most is followed at a time. The handlers go through TryRefresh, which lets only human teams
 * through; during a computer team's turn the view keeps the last figure shown.
 */
#include "core/views/game_resource_view_controller.h"

#include <fmt/format.h>

#include "core/game_config/player_type_id.h"

namespace varnholt::kestrane::core {

void GameResourceViewController::SetTurnControllerHelper(base::Ref<ITurnControllerHelper> turns) {
    // Leaving the old controller first also keeps the handlers from being added twice when the
    // same one is set again.
    if (turnControllerHelper) {
        turnControllerHelper->OnTurnBegin().Remove(this, &GameResourceViewController::HandleTurnBegin);
        turnControllerHelper->OnTurnComplete().Remove(this, &GameResourceViewController::HandleTurnComplete);
    }
    turnControllerHelper = turns;
    if (turnControllerHelper) {
        turnControllerHelper->OnTurnBegin().Add(this, &GameResourceViewController::HandleTurnBegin);
        turnControllerHelper->OnTurnComplete().Add(this, &GameResourceViewController::HandleTurnComplete);
    }
}

void GameResourceViewController::Destroy() {
    if (turnControllerHelper) {
        turnControllerHelper->OnTurnBegin().Remove(this, &GameResourceViewController::HandleTurnBegin);
        turnControllerHelper->OnTurnComplete().Remove(this, &GameResourceViewController::HandleTurnComplete);
    }
    turnControllerHelper = nullptr;
    StopFollowingTeam();
}

std::string GameResourceViewController::FormatValue(int value) {
    // As a player counts: "0", "7", "1234"; a debt (a resource has no floor) as "-5".
    return fmt::format("{}", value);
}

void GameResourceViewController::Refresh() {
    if (!activeTeam || !gameResourceViewHelper)
        return;
    const std::string name = gameResourceViewHelper->GetResourceName();
    for (const base::Ref<IResourceHelper>& resource : activeTeam->GetResourcesAll()) {
        // The loop runs on after a match, so of two resources with this name the later one is
        // shown and kept. Without a match the view and resourceHelper keep their former values.
        if (resource && resource->GetResourceName() == name) {
            resourceHelper = resource;
            gameResourceViewHelper->UpdateResourceValueView(FormatValue(resource->GetValue()));
        }
    }
}

void GameResourceViewController::TryRefresh(int teamId) {
    if (!teamsHelper)
        return;
    // teamId only settles whether to refresh; the figure itself is read from activeTeam.
    base::Ref<ITeamHelper> team = teamsHelper->GetTeam(teamId);
    if (team && team->GetPlayerType() == PlayerTypeId::Human)
        Refresh();
}

void GameResourceViewController::HandleTurnBegin(const TurnEventArgs& args) {
    if (args.ActiveTeamId == -1 || !teamsHelper)
        return;
    // Needed when a turn begins without a completion before it: once activeTeam is overwritten,
    // the former team could no longer be unsubscribed.
    StopFollowingTeam();
    activeTeam = teamsHelper->GetTeam(args.ActiveTeamId);
    if (activeTeam)
        activeTeam->OnTeamResourcesChanged().Add(this,
                                                 &GameResourceViewController::HandleTeamResourcesChanged);
    // The change event tells only of later changes, so the opening figure is shown here.
    TryRefresh(args.ActiveTeamId);
}

void GameResourceViewController::HandleTurnComplete(const TurnEventArgs& args) {
    if (!activeTeam)
        return;
    // The last refresh has to come before StopFollowingTeam(), which empties activeTeam and would
    // make Refresh() return at once.
    TryRefresh(args.ActiveTeamId);
    StopFollowingTeam();
}

void GameResourceViewController::HandleTeamResourcesChanged(int teamId) {
    TryRefresh(teamId);
}

void GameResourceViewController::StopFollowingTeam() {
    if (activeTeam)
        activeTeam->OnTeamResourcesChanged().Remove(this,
                                                    &GameResourceViewController::HandleTeamResourcesChanged);
    activeTeam = nullptr;
}

}  // namespace varnholt::kestrane::core
