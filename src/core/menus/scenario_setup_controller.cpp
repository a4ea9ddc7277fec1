/*
 * Sorts out late download answers with one generation counter, which ShowArena, BeginCatalog and
 * BeginScenario each advance. The usual order is ShowArena, BeginCatalog, CatalogLoaded,
 * BeginScenario, ScenarioLoaded; after paging, BeginScenario comes again. Only ScenarioLoaded sets
 * loaded_, and whatever changes the shown entry clears it.
 */
#include "core/menus/scenario_setup_controller.h"

#include <utility>

namespace varnholt::kestrane::core {

void ScenarioSetupController::ShowArena(int arenaIndex) {
    arenaIndex_ = arenaIndex;
    ++generation_;
    scenarioCatalog_.reset();
    scenarioIndex_ = 0;
    loaded_ = false;
}

ScenarioSetupController::Ticket ScenarioSetupController::BeginCatalog() {
    scenarioCatalog_.reset();
    scenarioIndex_ = 0;
    loaded_ = false;
    // Catalogs and scenarios share the counter, so this also outdates a pending scenario. From
    // generation 4 the ticket gets 5; another begin makes it 6, and 5 is refused.
    return Ticket{arenaIndex_, ++generation_};
}

bool ScenarioSetupController::CatalogLoaded(const Ticket& ticket, CatalogDefinition catalog) {
    if (!Current(ticket))
        return false;
    scenarioCatalog_ = std::move(catalog);
    scenarioIndex_ = 0;
    loaded_ = false;
    return !scenarioCatalog_->scenarioFiles.empty();
}

bool ScenarioSetupController::NextScenario() {
    // Adding 1 to the index avoids size() - 1, which would wrap around for an empty list.
    if (!scenarioCatalog_ || scenarioIndex_ + 1 >= scenarioCatalog_->scenarioFiles.size())
        return false;
    ++scenarioIndex_;
    loaded_ = false;
    return true;
}

bool ScenarioSetupController::PreviousScenario() {
    if (!scenarioCatalog_ || scenarioIndex_ == 0)
        return false;
    --scenarioIndex_;
    loaded_ = false;
    return true;
}

std::optional<ScenarioSetupController::ScenarioRequest> ScenarioSetupController::BeginScenario() {
    if (!scenarioCatalog_ || scenarioIndex_ >= scenarioCatalog_->scenarioFiles.size())
        return std::nullopt;
    loaded_ = false;
    return ScenarioRequest{Ticket{arenaIndex_, ++generation_}, scenarioIndex_,
                           scenarioCatalog_->scenarioFiles[scenarioIndex_]};
}

bool ScenarioSetupController::ScenarioLoaded(const ScenarioRequest& request) {
    // Paging leaves the generation alone, so the index is compared too: an answer for entry 0 is
    // refused while entry 1 is shown.
    if (!Current(request.ticket) || request.scenarioIndex != scenarioIndex_)
        return false;
    loaded_ = true;
    return true;
}

bool ScenarioSetupController::CanPlay(GameTypeId gameType, int arenaIndex) const {
    switch (gameType) {
        case GameTypeId::ScenarioEditor:
            return true;
        case GameTypeId::Scenario:
            return loaded_ && arenaIndex == arenaIndex_;
        default:
            return false;
    }
}

}  // namespace varnholt::kestrane::core
