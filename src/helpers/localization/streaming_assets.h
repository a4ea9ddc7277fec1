#pragma once
/// The application's streaming assets: the files packaged with it that are read whole
/// (here, the content folder). A platform reaches them through an address of its own,
/// built from the application's data path:
///
///     jar:file://DATA!/assets/PATH     the packaged application's assets (Android)
///     file://DATA/Raw/PATH             the application bundle's raw files (iOS)
///
/// `ReadStreamingAsset` serves both forms of this application's data path from the
/// content folder; any other address, and a path that is not a valid content name,
/// reads nothing.

#include <optional>
#include <string>
#include <string_view>

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core::stage_helpers {

/// The application's data path: the content folder.
std::string ApplicationDataPath(::stage::Stage& stage);
/// The address of a packaged file in the Android form, and in the iOS form.
std::string AndroidStreamingAssetUrl(::stage::Stage& stage, std::string_view filePath);
std::string IOSStreamingAssetUrl(::stage::Stage& stage, std::string_view filePath);
/// The text at such an address; none, with `error` saying why, when there is none.
std::optional<std::string> ReadStreamingAsset(::stage::Stage& stage, std::string_view url,
                                              std::string& error);

}  // namespace varnholt::kestrane::core::stage_helpers
