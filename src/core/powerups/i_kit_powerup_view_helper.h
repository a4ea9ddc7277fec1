#pragma once
/// One slot of the powerup kit of the next game.

#include <cstdint>
#include <string>
#include <vector>

#include "core/powerups/i_powerup_view_helper.h"

namespace varnholt::kestrane::core {

class IKitPowerupViewHelper : public virtual IPowerupViewHelper {
public:
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void ClearPowerup() = 0;
    virtual void UpdatePowerupNameView(const std::string& powerupName) = 0;
    /// Raw 32-bit RGBA pixels of a 256 x 256 picture.
    virtual void UpdatePowerupImageView(const std::vector<std::uint8_t>& powerupImageBytes) = 0;
    virtual void SetPowerup(const PowerupMetadata& metadata) = 0;
};

}  // namespace varnholt::kestrane::core
