#pragma once
/// A fault with the player's folders or the packaged files: the message names the path.

#include <stdexcept>

namespace stage {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace stage
