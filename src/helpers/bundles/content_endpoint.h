#pragma once
/// Where bundles come from: the content host's address, a setting of the player's
/// preferences ("content_endpoint", and "content_dev_endpoint" for the development host
/// that "content_debug" = 1 selects). Without a setting both are the content packaged
/// with the game ("bundles/host" in the content folder, as a file: address), so every
/// shipped map is there offline.

#include <string>

namespace stage {
class Stage;
}

namespace varnholt::kestrane::core::stage_helpers {

struct ContentEndpoint {
    static constexpr const char* LiveKey = "content_endpoint";
    static constexpr const char* DevKey = "content_dev_endpoint";
    static constexpr const char* DebugKey = "content_debug";

    std::string live;
    std::string dev;
    bool debug = false;

    static ContentEndpoint Read(::stage::Stage& stage);
    /// The file: address of the packaged host.
    static std::string Packaged(::stage::Stage& stage);
};

/// The application's version, the folder of its bundles on the host.
std::string ApplicationVersion();

}  // namespace varnholt::kestrane::core::stage_helpers
