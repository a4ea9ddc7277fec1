#pragma once
/// One AI difficulty preset, handed around by copy. The multipliers scale how the AI
/// forms squads and formations, how keenly it deploys and how widely it looks for
/// cover. A default record is the "no preset" answer: not valid, Unknown, squad
/// multiplier 1 and everything else 0.

#include "core/game_config/expertise_setting.h"

namespace varnholt::kestrane::core {

struct ExpertiseConfig {
    bool valid = false;
    ExpertiseSetting expertise = ExpertiseSetting::Unknown;
    float squadMultiplier = 1.0f;
    float formationCountMultiplier = 0.0f;
    float deployUnitRatioModifier = 0.0f;
    int coverCellMultiplier = 0;

    friend bool operator==(const ExpertiseConfig&, const ExpertiseConfig&) = default;
};

}  // namespace varnholt::kestrane::core
