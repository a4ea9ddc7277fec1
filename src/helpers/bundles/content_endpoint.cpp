/*
 * Settles each bundle address by a chain of fallbacks, from stored setting to packaged folder, and
 * names the version that bundle addresses are built with.
 */
#include "helpers/bundles/content_endpoint.h"

#include <filesystem>

#include "stage/storage/storage.h"
#include "stage/world/stage.h"

#ifndef KESTRANE_VERSION
#error "The build names the application's version."
#endif

namespace varnholt::kestrane::core::stage_helpers {

std::string ApplicationVersion() {
    return KESTRANE_VERSION;
}

std::string ContentEndpoint::Packaged(::stage::Stage& stage) {
    std::error_code error;
    // With the error code given, a path that cannot be made absolute throws nothing; the root is
    // then empty and the address is built from the relative folders alone.
    const std::filesystem::path root = std::filesystem::absolute(stage.Options().contentRoot, error);
    return "file://" + (root / "bundles" / "host").lexically_normal().string();
}

ContentEndpoint ContentEndpoint::Read(::stage::Stage& stage) {
    const ::stage::Preferences& preferences = stage.Get<::stage::Storage>().GetPreferences();
    ContentEndpoint endpoint;
    const std::string packaged = Packaged(stage);
    endpoint.live = preferences.GetString(LiveKey, packaged);
    // Needs the live address settled first: a player who has set just that one gets it for
    // development too.
    endpoint.dev = preferences.GetString(DevKey, endpoint.live);
    // Exactly 1 turns this on; 0, 2 or a missing setting leave it off.
    endpoint.debug = preferences.GetInt(DebugKey, 0) == 1;
    return endpoint;
}

}  // namespace varnholt::kestrane::core::stage_helpers
