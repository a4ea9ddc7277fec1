/*
 * Turns JSON text into an ordered list of key and text pairs, or throws.
 */
#include "helpers/localization/localized_text_file.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace varnholt::kestrane::core::stage_helpers {

std::vector<std::pair<std::string, std::string>> ParseLocalizedTextFile(std::string_view json) {
    nlohmann::ordered_json parsed;
    try {
        // The two flags turn on exceptions and the skipping of comments; `ordered_json` keeps file
        // order where plain `json` would sort by key.
        parsed = nlohmann::ordered_json::parse(json, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(e.what());
    }
    if (!parsed.is_object())
        throw std::runtime_error("the text file is not a JSON object");
    std::vector<std::pair<std::string, std::string>> texts;
    texts.reserve(parsed.size());
    // The number 5 becomes "5" and a null becomes "null".
    for (const auto& [key, value] : parsed.items())
        texts.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    return texts;
}

}  // namespace varnholt::kestrane::core::stage_helpers
