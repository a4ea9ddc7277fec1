/*
 * Turns the text of a version file into numbers without throwing on malformed JSON, giving nothing
 * when the required version is unusable.
 */
#include "helpers/bundles/asset_bundle_version_file.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace varnholt::kestrane::core::stage_helpers {

std::optional<AssetBundleVersion> ParseAssetBundleVersion(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next check.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    const auto version = json.find("Version");
    if (version == json.end() || !version->is_number_integer())
        return std::nullopt;
    // A number past an int's range is as unreadable as a word.
    const std::int64_t wide = version->is_number_unsigned() && version->get<std::uint64_t>() > INT32_MAX
                                  ? std::int64_t(INT32_MAX) + 1
                                  : version->get<std::int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX)
        return std::nullopt;
    AssetBundleVersion parsed;
    parsed.Version = version->get<int>();
    if (const auto minimum = json.find("MinAppVersion");
        minimum != json.end() && minimum->is_number_integer())
        parsed.MinAppVersion = minimum->get<int>();
    return parsed;
}

}  // namespace varnholt::kestrane::core::stage_helpers
