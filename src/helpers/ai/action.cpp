/*
 * Gives the answers of an action that overrides nothing: no point, no preference between units,
 * and guidance text only when key, stage and text table are all there.
 */
#include "helpers/ai/action.h"

#include "core/localization/i_localization_helper.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

std::optional<Vector3> Action::Evaluate(base::Ref<ITreeOwner>) {
    return std::nullopt;
}

std::optional<std::string> Action::GetGuidanceText() {
    // The stage is dereferenced just below, so its test must stay ahead of the search.
    if (guidanceTextLocalizationKey_.empty() || !stage_)
        return std::nullopt;
    auto* texts = stage_->FindObjectOfType<ILocalizationHelper>();
    if (!texts)
        return std::nullopt;
    return texts->GetLocalizedValue(guidanceTextLocalizationKey_);
}

int Action::CompareTo(base::Ref<IAIUnitHelper>, base::Ref<IAIUnitHelper>) {
    return 0;
}

}  // namespace varnholt::kestrane::core::stage_helpers
