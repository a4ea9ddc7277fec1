/*
 * Relays experience changes to the bar: each change event makes the handler read progress and tier
 * afresh and pass both to the view.
 */
#include "core/views/player_experience_view_controller.h"

#include <fmt/format.h>

namespace varnholt::kestrane::core {

void PlayerExperienceViewController::SetPlayerExperienceHelper(
    base::Ref<IPlayerExperienceHelper> experience) {
    // Unsubscribes from the old source before it is overwritten; the destructor passes null to do
    // only this.
    if (playerExperienceHelper)
        playerExperienceHelper->OnValueChanged().Remove(this,
                                                        &PlayerExperienceViewController::HandleValueChanged);
    playerExperienceHelper = experience;
    if (playerExperienceHelper)
        playerExperienceHelper->OnValueChanged().Add(this,
                                                     &PlayerExperienceViewController::HandleValueChanged);
}

// Pads with zeros and never cuts: 7 gives "07" and 123 gives "123".
std::string PlayerExperienceViewController::FormatTier(int tier) {
    return fmt::format("{:02}", tier);
}

void PlayerExperienceViewController::HandleValueChanged() {
    if (!playerExperienceViewHelper || !playerExperienceHelper)
        return;
    playerExperienceViewHelper->UpdateExperienceProgress(playerExperienceHelper->GetExperienceProgress());
    playerExperienceViewHelper->UpdateExperienceTier(playerExperienceHelper->GetExperienceTier());
}

}  // namespace varnholt::kestrane::core
