#pragma once
/// The exception of the engine-free layer: invalid state or data, with a fixed
/// English message ("Invalid Team Id."). Nothing in the game catches it: it ends the
/// operation in progress, and the stage logs it.

#include <stdexcept>
#include <string>

namespace varnholt::kestrane::core {

class KestraneException : public std::runtime_error {
public:
    explicit KestraneException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace varnholt::kestrane::core
