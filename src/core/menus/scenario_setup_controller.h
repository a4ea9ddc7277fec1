#pragma once
/// The scenario set-up's paging through an arena's scenarios: which arena the catalog
/// and the loaded scenario belong to, which catalog entry is shown, and whether Play
/// may start the game.
///
/// Downloads finish frames later, and the player may turn to another arena or scenario
/// meanwhile: each download carries a ticket, and only the answer to the latest one is
/// taken, so a scenario of one arena is never played on another. A scenario game can be
/// started only once the shown entry of the shown arena's catalog has loaded; the
/// editor's test game needs no scenario.

#include <cstddef>
#include <optional>
#include <string>

#include "core/game_builders/catalog_definition.h"
#include "core/game_config/game_type_id.h"

namespace varnholt::kestrane::core {

class ScenarioSetupController {
public:
    /// A download asked for: for which arena, and its place among the asks.
    struct Ticket {
        int arenaIndex = -1;
        unsigned generation = 0;
    };
    /// A scenario file to download: the catalog entry shown and its file name.
    struct ScenarioRequest {
        Ticket ticket;
        std::size_t scenarioIndex = 0;
        std::string fileName;
    };

    /// The arena shown is `arenaIndex` (again): its catalog and scenario are unknown,
    /// and answers to earlier downloads are dropped.
    void ShowArena(int arenaIndex);
    int GetArenaIndex() const { return arenaIndex_; }

    /// A catalog download for the shown arena begins.
    Ticket BeginCatalog();
    /// The catalog has arrived. True when it is the answer to the latest download and
    /// lists a file: its first entry is then shown. An empty catalog is kept, but there
    /// is nothing to show.
    bool CatalogLoaded(const Ticket& ticket, CatalogDefinition catalog);
    const std::optional<CatalogDefinition>& GetCatalog() const { return scenarioCatalog_; }
    std::size_t GetScenarioIndex() const { return scenarioIndex_; }

    /// Steps to the next or the previous entry; false (nothing changes) past either end
    /// or without a catalog.
    bool NextScenario();
    bool PreviousScenario();

    /// The download of the shown entry begins; none without a catalog that has it.
    std::optional<ScenarioRequest> BeginScenario();
    /// The scenario has arrived and been read. True when it answers the latest download:
    /// the shown scenario is then loaded.
    bool ScenarioLoaded(const ScenarioRequest& request);
    bool IsScenarioLoaded() const { return loaded_; }

    /// Play may start a game of `gameType` on arena `arenaIndex`: a scenario game once
    /// the shown scenario of that very arena has loaded, an editor's test game always;
    /// no other type here.
    bool CanPlay(GameTypeId gameType, int arenaIndex) const;

private:
    bool Current(const Ticket& ticket) const {
        return ticket.generation == generation_ && ticket.arenaIndex == arenaIndex_;
    }

    int arenaIndex_ = -1;
    unsigned generation_ = 0;
    std::optional<CatalogDefinition> scenarioCatalog_;
    std::size_t scenarioIndex_ = 0;
    bool loaded_ = false;
};

}  // namespace varnholt::kestrane::core
