/*
 * Builds Android and iOS addresses for packaged files and turns such an address back into a
 * content name to read. The builders and the reader share the same four constants and the same
 * data path, so a change to one form has to go through those constants to keep both sides
 * matching. `ReadStreamingAsset` tries the Android form, then the iOS form, and checks the name
 * that is left before it asks the content folder.
 */
#include "helpers/localization/streaming_assets.h"

#include "stage/world/content.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

constexpr std::string_view kAndroidScheme = "jar:file://";
constexpr std::string_view kAndroidAssets = "!/assets/";
constexpr std::string_view kIOSScheme = "file://";
constexpr std::string_view kIOSRaw = "/Raw/";

/// The path after `scheme` + data path + `folder`, when the address has that form.
std::optional<std::string_view> PathAfter(std::string_view url, std::string_view scheme,
                                          std::string_view dataPath, std::string_view folder) {
    if (!url.starts_with(scheme))
        return std::nullopt;
    url.remove_prefix(scheme.size());
    if (!url.starts_with(dataPath))
        return std::nullopt;
    url.remove_prefix(dataPath.size());
    if (!url.starts_with(folder))
        return std::nullopt;
    url.remove_prefix(folder.size());
    // The result is a view into the caller's text, so it must not outlive it. It is empty, not
    // absent, when nothing follows the folder.
    return url;
}

}  // namespace

std::string ApplicationDataPath(::stage::Stage& stage) {
    return stage.GetContent().Root().string();
}

std::string AndroidStreamingAssetUrl(::stage::Stage& stage, std::string_view filePath) {
    return std::string(kAndroidScheme) + ApplicationDataPath(stage) + std::string(kAndroidAssets) +
           std::string(filePath);
}

std::string IOSStreamingAssetUrl(::stage::Stage& stage, std::string_view filePath) {
    return std::string(kIOSScheme) + ApplicationDataPath(stage) + std::string(kIOSRaw) +
           std::string(filePath);
}

std::optional<std::string> ReadStreamingAsset(::stage::Stage& stage, std::string_view url,
                                              std::string& error) {
    const std::string dataPath = ApplicationDataPath(stage);
    std::optional<std::string_view> path = PathAfter(url, kAndroidScheme, dataPath, kAndroidAssets);
    if (!path)
        path = PathAfter(url, kIOSScheme, dataPath, kIOSRaw);
    if (!path) {
        error = std::string(url) + ": not an address of this application's packaged files";
        return std::nullopt;
    }
    if (!::stage::Content::IsValidName(*path)) {
        error = std::string(url) + ": not a valid name of a packaged file";
        return std::nullopt;
    }
    std::optional<std::string> text = stage.GetContent().ReadText(*path);
    // `error` is written just on failure; after a success it keeps what it held before, so test
    // the returned value instead.
    if (!text)
        error = std::string(url) + ": there is no such packaged file";
    return text;
}

}  // namespace varnholt::kestrane::core::stage_helpers
