#pragma once
/// The exception of the engine-side components: scene set-up that is missing or a
/// rule of the scene that is broken ("The Turn Controller Helper was not found in the
/// scene."). Nothing in the game catches it; the stage logs it with the object's path.

#include <stdexcept>
#include <string>

namespace varnholt::kestrane::core::stage_helpers {

class KestraneException : public std::runtime_error {
public:
    KestraneException() : std::runtime_error("Kestrane scene set-up error.") {}
    explicit KestraneException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace varnholt::kestrane::core::stage_helpers
