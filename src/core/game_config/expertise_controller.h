#pragma once
/// The four AI difficulty presets, made once with the controller and handed out by
/// copy. A setting that names no preset (Unknown, Max, an unnamed number) gets the
/// default record, whose `valid` is false.

#include <map>

#include "base/ref.h"
#include "core/game_config/expertise_config.h"
#include "core/game_config/expertise_setting.h"
#include "core/game_config/i_expertise_helper.h"

namespace varnholt::kestrane::core {

class ExpertiseController {
public:
    ExpertiseController();

    /// A copy of the preset, or the default record.
    ExpertiseConfig GetExpertiseConfig(ExpertiseSetting setting) const;
    /// The hardest preset; the player's hints are drawn from it.
    static ExpertiseConfig GetEliteExpertiseConfig();
    static ExpertiseConfig GetDefaultConfig();
    /// Kept for the owner; no rule reads it.
    void SetExpertiseHelper(base::Ref<IExpertiseHelper> helper) { expertiseHelper_ = std::move(helper); }

private:
    base::Ref<IExpertiseHelper> expertiseHelper_;
    std::map<ExpertiseSetting, ExpertiseConfig> expertiseConfigs_;
};

}  // namespace varnholt::kestrane::core
