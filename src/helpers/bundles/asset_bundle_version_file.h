#pragma once
/// Reading "AssetBundleVersion.json": {"Version": 7, "MinAppVersion": 3}.

#include <optional>
#include <string_view>

#include "core/bundles/asset_bundle_download_controller.h"

namespace varnholt::kestrane::core::stage_helpers {

/// Nothing unless the text is a JSON object with an integer "Version".
std::optional<AssetBundleVersion> ParseAssetBundleVersion(std::string_view text);

}  // namespace varnholt::kestrane::core::stage_helpers
