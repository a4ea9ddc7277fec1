#pragma once
/// A powerup: a boost put on a unit for one order (accuracy, damage, range, rounds,
/// move range) or a tool. Its record comes from the powerup table.

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "core/input/player_input_mode_id.h"
#include "core/powerups/powerup_metadata.h"

namespace varnholt::kestrane::core {

class IUnitHelper;

class IPowerupHelper {
public:
    virtual ~IPowerupHelper() = default;
    /// Shows the effect on the input views.
    virtual void ShowPreview(base::Ref<IUnitHelper> selectedUnit) = 0;
    virtual void HidePreview(base::Ref<IUnitHelper> selectedUnit) = 0;
    virtual PowerupMetadata GetMetadata() = 0;
    /// The image's raw pixels, 256 x 256 RGBA.
    virtual std::vector<std::uint8_t> GetImageBytes() = 0;
    /// The record's category as a mode.
    virtual PlayerInputModeId GetInputCategory() = 0;
    virtual void ApplyBonus(base::Ref<IUnitHelper> unit) = 0;
    virtual void RemoveBonus(base::Ref<IUnitHelper> unit) = 0;
};

}  // namespace varnholt::kestrane::core
