/*
 * Connects a `PlayerExperienceViewController` to the scene's experience helper and draws what it
 * reports. `Awake` finds the helper, `OnEnable` passes the view and the helper to the controller,
 * and the two update methods of the derived class write the values into the image and the label.
 */
#include "helpers/views/player_experience_view_helper.h"

#include "helpers/experience/player_experience_helper.h"
#include "helpers/kestrane_exception.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "stage/world/stage.h"

namespace varnholt::kestrane::core::stage_helpers {

void PlayerExperienceViewHelper::Awake() {
    playerExperienceHelper_ = GetStage().FindObjectOfType<PlayerExperienceHelper>(true);
    if (!playerExperienceHelper_)
        throw KestraneException("The Player Experience Helper has not been found in the scene.");
}

void PlayerExperienceViewHelper::OnEnable() {
    // `Awake` leaves the reference empty when it throws, so the controller is never given a null
    // helper from here.
    if (!playerExperienceHelper_)
        return;  // waking failed
    playerExperienceViewController_.SetPlayerExperienceViewHelper(this);
    playerExperienceViewController_.SetPlayerExperienceHelper(playerExperienceHelper_.Get());
}

void DefaultPlayerExperienceGUIHelper::Describe(::stage::Schema<DefaultPlayerExperienceGUIHelper>& schema) {
    schema
        .Field("playerExperienceProgressImage",
               &DefaultPlayerExperienceGUIHelper::playerExperienceProgressImage_)
        .Field("playerExperienceTierText", &DefaultPlayerExperienceGUIHelper::playerExperienceTierText_);
}

void DefaultPlayerExperienceGUIHelper::UpdateExperienceProgress(float progress) {
    // The image and the label are each optional: a HUD that lacks one still shows the other. The
    // progress goes in as given, without clamping.
    if (playerExperienceProgressImage_)
        playerExperienceProgressImage_->fillAmount = progress;
}

void DefaultPlayerExperienceGUIHelper::UpdateExperienceTier(int tier) {
    if (playerExperienceTierText_)
        playerExperienceTierText_->SetText(PlayerExperienceViewController::FormatTier(tier));
}

namespace {
const bool registered =
    ::stage::RegisterComponent<DefaultPlayerExperienceGUIHelper>("DefaultPlayerExperienceGUIHelper");
}

}  // namespace varnholt::kestrane::core::stage_helpers
