/*
 * Builds the addresses of scenario content and turns the JSON text of scenarios and catalogs into
 * their structures. Both readers work alike: ParseObject throws if the text as a whole is
 * unusable, ArrayMember fetches a list, and each entry is then checked and either added or noted
 * in problems. Entries are filled through TakeInt and TakeFloats, which leave the default in place
 * for an absent member and return false for a wrong one.
 */
#include "helpers/scenarios/scenario_utils.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/bundles/asset_bundle_download_controller.h"
#include "core/game_config/map_type_id.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

using Json = nlohmann::json;

Json ParseObject(std::string_view text, const char* what) {
    // The last argument turns off the parser's exceptions, so bad text gives a discarded value and
    // callers see only ScenarioFormatError. A text such as [] parses, but fails the object test
    // below.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded())
        throw ScenarioFormatError(std::string("the ") + what + " is not JSON");
    if (!document.is_object())
        throw ScenarioFormatError(std::string("the ") + what + " is not a JSON object");
    return document;
}

void Note(std::vector<std::string>* problems, std::string text) {
    if (problems)
        problems->push_back(std::move(text));
}

/// An int member, or the default when absent; false when it is there but no int.
bool TakeInt(const Json& entry, const char* name, int& to) {
    const auto found = entry.find(name);
    if (found == entry.end())
        return true;
    // Only whole numbers written as such pass: 2 is taken, while 2.0 is stored as a floating-point
    // number and makes the entry invalid.
    if (!found->is_number_integer())
        return false;
    const auto value = found->get<std::int64_t>();
    // Read as 64 bits first, so that 3000000000 is refused here instead of being cut down to a
    // different int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    to = static_cast<int>(value);
    return true;
}

/// `count` finite numbers, or the default when absent; false otherwise.
template <std::size_t N>
bool TakeFloats(const Json& entry, const char* name, std::array<float, N>& to) {
    const auto found = entry.find(name);
    if (found == entry.end())
        return true;
    if (!found->is_array() || found->size() != N)
        return false;
    // Values are gathered in a local array and copied only once all N are good, so a failure at
    // the third number leaves the caller's default untouched.
    std::array<float, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const Json& number = (*found)[i];
        if (!number.is_number())
            return false;
        values[i] = number.get<float>();
        if (!std::isfinite(values[i]))
            return false;
    }
    to = values;
    return true;
}

// Returns a pointer into document, valid only while document lives. Null stands for both an absent
// list and a member of the wrong type, but only the second is noted; callers skip the section in
// either case.
const Json* ArrayMember(const Json& document, const char* name, std::vector<std::string>* problems) {
    const auto found = document.find(name);
    if (found == document.end())
        return nullptr;
    if (!found->is_array()) {
        Note(problems, std::string("\"") + name + "\" is not a list");
        return nullptr;
    }
    return &*found;
}

}  // namespace

std::string ScenarioUtils::GetScenarioAssetURL(const std::string& baseUrl, bool debug, int mapTypeId,
                                               int mapId, int arenaId) {
    const std::string folder = MapTypeIdName(static_cast<MapTypeId>(mapTypeId)) + "_" +
                               std::to_string(mapId) + "_" + std::to_string(arenaId);
    std::string url = AssetBundleDownloadController::CombineUri(baseUrl, "maps/scenarios");
    url += debug ? "/dev" : "/live";
    return url + "/" + folder;
}

std::string ScenarioUtils::GetScenarioAssetCatalogURL(const std::string& baseUrl, bool debug, int mapTypeId,
                                                      int mapId, int arenaId) {
    return GetScenarioAssetURL(baseUrl, debug, mapTypeId, mapId, arenaId) + "/catalog.json";
}

ScenarioContext ScenarioUtils::ReadFromJson(std::string_view json, std::vector<std::string>* problems) {
    const Json document = ParseObject(json, "scenario");
    ScenarioContext context;
    if (const Json* units = ArrayMember(document, "units", problems)) {
        for (std::size_t i = 0; i < units->size(); ++i) {
            const Json& entry = (*units)[i];
            UnitContext unit;
            // An entry that is not an object gets end() as a placeholder and is marked as not
            // named. An object without unitName counts as named and keeps the default name,
            // whereas a name that is a number, for example, rejects the entry.
            const auto name = entry.is_object() ? entry.find("unitName") : entry.end();
            const bool named = entry.is_object() && (name == entry.end() || name->is_string());
            if (named && name != entry.end())
                unit.unitName = name->get<std::string>();
            // The order matters: !named stops the test before TakeInt sees something that is not
            // an object. One bad member drops the whole unit, and the index noted is the position
            // in the file, counting skipped entries.
            if (!named || !TakeInt(entry, "teamId", unit.teamId) ||
                !TakeFloats(entry, "position", unit.position) ||
                !TakeFloats(entry, "rotation", unit.rotation)) {
                Note(problems, "unit " + std::to_string(i) + " is not a unit entry");
                continue;
            }
            context.units.push_back(std::move(unit));
        }
    }
    if (const Json* bases = ArrayMember(document, "bases", problems)) {
        for (std::size_t i = 0; i < bases->size(); ++i) {
            const Json& entry = (*bases)[i];
            TeamBaseContext base;
            // Leaving the owner out is therefore not the same as neutral: {"teamBaseId": 2} gives
            // base 2 to team 0, and a neutral base has to state -1.
            base.ownerTeamId = 0;  // an absent member reads as 0
            if (!entry.is_object() || !TakeInt(entry, "teamBaseId", base.teamBaseId) ||
                !TakeInt(entry, "ownerTeamId", base.ownerTeamId)) {
                Note(problems, "base " + std::to_string(i) + " is not a base entry");
                continue;
            }
            context.bases.push_back(base);
        }
    }
    return context;
}

bool ScenarioUtils::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // The cast keeps names with non-ASCII letters: where char is signed, their UTF-8 bytes are
    // negative and would otherwise count as control characters below 0x20.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

CatalogDefinition ScenarioUtils::ReadCatalogFromJson(std::string_view json,
                                                     std::vector<std::string>* problems) {
    const Json document = ParseObject(json, "scenario catalog");
    CatalogDefinition catalog;
    if (const Json* files = ArrayMember(document, "scenarioFiles", problems)) {
        for (std::size_t i = 0; i < files->size(); ++i) {
            const Json& entry = (*files)[i];
            // The type is tested first because get<std::string> throws on anything else. The note
            // uses dump, which can also print an entry that is no string, such as 7.
            if (!entry.is_string() || !IsPlainFileName(entry.get<std::string>())) {
                Note(problems,
                     "scenario file " + std::to_string(i) + " is not a plain file name: " + entry.dump());
                continue;
            }
            catalog.AddScenarioFile(entry.get<std::string>());
        }
    }
    return catalog;
}

}  // namespace varnholt::kestrane::core::stage_helpers
