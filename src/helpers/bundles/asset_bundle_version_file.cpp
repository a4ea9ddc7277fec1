#include "helpers/bundles/asset_bundle_version_file.h"

#include <nlohmann/json.hpp>

namespace varnholt::kestrane::core::stage_helpers {

std::optional<AssetBundleVersion> ParseAssetBundleVersion(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    const auto version = json.find("Version");
    if (version == json.end() || !version->is_number_integer())
        return std::nullopt;
    AssetBundleVersion parsed;
    parsed.Version = version->get<int>();
    if (const auto minimum = json.find("MinAppVersion");
        minimum != json.end() && minimum->is_number_integer())
        parsed.MinAppVersion = minimum->get<int>();
    return parsed;
}

}  // namespace varnholt::kestrane::core::stage_helpers
