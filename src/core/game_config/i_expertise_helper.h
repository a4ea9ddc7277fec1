#pragma once
/// The source of the difficulty preset in force. Declared for the difficulty
/// presets to hand their owner to; nothing implements it yet.

#include "core/game_config/expertise_config.h"

namespace varnholt::kestrane::core {

class IExpertiseHelper {
public:
    virtual ~IExpertiseHelper() = default;
    virtual ExpertiseConfig GetActiveExpertiseConfig() = 0;
};

}  // namespace varnholt::kestrane::core
