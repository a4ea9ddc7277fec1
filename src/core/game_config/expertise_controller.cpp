/*
 * Builds the difficulty presets from one switch, which fills the controller's map at construction
 * and also answers the static elite lookup without needing an instance. Lookups return records by
 * value, so a caller can alter its copy without changing the stored preset.
 */
#include "core/game_config/expertise_controller.h"

namespace varnholt::kestrane::core {

namespace {

ExpertiseConfig Preset(ExpertiseSetting setting) {
    switch (setting) {
        case ExpertiseSetting::Friendly:
            return {true, setting, 0.25f, 0.3f, 0.35f, 1};
        case ExpertiseSetting::Normal:
            return {true, setting, 1.0f, 0.66f, 0.67f, 1};
        case ExpertiseSetting::Aggressive:
            return {true, setting, 2.0f, 1.0f, 0.67f, 3};
        case ExpertiseSetting::Elite:
            return {true, setting, 2.0f, 1.33f, 0.67f, 5};
        // Unknown, Max and unnamed numbers end here with valid false.
        default:
            return {};
    }
}

}  // namespace

ExpertiseController::ExpertiseController() {
    for (ExpertiseSetting setting : {ExpertiseSetting::Friendly, ExpertiseSetting::Normal,
                                     ExpertiseSetting::Aggressive, ExpertiseSetting::Elite})
        expertiseConfigs_[setting] = Preset(setting);
}

ExpertiseConfig ExpertiseController::GetExpertiseConfig(ExpertiseSetting setting) const {
    auto it = expertiseConfigs_.find(setting);
    // The map is searched with find because operator[] would insert an entry, which a const method
    // cannot do.
    return it == expertiseConfigs_.end() ? GetDefaultConfig() : it->second;
}

ExpertiseConfig ExpertiseController::GetEliteExpertiseConfig() {
    return Preset(ExpertiseSetting::Elite);
}

ExpertiseConfig ExpertiseController::GetDefaultConfig() {
    return {};
}

}  // namespace varnholt::kestrane::core
