#pragma once
/// Scenario content: where an arena's scenarios live on the content host, and the two
/// file formats, the catalog (the scenario file names in display order) and a scenario
/// (the owners of bases and the units that stand where).
///
///     B/maps/scenarios/live/Free_0_2/catalog.json
///     {"scenarioFiles": ["ambush.json", "last_stand.json"]}
///     {"units": [{"unitName": "Rifleman", "teamId": 1, "position": [3, 0, 4],
///                 "rotation": [0, 0, 0, 1]}],
///      "bases": [{"teamBaseId": 2, "ownerTeamId": -1}]}
///
/// Absent members take their defaults. An entry of the wrong shape is skipped and
/// named in `problems`; the rest of the file still counts.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_builders/catalog_definition.h"
#include "core/game_builders/scenario_context.h"

namespace varnholt::kestrane::core::stage_helpers {

/// A file that is not JSON at all, or not a JSON object.
class ScenarioFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScenarioUtils {
public:
    /// The scenario folder of an arena below the content host's address `baseUrl`:
    /// "maps/scenarios", "/live" ("/dev" when `debug`), then map type name, map id and
    /// arena index joined by "_".
    static std::string GetScenarioAssetURL(const std::string& baseUrl, bool debug, int mapTypeId, int mapId,
                                           int arenaId);
    /// The folder's "/catalog.json".
    static std::string GetScenarioAssetCatalogURL(const std::string& baseUrl, bool debug, int mapTypeId,
                                                  int mapId, int arenaId);

    /// A scenario file. Throws ScenarioFormatError when the text is no JSON object;
    /// entries of the wrong shape are skipped, each named in `problems`.
    static ScenarioContext ReadFromJson(std::string_view json, std::vector<std::string>* problems = nullptr);
    /// A catalog. Only plain file names are taken: a name that is empty, holds a
    /// slash, a backslash or a colon, or is "." or "..", is skipped and named in
    /// `problems`, so that no entry can reach outside the arena's folder.
    static CatalogDefinition ReadCatalogFromJson(std::string_view json,
                                                 std::vector<std::string>* problems = nullptr);
    static bool IsPlainFileName(std::string_view name);
};

}  // namespace varnholt::kestrane::core::stage_helpers
