#pragma once
/// The pose the opening camera move of a game ends in: the game camera's start pose
/// behind the player's team.

#include <array>

namespace varnholt::core {

class IGameStartCameraAnimatorHelper {
public:
    virtual ~IGameStartCameraAnimatorHelper() = default;
    /// World position, x, y, z.
    virtual std::array<float, 3> GetGameStartCameraPosition() = 0;
    /// World rotation, x, y, z, w.
    virtual std::array<float, 4> GetGameStartCameraRotation() = 0;
};

}  // namespace varnholt::core
